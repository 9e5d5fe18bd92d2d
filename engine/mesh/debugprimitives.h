// Immediate debug primitives (lines, spheres, boxes) that collision shapes and debug views draw with
// the current matrix stacks. In this build they draw nothing.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"

namespace Vellum
{
// A line of the given width from start to end, facing along normal.
void DrawDebugLine(const Vector3& start, const Vector3& end, const float& width, const Colour& colour,
                   const Vector3& normal = Vector3(0.0f, 0.0f, 1.0f), int flags = 0);
// A sphere of the given radius around the origin of the world transform.
void DrawDebugSphere(float radius, Colour colour, int flags = 0);
// A box spanning the three values around the origin of the world transform.
void DrawDebugBox(float x, float y, float z, Colour colour, int flags = 0);
} // namespace Vellum
