// The vertex record of the immediate drawing calls: 48 tightly packed bytes, drawn with a stride of 48.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/types/basictypes.h"

#include <cstddef>

namespace Vellum
{
struct ImmediateVertex
{
    float x, y, z;    // position
    float nx, ny, nz; // normal
    float r, g, b, a; // colour, 0 to 255 per channel (not 0 to 1)
    float u, v;       // texture coordinates
};

inline constexpr u32 kImmediateVertexSize = 48; // bytes, also the stride of every immediate draw
static_assert(sizeof(ImmediateVertex) == kImmediateVertexSize, "twelve packed floats");
static_assert(offsetof(ImmediateVertex, nx) == 12 && offsetof(ImmediateVertex, r) == 24 &&
                  offsetof(ImmediateVertex, u) == 40,
              "normal at 12, colour at 24, texture coordinates at 40");
// The 2D renderer's vertex has the same bytes: immediate vertices are copied into its batches as they are.
static_assert(sizeof(ImmediateVertex) == sizeof(QUADCUSTOMVERTEX) &&
                  offsetof(ImmediateVertex, r) == offsetof(QUADCUSTOMVERTEX, r) &&
                  offsetof(ImmediateVertex, u) == offsetof(QUADCUSTOMVERTEX, u),
              "the same layout as the 2D renderer's vertex");
} // namespace Vellum
