// Axis-aligned rectangle by its edges: display, window and texture rectangles (s32) and UI bounds (float).
#pragma once

#include "engine/types/basictypes.h"

// left/top are the minimum x/y, right/bottom the maximum x/y. The default constructor leaves the edges
// unset. Used as VellumRectangleT<s32> (the engine's 32-bit "long" rectangles) and VellumRectangleT<float>.
template <typename T> struct VellumRectangleT
{
    T left;
    T top;
    T right;
    T bottom;

    VellumRectangleT() = default;
    constexpr VellumRectangleT(T left_, T top_, T right_, T bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_)
    {
    }

    constexpr T Width() const { return right - left; }
    constexpr T Height() const { return bottom - top; }

    // Multiplies all four edges by s.
    constexpr void Scale(T s) { Scale(s, s); }
    // Multiplies left and right by sx, top and bottom by sy.
    constexpr void Scale(T sx, T sy)
    {
        left *= sx;
        right *= sx;
        top *= sy;
        bottom *= sy;
    }

    constexpr bool operator==(const VellumRectangleT& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const VellumRectangleT& o) const { return !(*this == o); }
};
