// Four-component vector: float colours (0 to 255 per channel, not 0 to 1), planes and homogeneous points.
#pragma once

#include "engine/types/basictypes.h"

// Vector4T<float> (short name Vector4) is the engine's _Vector4<float>. As a colour, x is red, y green,
// z blue and w alpha, each 0 to 255. The default constructor leaves the components unset.
template <typename T> struct Vector4T
{
    T x;
    T y;
    T z;
    T w;

    Vector4T() = default;
    constexpr Vector4T(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr bool operator==(const Vector4T& o) const
    {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const Vector4T& o) const { return !(*this == o); }

    // Unpacks 0xAARRGGBB into (red, green, blue, alpha), each channel 0 to 255 without scaling.
    constexpr void SetFromARGB(Vellum::u32 argb)
    {
        x = T((argb >> 16) & 255);
        y = T((argb >> 8) & 255);
        z = T(argb & 255);
        w = T(argb >> 24);
    }

    static const Vector4T Zero;
};

template <typename T> inline constexpr Vector4T<T> Vector4T<T>::Zero{T(0), T(0), T(0), T(0)};

using Vector4 = Vector4T<float>;
