// The quad-list routine.
#include "game/utils/quadvertices.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Builds each quad as six vertices of a triangle strip at one fixed depth. One overload writes the
// vertices directly; the other has it fill a local array and copies that out as floats. In both
// cases the caller must provide room for a whole quad.
constexpr float kQuadDepth = -5000.0f;
} // namespace

Vellum::ImmediateVertex* AppendQuadVertices(Vellum::ImmediateVertex* out, float x, float y, float halfWidth,
                                            float halfHeight, Colour colour)
{
    const float r = float(colour.r);
    const float g = float(colour.g);
    const float b = float(colour.b);
    const float a = float(colour.a);
    auto put = [&](float px, float py, float u, float v)
    { *out++ = Vellum::ImmediateVertex{px, py, kQuadDepth, 0.0f, 0.0f, 1.0f, r, g, b, a, u, v}; };
    // The first and last corners are doubled so that the triangles between two consecutive quads
    // have zero area and draw nothing; the even count of six also keeps the winding the same from
    // quad to quad.
    put(x - halfWidth, y - halfHeight, 0.0f, 1.0f);
    put(x - halfWidth, y - halfHeight, 0.0f, 1.0f);
    put(x - halfWidth, y + halfHeight, 0.0f, 0.0f);
    put(x + halfWidth, y - halfHeight, 1.0f, 1.0f);
    put(x + halfWidth, y + halfHeight, 1.0f, 0.0f);
    put(x + halfWidth, y + halfHeight, 1.0f, 0.0f);
    return out;
}

void AppendQuadVertices(float*& cursor, float x, float y, float halfWidth, float halfHeight, Colour colour)
{
    Vellum::ImmediateVertex quad[kQuadVertexCount];
    AppendQuadVertices(quad, x, y, halfWidth, halfHeight, colour);
    std::memcpy(cursor, quad, sizeof(quad));
    // Advances by 6 * 12 = 72 floats, in step with the bytes copied; this relies on the vertex
    // consisting of floats alone.
    cursor += kQuadVertexCount * (sizeof(Vellum::ImmediateVertex) / sizeof(float));
}
} // namespace Pulpstrike
