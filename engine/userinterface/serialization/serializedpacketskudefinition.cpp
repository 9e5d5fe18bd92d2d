// Stream forms of the SKU definition packets.
#include "engine/userinterface/serialization/serializedpacketskudefinition.h"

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

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuDefinition& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketSkuDefinition::SignatureValue);
    reader >> packet.name >> packet.value;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuDefinition& packet)
{
    return writer << SerializedPacketSkuDefinition::SignatureValue << packet.name << packet.value;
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
