// Wire boxes of bounds as six immediate line strips.
#include "engine/mesh/boundswirebox.h"

#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/renderer/binmodel/binmodelbounds.h"
#include "engine/texture/texture.h"

namespace Vellum
{
namespace
{
// A vertex at (x, y, z) in colour, its other fields zero.
ImmediateVertex Corner(float x, float y, float z, Colour colour)
{
    return {
        x,    y,   z, 0.0f, 0.0f, 0.0f, float(colour.r), float(colour.g), float(colour.b), float(colour.a),
        0.0f, 0.0f};
}
} // namespace

void DrawBoundsWireBox(const Vector3T<float>& worldMin, const Vector3T<float>& worldMax, Colour colour)
{
    DisplayManager::GetInstance()->SetAlphaBlend(false);
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Apply(true);

    const Vector3T<float>& n = worldMin;
    const Vector3T<float>& x = worldMax;
    // Four corners of the lower face, then the same four of the upper face.
    const ImmediateVertex corners[8] = {
        Corner(n.x, n.y, n.z, colour), Corner(x.x, n.y, n.z, colour), Corner(x.x, x.y, n.z, colour),
        Corner(n.x, x.y, n.z, colour), Corner(n.x, n.y, x.z, colour), Corner(x.x, n.y, x.z, colour),
        Corner(x.x, x.y, x.z, colour), Corner(n.x, x.y, x.z, colour),
    };
    const SmartPtr<Texture> noTexture;
    for (int face = 0; face < 2; ++face)
    {
        const ImmediateVertex* first = corners + face * 4;
        const ImmediateVertex strip[5] = {first[0], first[1], first[2], first[3], first[0]};
        DrawImmediatePrimitives(strip, 5, IMMEDIATE_LINE_STRIP, false, nullptr, noTexture);
    }
    for (int corner : {0, 3, 1, 2})
    {
        const ImmediateVertex edge[2] = {corners[corner], corners[corner + 4]};
        DrawImmediatePrimitives(edge, 2, IMMEDIATE_LINE_STRIP, false, nullptr, noTexture);
    }
}

void InstallBoundsWireBoxDrawer()
{
    BinModelBounds::SetDebugDrawer(&DrawBoundsWireBox);
}
} // namespace Vellum
