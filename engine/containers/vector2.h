// Two-component vector: UI positions and sizes, 2D directions and the x-y part of play-field positions.
#pragma once

#include <cmath>

// Vector2T<float> (short name Vector2) is the engine's _Vector2<float>. Values of single-precision floats,
// copied by value and compared exactly; every operation rounds its result to T. The default constructor
// leaves the components unset.
template <typename T> struct Vector2T
{
    T x;
    T y;

    Vector2T() = default;
    constexpr Vector2T(T x_, T y_) : x(x_), y(y_) {}

    constexpr Vector2T operator+(const Vector2T& o) const { return Vector2T(x + o.x, y + o.y); }
    constexpr Vector2T operator-(const Vector2T& o) const { return Vector2T(x - o.x, y - o.y); }
    constexpr Vector2T operator-() const { return Vector2T(-x, -y); }
    constexpr Vector2T operator*(T s) const { return Vector2T(x * s, y * s); }
    // No zero check: division by 0 gives infinities or NaN.
    constexpr Vector2T operator/(T s) const { return Vector2T(x / s, y / s); }

    constexpr Vector2T& operator+=(const Vector2T& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2T& operator-=(const Vector2T& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2T& operator*=(T s)
    {
        x *= s;
        y *= s;
        return *this;
    }

    constexpr bool operator==(const Vector2T& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2T& o) const { return !(*this == o); }

    // True when both components differ by at most the tolerance (inclusive).
    bool Equals(const Vector2T& o, T tolerance) const
    {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }

    constexpr T Dot(const Vector2T& o) const { return x * o.x + y * o.y; }
    constexpr T LengthSquared() const { return Dot(*this); }
    T Length() const { return std::sqrt(LengthSquared()); }

    // Makes the vector unit length and returns the length it had. A zero vector stays zero and returns 0;
    // a vector too small for its squared length to be represented is scaled up by 1000000 first, normalised,
    // and 0 is returned.
    T Normalise()
    {
        if (x == T(0) && y == T(0))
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
        return length;
    }

    static const Vector2T Zero;
};

template <typename T> inline constexpr Vector2T<T> Vector2T<T>::Zero{T(0), T(0)};

template <typename T> constexpr T Dot(const Vector2T<T>& a, const Vector2T<T>& b)
{
    return a.Dot(b);
}

using Vector2 = Vector2T<float>;
