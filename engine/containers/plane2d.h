// A 2D line in normal form, used by the 2D clipping of UI components, the 2D renderer and baked text.
#pragma once

#include "engine/containers/vector2.h"

// Points p on the line satisfy normal . p == distance.
struct Plane2D
{
    Vector2 normal;
    float distance;

    Plane2D() = default;
    constexpr Plane2D(const Vector2& normal_, float distance_) : normal(normal_), distance(distance_) {}
    constexpr Plane2D(const Plane2D& other) = default;
    constexpr Plane2D& operator=(const Plane2D& other) = default;
};
