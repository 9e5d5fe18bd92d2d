// The packet form of each UI property value and the way back: what every writer of property values and
// keyframes into UI packets, and every reader of them, converts through.
//
//   type       value               packet form
//   bool       bool                Bool32 (1 or 0)
//   string     AsciiString         SerializedPacketString
//   vector3    Vector3             Vector3T<float>
//   vector2    Vector2             Vector2T<float>
//   float      float               float
//   rotation   ComponentRotation   Vector3T<float> (angles x, y, z)
//   int        int                 int
//   colour     Colour              Vector4T<float> (red, green, blue, alpha as 0.0 to 255.0)
//
// Colour channels read from packets are truncated toward zero and clamped to 0..255 (NaN gives 0), the
// rule the text forms follow.
#pragma once

#include "engine/containers/colour.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/serialization/serializedpacketstring.h"
#include "engine/userinterface/serialization/serializedpacketvalue.h"

namespace Vellum
{
template <typename T> struct PacketValueOf;
template <> struct PacketValueOf<bool>
{
    using type = Bool32;
};
template <> struct PacketValueOf<AsciiString>
{
    using type = QuillUI::Serialization::SerializedPacketString;
};
template <> struct PacketValueOf<Vector3>
{
    using type = Vector3T<float>;
};
template <> struct PacketValueOf<Vector2>
{
    using type = Vector2T<float>;
};
template <> struct PacketValueOf<float>
{
    using type = float;
};
template <> struct PacketValueOf<ComponentRotation>
{
    using type = Vector3T<float>;
};
template <> struct PacketValueOf<int>
{
    using type = int;
};
template <> struct PacketValueOf<Colour>
{
    using type = Vector4T<float>;
};

template <typename T> using PacketValue = typename PacketValueOf<T>::type;

namespace PacketValues
{
// A colour channel from its packet float: truncated toward zero, clamped to 0..255; NaN gives 0.
inline u8 ChannelFromFloat(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return u8(value);
}
} // namespace PacketValues

template <typename T> PacketValue<T> ToPacketValue(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return Bool32(value);
    else if constexpr (std::is_same_v<T, AsciiString>)
        return QuillUI::Serialization::SerializedPacketString(value);
    else if constexpr (std::is_same_v<T, ComponentRotation>)
        return Vector3T<float>(value.angles.x, value.angles.y, value.angles.z);
    else if constexpr (std::is_same_v<T, Colour>)
        return Vector4T<float>(float(value.r), float(value.g), float(value.b), float(value.a));
    else
        return value;
}

template <typename T> T FromPacketValue(const PacketValue<T>& packet)
{
    if constexpr (std::is_same_v<T, bool>)
        return bool(packet);
    else if constexpr (std::is_same_v<T, AsciiString>)
        return packet.ToAsciiString();
    else if constexpr (std::is_same_v<T, ComponentRotation>)
        return ComponentRotation(packet.x, packet.y, packet.z);
    else if constexpr (std::is_same_v<T, Colour>)
        return Colour(PacketValues::ChannelFromFloat(packet.x), PacketValues::ChannelFromFloat(packet.y),
                      PacketValues::ChannelFromFloat(packet.z), PacketValues::ChannelFromFloat(packet.w));
    else
        return packet;
}
} // namespace Vellum
