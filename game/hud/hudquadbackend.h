// Where HUDControl3d's quads go: the texture, the world matrix and the immediate quad. The game draws through
// the engine's matrix stack and immediate drawer; tests and tools may put a recorder in between.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/matrix.h"

namespace Vellum
{
class Texture;
struct ImmediateVertex;
} // namespace Vellum

namespace Pulpstrike
{
// Main thread only.
class HUDQuadBackend
{
public:
    virtual ~HUDQuadBackend() = default;
    virtual void SetTexture(Vellum::Texture* texture) = 0;
    // Makes world the only matrix of the world stack and applies the world matrices.
    virtual void SetWorld(const Matrix44& world) = 0;
    // The unit quad (corners at +-0.5) with the set texture, showing u uMin..uMax and v vMin..vMax.
    virtual void DrawQuad(Colour colour, float uMin, float uMax, float vMin, float vMax) = 0;
    virtual void UnsetTexture(Vellum::Texture* texture) = 0;
    // count vertices as a triangle list with the set texture, under the world set last. The engine's
    // immediate drawer unless a backend records them instead.
    virtual void DrawTriangles(const Vellum::ImmediateVertex* vertices, int count);
};
} // namespace Pulpstrike
