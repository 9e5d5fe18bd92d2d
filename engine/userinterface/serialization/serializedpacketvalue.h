// Stream forms of the plain values that UI packets carry (bool words and float vectors), their zero, and the
// smallest stream size of each element type, which bounds how many elements a count read from a stream can
// honestly ask for.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/basictypes.h"

#include <type_traits>

namespace Vellum::QuillUI::Serialization
{
// A u32 that is 1 for true and 0 for false; any non-zero word reads as true.
DataStreamReader& operator>>(DataStreamReader& reader, Bool32& value);
DataStreamWriter& operator<<(DataStreamWriter& writer, const Bool32& value);
// The components as floats, x first.
DataStreamReader& operator>>(DataStreamReader& reader, Vector2T<float>& value);
DataStreamWriter& operator<<(DataStreamWriter& writer, const Vector2T<float>& value);
DataStreamReader& operator>>(DataStreamReader& reader, Vector3T<float>& value);
DataStreamWriter& operator<<(DataStreamWriter& writer, const Vector3T<float>& value);
DataStreamReader& operator>>(DataStreamReader& reader, Vector4T<float>& value);
DataStreamWriter& operator<<(DataStreamWriter& writer, const Vector4T<float>& value);

// The zero of a packet value type: false, 0, all components 0, the empty string or a default record.
template <typename T> T ZeroPacketValue()
{
    if constexpr (std::is_arithmetic_v<T>)
    {
        return T(0);
    }
    else if constexpr (std::is_same_v<T, Vector2T<float>>)
    {
        return T(0.0f, 0.0f);
    }
    else if constexpr (std::is_same_v<T, Vector3T<float>>)
    {
        return T(0.0f, 0.0f, 0.0f);
    }
    else if constexpr (std::is_same_v<T, Vector4T<float>>)
    {
        return T(0.0f, 0.0f, 0.0f, 0.0f);
    }
    else
    {
        return T();
    }
}

// The fewest bytes one element of type T takes in a stream. Records with a larger fixed part specialise it
// beside their declaration.
template <typename T> struct PacketMinStreamSize
{
    static constexpr u32 value =
        sizeof(T) >= 4 && sizeof(T) <= 16 && std::is_trivially_copyable_v<T> ? u32(sizeof(T)) : 4u;
};

} // namespace Vellum::QuillUI::Serialization
