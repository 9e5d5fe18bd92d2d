// Two-dimensional affine transform of six values: the placement of vector image nodes, gradients and the
// image-to-pixel mapping of the vector image renderer.
#pragma once

#include "engine/containers/rectangle.h"

// Matrix32T<float> (short name Matrix32) is the engine's _Matrix32<float>. The six values are a, b, c, d, e, f
// in the order of SVG's matrix() transform: a point (x, y) maps to (a*x + c*y + e, b*x + d*y + f). The default
// constructor leaves the values unset; whoever creates a transform that will be read sets it explicitly.
template <typename T> struct Matrix32T
{
    T a;
    T b;
    T c;
    T d;
    T e;
    T f;

    Matrix32T() = default;
    constexpr Matrix32T(T a_, T b_, T c_, T d_, T e_, T f_) : a(a_), b(b_), c(c_), d(d_), e(e_), f(f_) {}

    static constexpr Matrix32T Identity() { return Matrix32T(T(1), T(0), T(0), T(1), T(0), T(0)); }
    constexpr void SetIdentity() { *this = Identity(); }

    // out = this transform followed by other (a point is mapped by this first, then by other).
    constexpr void Multiply(const Matrix32T& o, Matrix32T& out) const
    {
        out = Matrix32T(a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                        e * o.a + f * o.c + o.e, e * o.b + f * o.d + o.f);
    }
    // Replaces this transform with this transform followed by other.
    constexpr void Multiply(const Matrix32T& o)
    {
        Matrix32T product;
        Multiply(o, product);
        *this = product;
    }

    // A translation acting after the current transform.
    constexpr void Translate(T tx, T ty)
    {
        e += tx;
        f += ty;
    }
    // A scaling about the origin acting after the current transform.
    constexpr void Scale(T sx, T sy)
    {
        a *= sx;
        c *= sx;
        e *= sx;
        b *= sy;
        d *= sy;
        f *= sy;
    }

    constexpr T TransformX(T x, T y) const { return a * x + c * y + e; }
    constexpr T TransformY(T x, T y) const { return b * x + d * y + f; }

    // The axis-aligned rectangle holding the image of rect (left/top the minimum corner).
    constexpr VellumRectangleT<T> TransformBounds(const VellumRectangleT<T>& rect) const
    {
        T minimum[2] = {e, f};
        T maximum[2] = {e, f};
        const T low[2] = {rect.left, rect.top};
        const T high[2] = {rect.right, rect.bottom};
        const T coefficient[2][2] = {{a, c}, {b, d}}; // [output axis][input axis]
        for (int i = 0; i < 2; ++i)
        {
            for (int j = 0; j < 2; ++j)
            {
                const T p = coefficient[i][j] * low[j];
                const T q = coefficient[i][j] * high[j];
                minimum[i] += p < q ? p : q;
                maximum[i] += p < q ? q : p;
            }
        }
        return VellumRectangleT<T>(minimum[0], minimum[1], maximum[0], maximum[1]);
    }

    constexpr bool operator==(const Matrix32T& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e && f == o.f;
    }
    constexpr bool operator!=(const Matrix32T& o) const { return !(*this == o); }
};

using Matrix32 = Matrix32T<float>;
