// Stream form of an animation variant packet.
#include "engine/userinterface/serialization/serializedpacketanimation.h"

namespace Vellum::QuillUI::Serialization
{
// Streams a screen file's animation variant: its playback fields, then the inherited track set.
// The fields before the tracks take at least 24 bytes, six words with an empty nextAnimation.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimation& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimation::SignatureValue);
    reader >> packet.skuIndex >> packet.skuHash >> packet.loop >> packet.nextAnimation >>
        packet.hasGhostFrame;
    // The cast selects the track set's operator; passing packet itself would call this function
    // again without end.
    reader >> static_cast<SerializedPacketAnimationTracks&>(packet);
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimation& packet)
{
    writer << SerializedPacketAnimation::SignatureValue;
    writer << packet.skuIndex << packet.skuHash << packet.loop << packet.nextAnimation
           << packet.hasGhostFrame;
    writer << static_cast<const SerializedPacketAnimationTracks&>(packet);
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
