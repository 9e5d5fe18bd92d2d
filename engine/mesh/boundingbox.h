// An axis-aligned box in one space, as meshes and models report their extent.
#pragma once

#include "engine/containers/vector3.h"

namespace Vellum
{
// Plain record, copied by value. A box whose min exceeds its max on an axis holds nothing.
struct BoundingBox
{
    Vector3 min;
    Vector3 max;
};
} // namespace Vellum
