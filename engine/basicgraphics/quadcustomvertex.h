// The UI's 48-byte vertex: position, normal, a float colour with channels from 0 to 255, and texture
// coordinates. Hulls, outlines, markers and component quads are made of it.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct QUADCUSTOMVERTEX
{
    float x, y, z;
    float nx, ny, nz;
    float r, g, b, a; // 0 to 255, not 0 to 1
    float u, v;

    // Writes the colour of a packed 0xAARRGGBB value, each channel converted to float without scaling.
    constexpr void SetColour(u32 argb)
    {
        r = float((argb >> 16) & 0xFFu);
        g = float((argb >> 8) & 0xFFu);
        b = float(argb & 0xFFu);
        a = float((argb >> 24) & 0xFFu);
    }

    constexpr bool operator==(const QUADCUSTOMVERTEX&) const = default;
};

// The shared default vertex: at the origin, normal (0, 0, 1), opaque white, texture coordinates (0, 0).
inline constexpr QUADCUSTOMVERTEX kDefaultQuadCustomVertex{0, 0, 0, 0, 0, 1, 255, 255, 255, 255, 0, 0};

inline constexpr u32 kQuadCustomVertexSize = 48; // bytes
static_assert(sizeof(QUADCUSTOMVERTEX) == kQuadCustomVertexSize, "twelve packed floats");
} // namespace Vellum
