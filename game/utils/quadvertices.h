// The quad-list routine of the batched play-field draws (shadows, splats): one axis-aligned quad appended to
// a vertex array as six immediate vertices, so that consecutive quads make one triangle strip joined by
// repeated vertices.
#pragma once

#include "engine/containers/colour.h"
#include "engine/mesh/gles2/immediatevertex.h"

namespace Pulpstrike
{
// Vertices a quad takes.
inline constexpr int kQuadVertexCount = 6;

// Writes the quad of centre (x, y) and half-sizes (halfWidth, halfHeight) at z -5000 into out (room for six
// vertices, which the caller makes sure of) and returns the position after it: (x - w, y - h) with uv (0, 1)
// twice, (x - w, y + h) uv (0, 0), (x + w, y - h) uv (1, 1), (x + w, y + h) uv (1, 0) twice; normal (0, 0,
// 1), the colour as four floats 0 to 255.
Vellum::ImmediateVertex* AppendQuadVertices(Vellum::ImmediateVertex* out, float x, float y, float halfWidth,
                                            float halfHeight, Colour colour);
// The same quad written as 72 floats (six vertices of twelve: position, normal, colour, uv) at cursor, which
// moves past them.
void AppendQuadVertices(float*& cursor, float x, float y, float halfWidth, float halfHeight, Colour colour);
} // namespace Pulpstrike
