// The batched 2D renderer's quads of textures with an opaque-region mesh: the mesh clipped to the quad's
// texture rectangle (cached per rectangle by the mesh's clipping tree) and drawn under a world matrix that
// maps texture space onto the quad on screen.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/basicgraphics/gles2/simple2dsystem_flushstate.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/math/triclippertree.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/uvlistcache.h"


#include <algorithm>

namespace Vellum
{
void Simple2DSystem::DrawUVCachedItem(DrawCacheItem& item, float depth, bool inOpaqueCache, FlushState& state)
{
    const QuadCache& quad = *item.GetQuad();
    if (!item.texture)
    {
        return;
    }
    const float uSpan = quad.uRight - quad.uLeft;
    const float vSpan = quad.vTop - quad.vBottom;
    if (uSpan == 0.0f || vSpan == 0.0f)
    {
        // An empty texture rectangle shows nothing (and has no texture-to-screen scale).
        return;
    }

    // Texture space onto the quad: the rectangle's centre to the origin, texture units to screen units (v
    // grows downwards, y upwards), the turn, then the quad's place and depth.
    state.FlushBatch();
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(-(quad.uLeft + quad.uRight) / 2.0f, -(quad.vTop + quad.vBottom) / 2.0f, 0.0f),
                     MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(quad.size.x / uSpan, quad.size.y / vSpan, 1.0f), MatrixStack::STACK_WORLD);
    stacks.RotateZ(quad.rotation, MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(quad.position.x, quad.position.y, depth), MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    state.uniformsDirty = true;
    state.worldIdentity = false;

    UVList_CacheData* cacheData = UVListCache::GetInstance().GetCachedUVInformation(*item.texture);
    if (cacheData == nullptr)
    {
        DEBUG_PANIC("GetCachedUVInformation() should always return a valid pointer!");
        return;
    }
    TriClipperTree& tree = cacheData->GetTree();

    // The whole texture needs no clipping; otherwise one line per edge that lies inside the texture, each
    // facing into the rectangle.
    const float uMin = std::min(quad.uLeft, quad.uRight);
    const float uMax = std::max(quad.uLeft, quad.uRight);
    const float vMin = std::min(quad.vTop, quad.vBottom);
    const float vMax = std::max(quad.vTop, quad.vBottom);
    u32 splitIdx = 0;
    TriClipperNode* node = nullptr;
    if (uMin == 0.0f && uMax == 1.0f && vMin == 0.0f && vMax == 1.0f)
    {
        node = tree.GetRoot(&splitIdx);
    }
    else
    {
        const Vector2 c0(uMin, vMin);
        const Vector2 c1(uMin, vMax);
        const Vector2 c2(uMax, vMax);
        const Vector2 c3(uMax, vMin);
        Plane2D planes[4];
        u32 planeCount = 0;
        if (uMin > 0.0f)
        {
            planes[planeCount++] = Plane2DFromPoints(c0, c1);
        }
        if (vMax < 1.0f)
        {
            planes[planeCount++] = Plane2DFromPoints(c1, c2);
        }
        if (uMax < 1.0f)
        {
            planes[planeCount++] = Plane2DFromPoints(c2, c3);
        }
        if (vMin > 0.0f)
        {
            planes[planeCount++] = Plane2DFromPoints(c3, c0);
        }
        node = tree.Find(planes, planeCount, &splitIdx);
    }
    if (node == nullptr)
    {
        // Refused (reported by the tree): nothing is drawn.
        return;
    }

    // The opaque twin draws the opaque triangles; the blended item the translucent ones, or all of them when
    // the colour itself is translucent.
    const u32 count = node->IndexCount();
    const u32 split = std::min(splitIdx, count);
    u32 first = 0;
    u32 end = count;
    if (inOpaqueCache)
    {
        first = split;
    }
    else if (quad.alpha == 255)
    {
        end = split;
    }
    DrawUVCachedGeometry(item, tree, *node, first, end, state);
}

void Simple2DSystem::DrawUVCachedGeometry(DrawCacheItem& item, const TriClipperTree& tree,
                                          const TriClipperNode& node, u32 first, u32 end, FlushState& state)
{
    BindTexture(item.texture, false, state);
    state.SetAlphaBlend(item.alphaBlend);
    state.SetColour(item.GetQuad()->GetColour());
    state.UseProgram(PROGRAM_SIMPLE2D, true);
    if (!state.cullOff)
    {
        DisplayManager::GetInstance()->SetCullMode(0);
        state.cullOff = true;
    }
    const u32 triangleIndices = end > first ? (end - first) / 3 * 3 : 0;
    GLES2Program* program = GLES2ShaderManager::GetInstance().GetCurrentProgram();
    if (triangleIndices == 0 || program == nullptr)
    {
        return;
    }

    // The mesh's points are texture coordinates: they serve as position (z 0, moved to the depth by the
    // world matrix) and as texture coordinates alike.
    state.UseClientArrays();
    const Vector2* points = tree.GetVertices().data();
    FlushState::SetClientAttribute(program->GetPositionAttrib(), 2, sizeof(Vector2), points);
    FlushState::SetClientAttribute(program->GetUVAttrib(), 2, sizeof(Vector2), points);
    FlushState::DrawClientTriangles(triangleIndices, node.indices.values.data() + first);
    ++stats.drawCalls;
    stats.triangles += triangleIndices / 3;
}
} // namespace Vellum
