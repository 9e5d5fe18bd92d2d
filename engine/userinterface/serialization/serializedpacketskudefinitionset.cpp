// The SKU definition set: made from a table, and its stream form.
#include "engine/userinterface/serialization/serializedpacketskudefinitionset.h"

namespace Vellum::QuillUI::Serialization
{
SerializedPacketSkuDefinitionSet
SerializedPacketSkuDefinitionSet::FromTable(const KeyedPacketTable<SerializedPacketSkuDefinition>& table)
{
    SerializedPacketSkuDefinitionSet set;
    SerializedPacketArray<SerializedPacketSkuDefinition> definitions = table.ToArray();
    set.definitions.Move(definitions);
    return set;
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuDefinitionSet& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketSkuDefinitionSet::SignatureValue);
    reader >> packet.definitions;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuDefinitionSet& packet)
{
    return writer << SerializedPacketSkuDefinitionSet::SignatureValue << packet.definitions;
}
} // namespace Vellum::QuillUI::Serialization
