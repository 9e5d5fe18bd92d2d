// Immediate debug primitives: empty in this build.
#include "engine/mesh/debugprimitives.h"

namespace Vellum
{
void DrawDebugLine(const Vector3&, const Vector3&, const float&, const Colour&, const Vector3&, int) {}

void DrawDebugSphere(float, Colour, int) {}

void DrawDebugBox(float, float, float, Colour, int) {}
} // namespace Vellum
