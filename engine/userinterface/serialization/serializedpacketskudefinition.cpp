// Stream form of the SKU definition packet.
#include "engine/userinterface/serialization/serializedpacketskudefinition.h"

namespace Vellum::QuillUI::Serialization
{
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
} // namespace Vellum::QuillUI::Serialization
