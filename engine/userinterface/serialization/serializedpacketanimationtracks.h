// The keyframe tracks of one animation variant as packets: one array of tracks per property type, in type
// order, and the keyframe-event track. Screen files and the editor link carry the same set.
#pragma once

#include "engine/userinterface/serialization/serializedpacketanimationtrack.h"
#include "engine/userinterface/serialization/serializedpacketevent.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketAnimationTracks
{
    SerializedPacketArray<SerializedPacketAnimationTrack<Bool32>> boolTracks;
    SerializedPacketArray<SerializedPacketAnimationTrack<SerializedPacketString>> stringTracks;
    SerializedPacketArray<SerializedPacketAnimationTrack<Vector3T<float>>> vector3Tracks;
    SerializedPacketArray<SerializedPacketAnimationTrack<Vector2T<float>>> vector2Tracks;
    SerializedPacketArray<SerializedPacketAnimationTrack<float>> floatTracks;
    SerializedPacketArray<SerializedPacketAnimationTrack<Vector3T<float>>> rotationTracks;
    SerializedPacketArray<SerializedPacketAnimationTrack<int>> intTracks;
    SerializedPacketArray<SerializedPacketAnimationTrack<Vector4T<float>>> colourTracks;
    // Writers name it "_Events_".
    SerializedPacketAnimationTrack<SerializedPacketEvent> eventsTrack;
};

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationTracks& tracks);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationTracks& tracks);
} // namespace Vellum::QuillUI::Serialization
