// The mesh factory's vertex: the 48 bytes the default vertex layout describes.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct MeshVertex
{
    float position[3];
    float normal[3];
    // v runs from the bottom of the texture up (1 - v of a ".binmodel" file's top-down v).
    float uv[2];
    // Red, green, blue, alpha on a 0 to 255 scale.
    float colour[4];
};
static_assert(sizeof(MeshVertex) == 48, "mesh vertices are 12 floats");
} // namespace Vellum
