// The packet form of one SKU's variant of an animation: playback settings, one array of tracks per property
// type and the keyframe-event track.
#pragma once

#include "engine/userinterface/serialization/serializedpacketanimationtracks.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketAnimation : SerializedPacketAnimationTracks
{
    static constexpr u32 SignatureValue = 0x55495341; // "UISA"

    u32 signature = SignatureValue;
    u32 skuIndex = 0; // index of the SKU name in the file's skuNames
    u32 skuHash = 0;  // case-insensitive hash of the SKU name, 0 for an empty name; not used when reading
    s32 loop = 0;     // 0 plays once, -1 loops forever, n plays n times
    SerializedPacketString nextAnimation;
    Bool32 hasGhostFrame;
};

template <> struct PacketMinStreamSize<SerializedPacketAnimation>
{
    static constexpr u32 value = 24 + 8 * 4 + 16;
};

// A wrong signature is reported and reading goes on with the next field.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimation& packet);
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimation& packet);
} // namespace Vellum::QuillUI::Serialization
