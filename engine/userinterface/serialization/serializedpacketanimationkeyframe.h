// The packet form of one keyframe of an animation track: time, easing towards the next keyframe and the
// value (an event with an empty name on the keyframe-event track).
#pragma once

#include "engine/userinterface/serialization/serializedpacketarray.h"
#include "engine/userinterface/serialization/serializedpacketevent.h"

namespace Vellum::QuillUI::Serialization
{
template <typename T> struct SerializedPacketAnimationKeyframe
{
    static constexpr u32 SignatureValue = 0x55494B46; // "UIKF"

    u32 signature = SignatureValue;
    u32 time = 0;          // milliseconds from the start of the animation
    s32 interpolation = 0; // UIAnimationLerp value towards the next keyframe; 0 on event keyframes
    T value = ZeroPacketValue<T>();
};

template <typename T> struct PacketMinStreamSize<SerializedPacketAnimationKeyframe<T>>
{
    static constexpr u32 value = 12 + PacketMinStreamSize<T>::value;
};

// A wrong signature is reported and reading goes on with the next field.
template <typename T>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationKeyframe<T>& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationKeyframe<T>::SignatureValue);
    reader >> packet.time >> packet.interpolation;
    reader >> packet.value;
    return reader;
}

template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationKeyframe<T>& packet)
{
    writer << SerializedPacketAnimationKeyframe<T>::SignatureValue;
    writer << packet.time << packet.interpolation;
    writer << packet.value;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
