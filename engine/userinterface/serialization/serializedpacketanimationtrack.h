// The packet form of one animation track: the property it animates, its keyframes and the easing of its
// ghost keyframe. In the stream the ghost easing comes after the keyframes.
#pragma once

#include "engine/userinterface/serialization/serializedpacketanimationkeyframe.h"

namespace Vellum::QuillUI::Serialization
{
template <typename T> struct SerializedPacketAnimationTrack
{
    static constexpr u32 SignatureValue = 0x55494154; // "UIAT"

    u32 signature = SignatureValue;
    SerializedPacketString propertyName;
    s32 ghostInterpolation = 0; // UIAnimationLerp value of the ghost keyframe; 0 on the events track
    SerializedPacketArray<SerializedPacketAnimationKeyframe<T>> keyframes;
};

template <typename T> struct PacketMinStreamSize<SerializedPacketAnimationTrack<T>>
{
    static constexpr u32 value = 16;
};

// signature, property name, keyframes, ghost interpolation. A wrong signature is reported and reading goes
// on with the next field.
template <typename T>
DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketAnimationTrack<T>& packet)
{
    reader >> packet.signature;
    DEBUG_ASSERT(packet.signature == SerializedPacketAnimationTrack<T>::SignatureValue);
    reader >> packet.propertyName >> packet.keyframes >> packet.ghostInterpolation;
    return reader;
}

template <typename T>
DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketAnimationTrack<T>& packet)
{
    writer << SerializedPacketAnimationTrack<T>::SignatureValue;
    writer << packet.propertyName << packet.keyframes << packet.ghostInterpolation;
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
