// The value of a component's rotation properties: three angles about x, y and z, in degrees.
#pragma once

#include "engine/containers/vector3.h"

namespace Vellum
{
struct ComponentRotation
{
    Vector3 angles; // degrees

    ComponentRotation() = default; // angles unset
    constexpr ComponentRotation(float x, float y, float z) : angles(x, y, z) {}

    // Exact comparison of the three angles.
    constexpr bool operator==(const ComponentRotation& other) const { return angles == other.angles; }
    constexpr bool operator!=(const ComponentRotation& other) const { return !(*this == other); }
};
} // namespace Vellum
