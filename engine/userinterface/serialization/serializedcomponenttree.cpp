// Stream form and ownership of a serialized component subtree.
#include "engine/userinterface/serialization/serializedcomponenttree.h"

namespace Vellum::QuillUI::Serialization
{
// Streams a component subtree and deletes the component packets it owns, both on destruction and
// before a new read refills the array.
SerializedComponentTree::~SerializedComponentTree()
{
    // The array's own destructor frees only the block of pointers, so the packets must go first,
    // while the pointers can still be reached.
    DeleteComponentPackets(components);
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedComponentTree& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedComponentTree::SignatureValue);
    reader >> packet.rootId >> packet.skuNames >> packet.componentTypeNames >> packet.propertyCategories;
    // Must come before the read: the array reader starts with Clear, which would drop the old
    // pointers and leak their packets.
    DeleteComponentPackets(packet.components);
    reader >> packet.components;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedComponentTree& packet)
{
    writer << SerializedComponentTree::SignatureValue;
    writer << packet.rootId << packet.skuNames << packet.componentTypeNames << packet.propertyCategories;
    writer << packet.components;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
