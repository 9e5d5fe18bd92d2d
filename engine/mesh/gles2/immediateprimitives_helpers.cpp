// The immediate drawing helpers: texture-atlas batches, the unit quad and the transformed sprite.
#include "engine/mesh/gles2/immediateprimitives.h"

#include "engine/mesh/gles2/immediateprimitivesstate.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/matrixstack.h"
#include "engine/texture/itextureatlasrecord.h"
#include "engine/texture/opengles2/texture2d_gles2.h"

namespace Vellum
{
// Turns atlas batches, quads and sprites into calls of the core immediate draw. Atlas batches take
// the record's texture outside a 2D block, and inside one are recorded together with the record
// itself. Quads share one four-vertex array, rewritten on each call, and draw with whichever
// texture is active. A sprite therefore sets its world transform and texture before it draws as a
// quad.
void DrawImmediateAtlasPrimitives(const ImmediateVertex* vertices, u32 count, u32 type,
                                  const ITextureAtlasRecord* atlasRecord, bool blend, Effect* effect)
{
    if (Simple2DSystem::GetInstance()->IsInStartEndBlock())
    {
        if (atlasRecord != nullptr)
        {
            RecordImmediateAtlasBatch(vertices, count, type, blend, atlasRecord);
        }
        else
        {
            // The effect is withheld because DrawImmediatePrimitives would draw at once with one,
            // instead of recording into the block.
            DrawImmediatePrimitives(vertices, count, type, blend, nullptr, SmartPtr<Texture>());
        }
        return;
    }
    if (atlasRecord != nullptr)
    {
        DrawImmediatePrimitives(vertices, count, type, blend, effect,
                                SmartPtr<Texture>(atlasRecord->GetTexture()));
    }
}

void DrawImmediateAtlasTriangles(const ImmediateVertex* vertices, u32 count,
                                 const ITextureAtlasRecord* atlasRecord, bool blend, Effect* effect)
{
    DrawImmediateAtlasPrimitives(vertices, count, IMMEDIATE_TRIANGLES, atlasRecord, blend, effect);
}

void DrawImmediateAtlasTriangleStrip(const ImmediateVertex* vertices, u32 count,
                                     const ITextureAtlasRecord* atlasRecord, bool blend, Effect* effect)
{
    DrawImmediateAtlasPrimitives(vertices, count, IMMEDIATE_TRIANGLE_STRIP, atlasRecord, blend, effect);
}

void DrawImmediateQuad(Colour colour, float uLeft, float uRight, float vTop, float vBottom, Effect* effect)
{
    ImmediatePrimitivesState& state = ImmediatePrimitivesState::Get();
    // Must come before the quad is filled: the first SetUp writes the corners with white and zero
    // texture coordinates, and would otherwise run inside the draw below and overwrite these
    // values.
    state.SetUp();
    ImmediateVertex* quad = state.GetUnitQuad();
    // Strip order: upper left, lower left, upper right, lower right.
    const float us[4] = {uLeft, uLeft, uRight, uRight};
    const float vs[4] = {vTop, vBottom, vTop, vBottom};
    // Positions and normals stay as SetUp wrote them. For the whole texture (0, 1, 0, 1) the
    // corners get (0,0), (0,1), (1,0) and (1,1).
    for (int i = 0; i < 4; ++i)
    {
        quad[i].u = us[i];
        quad[i].v = vs[i];
        quad[i].r = float(colour.r);
        quad[i].g = float(colour.g);
        quad[i].b = float(colour.b);
        quad[i].a = float(colour.a);
    }
    DrawImmediatePrimitives(quad, 4, IMMEDIATE_TRIANGLE_STRIP, false, effect,
                            SmartPtr<Texture>(GetActiveTexture()));
}

void DrawImmediateQuad(Colour colour, Effect* effect)
{
    DrawImmediateQuad(colour, 0.0f, 1.0f, 0.0f, 1.0f, effect);
}

void DrawImmediateSprite(Colour colour, const SmartPtr<Texture>& texture, const Vector3& position,
                         const Vector3& scale, float angleDegrees, float uLeft, float uRight, float vTop,
                         float vBottom, Effect* effect)
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    // The order matters: with scale 2, angle 90 and position (100, 0), the corner (0.5, 0.5) goes
    // to (1, 1), then (-1, 1), then (99, 1).
    stacks.Scale(scale, MatrixStack::STACK_WORLD);
    stacks.RotateZ(angleDegrees, MatrixStack::STACK_WORLD);
    stacks.Translate(position, MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    if (texture)
    {
        texture->Set();
    }
    DrawImmediateQuad(colour, uLeft, uRight, vTop, vBottom, effect);
    // Needed for a draw recorded into a 2D block, which leaves the texture set.
    if (texture)
    {
        texture->Unset();
    }
}
} // namespace Vellum
