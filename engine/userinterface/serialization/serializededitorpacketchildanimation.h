// The editor's summary of one animation name played in a component's subtree: the name and the span of time
// it covers there, carried in the component synchronisation packet.
#pragma once

#include "engine/userinterface/serialization/serializedpacketstring.h"
#include "engine/userinterface/serialization/serializedpacketvalue.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedEditorPacketChildAnimation
{
    // The same word as the editor animation packet's.
    static constexpr u32 SignatureValue = 0x55455341; // "UESA"

    u32 signature = SignatureValue;
    SerializedPacketString name;
    u32 startTimeMs = 0; // the earliest first keyframe among the subtree's animations of this name
    u32 endTimeMs = 0;   // the latest end among them
};

template <> struct PacketMinStreamSize<SerializedEditorPacketChildAnimation>
{
    static constexpr u32 value = 16;
};

// A wrong signature is reported and reading goes on with the name.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedEditorPacketChildAnimation& packet);
// The signature is written as its constant.
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedEditorPacketChildAnimation& packet);
} // namespace Vellum::QuillUI::Serialization
