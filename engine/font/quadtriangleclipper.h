// Cutting one triangle of 2D text vertices by a plane: the step behind the clipping of baked strings
// against UI clip regions (clip mode) and behind gradient points, which split triangles along a line and
// keep both sides (split mode).
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
// A vertex is inside the plane (x, y, z, w) when x * px + y * py + z * pz + w is above this.
constexpr float kQuadClipInsideEpsilon = 1e-7f;

// Appends the pieces of the triangle triangle[0..2] to out. When none or all of the vertices are inside:
// the triangle unchanged in split mode (clipMode false), and in clip mode only when all are inside.
// Otherwise the lone vertex S (the one inside, or the one outside) and the two others A and B (following S
// in the triangle's order, so the pieces keep its winding) give the new vertices IA on S-A and IB on S-B,
// with positions and texture coordinates interpolated, the colour of A (or B) when S has the same 8-bit
// colour and the blend otherwise, and the normal (0, 0, 1). The S side is (S, IA, IB), the A-B side
// (IB, IA, B) and (B, IA, A); clip mode appends the inside side only, split mode all three. newIndices,
// when given, receives the index in out of every IA and IB appended. triangle must not point into out.
void ClipTriangleAgainstPlane(const QUADCUSTOMVERTEX* triangle, std::vector<QUADCUSTOMVERTEX>& out,
                              std::vector<u32>* newIndices, float x, float y, float z, float w, bool clipMode);
} // namespace Vellum
