// Three-component vector: positions, velocities, directions and scales in the play field and the 3D scene.
#pragma once

#include "engine/containers/vector2.h"

#include <cmath>

// Vector3T<float> (short name Vector3) is the engine's _Vector3<float>. Values of single-precision floats,
// copied by value and compared exactly; every operation rounds its result to T. The default constructor
// leaves the components unset.
template <typename T> struct Vector3T
{
    T x;
    T y;
    T z;

    Vector3T() = default;
    constexpr Vector3T(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3T operator+(const Vector3T& o) const { return Vector3T(x + o.x, y + o.y, z + o.z); }
    constexpr Vector3T operator-(const Vector3T& o) const { return Vector3T(x - o.x, y - o.y, z - o.z); }
    // A component 0 becomes -0.
    constexpr Vector3T operator-() const { return Vector3T(-x, -y, -z); }
    constexpr Vector3T operator*(T s) const { return Vector3T(x * s, y * s, z * s); }
    // Component-wise product.
    constexpr Vector3T operator*(const Vector3T& o) const { return Vector3T(x * o.x, y * o.y, z * o.z); }
    // No zero check: division by 0 gives infinities or NaN.
    constexpr Vector3T operator/(T s) const { return Vector3T(x / s, y / s, z / s); }

    constexpr Vector3T& operator+=(const Vector3T& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3T& operator-=(const Vector3T& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3T& operator*=(T s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3T& operator/=(T s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    constexpr bool operator==(const Vector3T& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3T& o) const { return !(*this == o); }

    constexpr T Dot(const Vector3T& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr T LengthSquared() const { return Dot(*this); }
    T Length() const { return std::sqrt(LengthSquared()); }

    // Makes the vector unit length and returns the length it had. A zero vector stays zero and returns 0;
    // a vector too small for its squared length to be represented is scaled up by 1000000 first, normalised,
    // and 0 is returned.
    T Normalise()
    {
        if (x == T(0) && y == T(0) && z == T(0))
        {
            return T(0);
        }
        const T length = Length();
        if (length == T(0))
        {
            *this *= T(1000000);
            Normalise();
            return T(0);
        }
        x /= length;
        y /= length;
        z /= length;
        return length;
    }

    // The x and y components; z is dropped.
    constexpr Vector2T<T> ToVector2() const { return Vector2T<T>(x, y); }

    static const Vector3T Zero;
    static const Vector3T One;
    static const Vector3T UnitX;
};

template <typename T> inline constexpr Vector3T<T> Vector3T<T>::Zero{T(0), T(0), T(0)};
template <typename T> inline constexpr Vector3T<T> Vector3T<T>::One{T(1), T(1), T(1)};
template <typename T> inline constexpr Vector3T<T> Vector3T<T>::UnitX{T(1), T(0), T(0)};

template <typename T> constexpr T Dot(const Vector3T<T>& a, const Vector3T<T>& b)
{
    return a.Dot(b);
}

// a x b, right-handed.
template <typename T> constexpr Vector3T<T> Cross(const Vector3T<T>& a, const Vector3T<T>& b)
{
    return Vector3T<T>(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}

// A normalised copy (see Normalise).
template <typename T> Vector3T<T> Normalised(const Vector3T<T>& v)
{
    Vector3T<T> copy = v;
    copy.Normalise();
    return copy;
}

// a + (b - a) * t.
template <typename T> constexpr Vector3T<T> Lerp(const Vector3T<T>& a, const Vector3T<T>& b, T t)
{
    return a + (b - a) * t;
}

using Vector3 = Vector3T<float>;
