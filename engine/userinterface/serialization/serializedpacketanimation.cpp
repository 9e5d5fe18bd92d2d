// Stream form of an animation variant packet.
#include "engine/userinterface/serialization/serializedpacketanimation.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimation& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimation::SignatureValue);
    reader >> packet.skuIndex >> packet.skuHash >> packet.loop >> packet.nextAnimation >>
        packet.hasGhostFrame;
    reader >> packet.boolTracks >> packet.stringTracks >> packet.vector3Tracks >> packet.vector2Tracks;
    reader >> packet.floatTracks >> packet.rotationTracks >> packet.intTracks >> packet.colourTracks;
    reader >> packet.eventsTrack;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimation& packet)
{
    writer << SerializedPacketAnimation::SignatureValue;
    writer << packet.skuIndex << packet.skuHash << packet.loop << packet.nextAnimation
           << packet.hasGhostFrame;
    writer << packet.boolTracks << packet.stringTracks << packet.vector3Tracks << packet.vector2Tracks;
    writer << packet.floatTracks << packet.rotationTracks << packet.intTracks << packet.colourTracks;
    writer << packet.eventsTrack;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
