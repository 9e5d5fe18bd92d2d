// The packet form of one SKU's variant of an animation: playback settings, one array of tracks per property
// type and the keyframe-event track.
#pragma once

#include "engine/userinterface/serialization/serializedpacketanimationtrack.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketAnimation
{
    static constexpr u32 SignatureValue = 0x55495341; // "UISA"

    u32 signature = SignatureValue;
    u32 skuIndex = 0; // index of the SKU name in the file's skuNames
    u32 skuHash = 0;  // case-insensitive hash of the SKU name, 0 for an empty name; not used when reading
    s32 loop = 0;     // 0 plays once, -1 loops forever, n plays n times
    SerializedPacketString nextAnimation;
    Bool32 hasGhostFrame;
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

template <> struct PacketMinStreamSize<SerializedPacketAnimation>
{
    static constexpr u32 value = 24 + 8 * 4 + 16;
};

// A wrong signature is reported and reading goes on with the next field.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimation& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimation& packet);
} // namespace Vellum::QuillUI::Serialization
