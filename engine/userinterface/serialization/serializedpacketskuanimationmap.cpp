// Stream form of a named animation with its SKU variants.
#include "engine/userinterface/serialization/serializedpacketskuanimationmap.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketSkuAnimationMap& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketSkuAnimationMap::SignatureValue);
    reader >> packet.name >> packet.variants;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketSkuAnimationMap& packet)
{
    writer << SerializedPacketSkuAnimationMap::SignatureValue;
    writer << packet.name << packet.variants;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
