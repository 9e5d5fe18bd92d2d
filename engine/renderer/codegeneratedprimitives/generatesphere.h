// A UV sphere made in code as a one-mesh bin model file of unindexed triangles, so that it draws like a
// loaded static model (the collision shapes' debug display uses it).
#pragma once

#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/types/basictypes.h"

#include <memory>

namespace Vellum
{
// A file named "CodeGenSphere" with one finalised mesh: rings rows of grid points from the lower pole
// (y = -radius) to the upper one, segments points around each row (the last repeating the first), joined
// into (rings - 1) x segments quads of two triangles wound outwards, (rings - 1) x 6 x segments vertices.
// Normals are unit, texture coordinates alternate between 0 and 1, colours are (255, 255, 255, 255). The
// caller owns the file. Null, with a log line, when rings or segments is below 2 or the mesh would pass
// 65,535 vertices.
std::unique_ptr<BinModelFile> GenerateSphere(float radius, u32 rings, u32 segments);
} // namespace Vellum
