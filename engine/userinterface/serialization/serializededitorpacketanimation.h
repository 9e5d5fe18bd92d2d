// The editor's form of one SKU variant of a component's animation, carried in the component synchronisation
// packet: like the screen file's animation packet, but with the animation's own name and its SKU name as
// text instead of an index into a file's SKU table.
#pragma once

#include "engine/userinterface/serialization/serializedpacketanimationtracks.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedEditorPacketAnimation : SerializedPacketAnimationTracks
{
    static constexpr u32 SignatureValue = 0x55455341; // "UESA"

    u32 signature = SignatureValue;
    SerializedPacketString name;
    SerializedPacketString skuName;
    s32 loop = 0; // 0 plays once, -1 loops forever, n plays n times
    SerializedPacketString nextAnimation;
    Bool32 hasGhostFrame;
};

template <> struct PacketMinStreamSize<SerializedEditorPacketAnimation>
{
    // signature, three string sizes, loop, ghost flag, eight counts and the events track
    static constexpr u32 value = 24 + 8 * 4 + 16;
};

// A wrong signature is reported and reading goes on with the next field.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedEditorPacketAnimation& packet);
// The signature is written as its constant.
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedEditorPacketAnimation& packet);
} // namespace Vellum::QuillUI::Serialization
