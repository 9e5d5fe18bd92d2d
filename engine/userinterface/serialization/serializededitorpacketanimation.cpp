// Stream form of the editor's animation packet.
#include "engine/userinterface/serialization/serializededitorpacketanimation.h"

namespace Vellum::QuillUI::Serialization
{
DataStreamReader& operator>>(DataStreamReader& reader, SerializedEditorPacketAnimation& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedEditorPacketAnimation::SignatureValue);
    reader >> packet.name >> packet.skuName >> packet.loop >> packet.nextAnimation >> packet.hasGhostFrame;
    reader >> packet.boolTracks >> packet.stringTracks >> packet.vector3Tracks >> packet.vector2Tracks;
    reader >> packet.floatTracks >> packet.rotationTracks >> packet.intTracks >> packet.colourTracks;
    reader >> packet.eventsTrack;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedEditorPacketAnimation& packet)
{
    writer << SerializedEditorPacketAnimation::SignatureValue;
    writer << packet.name << packet.skuName << packet.loop << packet.nextAnimation << packet.hasGhostFrame;
    writer << packet.boolTracks << packet.stringTracks << packet.vector3Tracks << packet.vector2Tracks;
    writer << packet.floatTracks << packet.rotationTracks << packet.intTracks << packet.colourTracks;
    writer << packet.eventsTrack;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
