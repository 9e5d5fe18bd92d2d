// Stream form of an animation variant's track set.
#include "engine/userinterface/serialization/serializedpacketanimationtracks.h"

namespace Vellum::QuillUI::Serialization
{
// Streams the tracks of an animation variant in one fixed order. Vector3 and rotation tracks share
// an element type, so swapping them on one side would still compile and pass every signature
// check.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationTracks& tracks)
{
    reader >> tracks.boolTracks >> tracks.stringTracks >> tracks.vector3Tracks >> tracks.vector2Tracks;
    reader >> tracks.floatTracks >> tracks.rotationTracks >> tracks.intTracks >> tracks.colourTracks;
    // A single track without a count, so it is present even when there are no events.
    reader >> tracks.eventsTrack;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationTracks& tracks)
{
    writer << tracks.boolTracks << tracks.stringTracks << tracks.vector3Tracks << tracks.vector2Tracks;
    writer << tracks.floatTracks << tracks.rotationTracks << tracks.intTracks << tracks.colourTracks;
    writer << tracks.eventsTrack;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
