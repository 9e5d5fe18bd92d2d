// Stream form and ownership of the screen file's body.
#include "engine/userinterface/serialization/serializedscreenfilebody.h"

namespace Vellum::QuillUI::Serialization
{
// Streams the body of a screen file and manages the lifetime of its component packets. Both
// operators walk the fields in one fixed order.
SerializedScreenFileBody::~SerializedScreenFileBody()
{
    DeleteComponentPackets(components);
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedScreenFileBody& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedScreenFileBody::SignatureValue);
    reader >> packet.version >> packet.skuNames >> packet.componentTypeNames >> packet.propertyCategories;
    reader >> packet.separatorFirstComponent;
    DEBUG_ASSERT(packet.separatorFirstComponent == SerializedScreenFileBody::SeparatorFirstComponentValue);
    // The read below replaces the pointers in the array, and the body keeps no other record of the
    // old packets, so they must go first.
    DeleteComponentPackets(packet.components);
    reader >> packet.components;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedScreenFileBody& packet)
{
    // The constant replaces the member, so a wrong signature kept from an earlier read is not
    // written out again.
    writer << SerializedScreenFileBody::SignatureValue;
    writer << packet.version << packet.skuNames << packet.componentTypeNames << packet.propertyCategories;
    writer << SerializedScreenFileBody::SeparatorFirstComponentValue;
    writer << packet.components;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
