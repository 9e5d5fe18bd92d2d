// Recording into the batched 2D renderer: quads and primitive batches become records in the current draw
// group's blended or opaque cache, with their order keys.
#include "engine/texture/itextureatlasrecord.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/texture/texture2d.h"

namespace Vellum
{
namespace
{
// A cache seen together with its group's capacity, under the names the capacity report uses.
struct CacheRoom
{
    const Simple2DDrawCache& drawCache;
    int max_draw_cache;
};

// The capacity holds for each cache on its own, so a group's blended and opaque caches can each
// take that many records. A full cache yields false, and the callers then drop the record.
bool HasRoom(const Simple2DDrawCache& cache, int capacity)
{
    const CacheRoom grp{cache, capacity};
    DEBUG_ASSERT(grp.drawCache.count < grp.max_draw_cache);
    return grp.drawCache.count < grp.max_draw_cache;
}
} // namespace

// Null means there is nowhere to record: no group array, or a current index outside 0 to
// max_global_trans - 1. The callers return before touching any counter.
Simple2DSystem::DrawGroup* Simple2DSystem::RecordingGroup()
{
    DEBUG_ASSERT(max_global_trans && ((int)curr_global_transform) < max_global_trans);
    DEBUG_ASSERT(curr_global_transform >= 0);
    if (groups == nullptr || curr_global_transform < 0 || curr_global_transform >= max_global_trans)
    {
        return nullptr;
    }
    return &groups[curr_global_transform];
}

// The slot is handed out without being cleared, so the caller has to set every field of it.
DrawCacheItem* Simple2DSystem::AppendItem(DrawGroup& group, Simple2DDrawCache& cache)
{
    if (!HasRoom(cache, group.max_draw_cache))
    {
        return nullptr;
    }
    return &cache.items[cache.count++];
}

void Simple2DSystem::DrawQuad(const SmartPtr<Texture2D>& texture, const Vector2& position,
                              const Vector2& size, float rotation, float uLeft, float uRight, float vTop,
                              float vBottom, const Colour& colour, QuadVertexCallback callback, int blendMode,
                              int orderOffset, int depthFunc, int srcBlend, int dstBlend)
{
    DrawGroup* group = RecordingGroup();
    if (group == nullptr)
    {
        return;
    }

    const bool textureHasAlpha = texture && texture->GetInfo().HasAlpha();
    // Under BLENDMODE_AUTO a colour alpha of 254 is enough to blend, while alpha 255 without a
    // texture goes to the opaque cache.
    const bool blended =
        (blendMode == BLENDMODE_AUTO && (colour.a != 255 || textureHasAlpha)) || blendMode == BLENDMODE_BLEND;
    Simple2DDrawCache& cache = blended ? group->drawCache : group->opaqueCache;
    const bool cacheRoom = HasRoom(cache, group->max_draw_cache);
    DEBUG_ASSERT(noq < max_quad_caches);
    // Both limits are tested before either counter moves, so a refused quad leaves no record
    // without its data.
    if (!cacheRoom || !(noq < max_quad_caches))
    {
        return;
    }

    DrawCacheItem& item = cache.items[cache.count++];
    QuadCache& quad = quadCaches[noq++];
    item.texture = texture;
    // Read after the slot was taken, so this record is already counted. A key equal to the group's
    // final count lands exactly on nearZ in OrderToDepth; smaller keys lie nearer to farZ.
    item.order = u32(group->GetCacheCount());
    if (orderOffset != -1)
    {
        // The addition is modulo 2^32, so a negative offset other than -1 moves the key back: key
        // 5 with offset -2 becomes 3.
        item.order += u32(orderOffset);
    }
    item.depthFunc = depthFunc;
    item.srcBlend = srcBlend;
    item.dstBlend = dstBlend;
    item.drawType = DRAWTYPE_QUAD;
    item.alphaBlend = blended;
    // The record points into the quad pool, which must stay unchanged until the group has been
    // flushed.
    item.quadData = &quad;

    quad.alpha = colour.a;
    quad.red = colour.r;
    quad.green = colour.g;
    quad.blue = colour.b;
    quad.rotation = rotation;
    quad.position = position;
    quad.size = size;
    // Stored as given; PrepareQuad applies the half-texel inset to its own copy at flush time.
    quad.uLeft = uLeft;
    quad.uRight = uRight;
    quad.vTop = vTop;
    quad.vBottom = vBottom;
    quad.callback = callback;

    // A texture with an opaque-region mesh draws its mesh clipped to the quad: the translucent triangles
    // from the blended cache and, for an opaque colour, the opaque ones from a twin in the opaque cache.
    if (callback == nullptr && texture && texture->HasClipMesh())
    {
        item.drawType = DRAWTYPE_UVCACHED;
        // A quad that is not blended already sits in the opaque cache and needs no twin.
        if (colour.a == 255 && blended && texture->m_clipValue < texture->m_clipIndices.size())
        {
            DrawCacheItem* twin = AppendItem(*group, group->opaqueCache);
            if (twin != nullptr)
            {
                twin->texture = texture;
                // The shared key gives both halves the same depth, and MergedSequence returns the
                // opaque one first on a tie.
                twin->order = item.order;
                twin->depthFunc = depthFunc;
                twin->srcBlend = srcBlend;
                twin->dstBlend = dstBlend;
                twin->drawType = DRAWTYPE_UVCACHED;
                twin->alphaBlend = false;
                // Both records share one pool entry, so a twin uses up a cache slot but no second
                // quad.
                twin->quadData = &quad;
            }
        }
    }
}

// Only the vertex pointer is kept, not the vertices: the caller's array must stay alive and
// unchanged until the flush has drawn it. Null means that the cache or the triangle pool was full
// and nothing was recorded.
DrawCacheItem* Simple2DSystem::AppendTriItem(DrawGroup& group, Simple2DDrawCache& cache,
                                             const SmartPtr<Texture2D>& texture, bool alphaBlend,
                                             const ITextureAtlasRecord* record,
                                             const QUADCUSTOMVERTEX* vertices, int count, int primitiveType)
{
    const bool cacheRoom = HasRoom(cache, group.max_draw_cache);
    DEBUG_ASSERT(notri < max_tri_caches);
    if (!cacheRoom || !(notri < max_tri_caches))
    {
        return nullptr;
    }

    DrawCacheItem& item = cache.items[cache.count++];
    TriCache& tri = triCaches[notri++];
    item.texture = texture;
    item.order = u32(group.GetCacheCount());
    // -1 keeps the depth function and blend factors that the display had when the pass began.
    item.depthFunc = -1;
    item.srcBlend = -1;
    item.dstBlend = -1;
    item.drawType = DRAWTYPE_PRIMITIVES;
    item.alphaBlend = alphaBlend;
    item.quadData = &tri;

    tri.atlasRecord = record;
    // Captured now, because the stack's top may change before the flush. An identity matrix also
    // lets a triangle list take the copied path, which joins batches.
    tri.world = MatrixStack::GetInstance().GetTopMatrix(MatrixStack::STACK_WORLD);
    tri.vertices = vertices;
    tri.vertexCount = count;
    tri.primitiveType = primitiveType;
    return &item;
}

void Simple2DSystem::DrawPrimitives(const SmartPtr<Texture2D>& texture, const QUADCUSTOMVERTEX* vertices,
                                    int count, int primitiveType, int blendMode)
{
    // A negative count describes no vertices either.
    if (vertices == nullptr || count <= 0)
    {
        return;
    }
    DrawGroup* group = RecordingGroup();
    if (group == nullptr)
    {
        return;
    }
    // BLENDMODE_AUTO looks only at the texture, not at the alpha of the vertex colours:
    // translucent vertices without an alpha texture need BLENDMODE_BLEND.
    const bool blended = (blendMode == BLENDMODE_AUTO && texture && texture->GetInfo().HasAlpha()) ||
                         blendMode == BLENDMODE_BLEND;
    AppendTriItem(*group, blended ? group->drawCache : group->opaqueCache, texture, blended, nullptr,
                  vertices, count, primitiveType);
}

void Simple2DSystem::DrawAtlasPrimitives(const ITextureAtlasRecord* record, const QUADCUSTOMVERTEX* vertices,
                                         int count, int primitiveType, int blendMode)
{
    if (record == nullptr || vertices == nullptr || count <= 0)
    {
        return;
    }
    DrawGroup* group = RecordingGroup();
    if (group == nullptr)
    {
        return;
    }
    // Atlas batches go to the blended cache even with BLENDMODE_OPAQUE, which only turns the blend
    // flag off. The texture stays empty because PrimitiveTexture asks the record for its page at
    // draw time, so the record must outlive the flush.
    AppendTriItem(*group, group->drawCache, SmartPtr<Texture2D>(), blendMode != BLENDMODE_OPAQUE, record,
                  vertices, count, primitiveType);
}
} // namespace Vellum
