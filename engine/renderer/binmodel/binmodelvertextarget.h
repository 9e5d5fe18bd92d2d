// Where a ".binmodel" load writes each mesh's vertices when its reader keeps them in a layout of its own:
// the records go from the file's bytes straight into the target's memory, converted on the way, and the
// mesh's own vertex list stays empty. The load still checks the file, fills the bounds and notes vertex
// alpha as it does without a target.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class BinModelVertexTarget
{
public:
    virtual ~BinModelVertexTarget() = default;

    // Room for count vertices of mesh (its index in the file), 12 floats each, written whole by the load:
    // position, normal, u, v flipped (1 - v of the file), then red, green, blue and alpha each times 255 and
    // capped at 255: the mesh factory's vertex. Called once per "verts" chunk; a mesh's second "verts"
    // replaces its first. Never null when count is above 0; valid until the load returns.
    virtual float* VerticesFor(u32 mesh, u32 count) = 0;
};
} // namespace Vellum
