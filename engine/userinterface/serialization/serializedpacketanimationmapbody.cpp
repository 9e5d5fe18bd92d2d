// Stream form of the animation map's body.
#include "engine/userinterface/serialization/serializedpacketanimationmapbody.h"

namespace Vellum::QuillUI::Serialization
{
// Streams the signature and the counted array of per-name animation maps.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationMapBody& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationMapBody::SignatureValue);
    // The array reader clears old entries first, and a count too large for the bytes left fails
    // the stream and leaves the array empty.
    reader >> packet.animations;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationMapBody& packet)
{
    writer << SerializedPacketAnimationMapBody::SignatureValue;
    writer << packet.animations;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
