// The packet form of one command of a UI event: the name of the callback it runs and its text parameters.
#pragma once

#include "engine/userinterface/serialization/serializedpacketarray.h"
#include "engine/userinterface/serialization/serializedpacketstring.h"

namespace Vellum::QuillUI::Serialization
{
struct SerializedPacketEventCommand
{
    static constexpr u32 SignatureValue = 0x55494543; // "UIEC"
    static constexpr u32 FooterValue = 0x55494546;    // "UIEF"

    u32 signature = SignatureValue;
    SerializedPacketString name;
    SerializedPacketArray<SerializedPacketString> parameters;
    // Written with one empty string per parameter (none for keyframe events); no reader uses it.
    SerializedPacketArray<SerializedPacketString> parameterExtras;
    u32 footer = FooterValue;
};

template <> struct PacketMinStreamSize<SerializedPacketEventCommand>
{
    static constexpr u32 value = 20;
};

// A wrong signature or footer is reported and reading goes on with the next field.
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketEventCommand& packet);
// The signature and footer are written as their constants.
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketEventCommand& packet);
} // namespace Vellum::QuillUI::Serialization
