// The packet form of one named UI event and the commands it runs; also the value of an animation's
// keyframe-event keyframes (with an empty name).
#pragma once

#include "engine/userinterface/serialization/serializedpacketeventcommand.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketEvent
{
    static constexpr u32 SignatureValue = 0x45565448; // "EVTH"
    static constexpr u32 FooterValue = 0x45565446;    // "EVTF"

    u32 signature = SignatureValue;
    SerializedPacketString name;
    SerializedPacketArray<SerializedPacketEventCommand> commands;
    u32 footer = FooterValue;
};

template <> struct PacketMinStreamSize<SerializedPacketEvent>
{
    static constexpr u32 value = 16;
};

// A wrong signature or footer is reported and reading goes on with the next field.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketEvent& packet);
// The signature and footer are written as their constants.
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketEvent& packet);
} // namespace Vellum::QuillUI::Serialization
