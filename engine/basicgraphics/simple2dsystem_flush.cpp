// The batched 2D renderer's flush: one draw group's records become OpenGL ES draws in order, with the depth
// of their order keys, the half-texel inset of quads, and render state changed only where it differs.
#include "engine/display/gles2shadermanager.h"
#include "engine/texture/itextureatlasrecord.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/basicgraphics/gles2/simple2dsystem_flushstate.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "engine/texture/texture2d.h"
#include "engine/basicgraphics/quadcustomvertex.h"


#include <cmath>
#include <cstddef>
#include <cstring>

namespace Vellum
{
// The records of one cache, oldest first.
struct Simple2DSystem::ForwardSequence
{
    DrawCacheItem* next;
    DrawCacheItem* end;
    bool opaque;

    bool IsEmpty() const { return next == end; }
    DrawCacheItem* Next(bool& inOpaqueCache)
    {
        inOpaqueCache = opaque;
        return next != end ? next++ : nullptr;
    }
};

// The records of one cache, newest first.
struct Simple2DSystem::BackwardSequence
{
    DrawCacheItem* first;
    DrawCacheItem* last; // one past the next item to return
    bool opaque;

    bool IsEmpty() const { return first == last; }
    DrawCacheItem* Next(bool& inOpaqueCache)
    {
        inOpaqueCache = opaque;
        return last != first ? --last : nullptr;
    }
};

// Both caches of a group by ascending order key; on equal keys the opaque record first. Each cache keeps its
// own recording order.
struct Simple2DSystem::MergedSequence
{
    DrawCacheItem* opaqueNext;
    DrawCacheItem* opaqueEnd;
    DrawCacheItem* drawNext;
    DrawCacheItem* drawEnd;

    bool IsEmpty() const { return opaqueNext == opaqueEnd && drawNext == drawEnd; }
    DrawCacheItem* Next(bool& inOpaqueCache)
    {
        if (opaqueNext != opaqueEnd && (drawNext == drawEnd || drawNext->order >= opaqueNext->order))
        {
            inOpaqueCache = true;
            return opaqueNext++;
        }
        inOpaqueCache = false;
        return drawNext != drawEnd ? drawNext++ : nullptr;
    }
};

namespace
{
// Moves a texture-coordinate pair half a texel towards its middle (mirrored pairs too).
void InsetPair(float& first, float& second, float halfTexel)
{
    if (second > first)
    {
        first += halfTexel;
        second -= halfTexel;
    }
    else
    {
        first -= halfTexel;
        second += halfTexel;
    }
}

// The 16-bit angle of -degrees, as the quad corners use it: degrees x 182, truncated. A value that is not
// finite or does not fit an int wraps into a turn first instead of overflowing.
u16 QuadAngle(float rotation)
{
    const double units = -double(rotation) * 182.0;
    if (std::isfinite(units) && std::fabs(units) < 2147483647.0)
    {
        return u16(int(units));
    }
    return std::isfinite(units) ? u16(s64(std::fmod(units, 65536.0))) : u16(0);
}

} // namespace

void Simple2DSystem::ComputeQuadVertices(const QuadCache& quad, float depth, Simple2DVertex vertices[4])
{
    const float hx = quad.size.x * 0.5f;
    const float hy = quad.size.y * 0.5f;
    const u16 angle = QuadAngle(quad.rotation);
    const float s = SinIdx(angle);
    const float c = CosIdx(angle);
    const float px[4] = {-hx, -hx, hx, hx};
    const float py[4] = {hy, -hy, hy, -hy};
    const float u[4] = {quad.uLeft, quad.uLeft, quad.uRight, quad.uRight};
    const float v[4] = {quad.vTop, quad.vBottom, quad.vTop, quad.vBottom};
    for (int i = 0; i < 4; ++i)
    {
        vertices[i].x = quad.position.x + px[i] * c + py[i] * s;
        vertices[i].y = quad.position.y - px[i] * s + py[i] * c;
        vertices[i].z = depth;
        vertices[i].u = u[i];
        vertices[i].v = v[i];
    }
}


void Simple2DSystem::GetDepthPlanes(const Matrix44& projection, const Matrix44& view, const DepthRange& range,
                                    float& nearZ, float& farZ)
{
    // The cofactor inverse; a singular transform gives non-finite planes, as it draws nothing sensible
    // anyway.
    const Matrix44 inverse = (projection * view).Inverse();
    const float z0 = inverse.Transform(Vector4(0.0f, 0.0f, 0.0f, 1.0f)).z;
    const float z1 = inverse.Transform(Vector4(0.0f, 0.0f, 1.0f, 1.0f)).z;
    nearZ = (z1 - z0) * range.nearRange + z0;
    farZ = (z1 - z0) * range.farRange + z0;
}

float Simple2DSystem::OrderToDepth(u32 order, u32 recordCount, float nearZ, float farZ)
{
    return (1.0f - float(order) / float(recordCount)) * (farZ - nearZ) + nearZ;
}

void Simple2DSystem::FlushGroup(DrawGroup& group, bool opaqueFirst, const DepthRange* depthRange)
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.SetTopMatrix(group.transform, MatrixStack::STACK_PROJECTION);
    stacks.SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_VIEW);
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Apply(false);

    FlushState state(stats);
    if (opaqueFirst)
    {
        if (!group.opaqueCache.IsEmpty())
        {
            FlushCache(group, BackwardSequence{group.opaqueCache.Begin(), group.opaqueCache.End(), true},
                       state, depthRange);
        }
        if (!group.drawCache.IsEmpty())
        {
            FlushCache(group, ForwardSequence{group.drawCache.Begin(), group.drawCache.End(), false}, state,
                       depthRange);
        }
    }
    else
    {
        FlushCache(group,
                   MergedSequence{group.opaqueCache.Begin(), group.opaqueCache.End(), group.drawCache.Begin(),
                                  group.drawCache.End()},
                   state, depthRange);
    }
}

// The depth planes of a pass and the record count that spreads the order keys between them.
struct Simple2DSystem::PassDepth
{
    float nearZ = 0.0f;
    float farZ = 0.0f;
    u32 recordCount = 0;
    bool recorded = false; // kRecordedDepth: the records keep their own

    float Of(u32 order) const { return recorded ? 0.0f : OrderToDepth(order, recordCount, nearZ, farZ); }
};

// The display's depth function and blend during a pass. A record may ask for its own (-1 keeps the pass's
// default: the display's setting when the pass began); every change flushes the batch first, and the pass
// ends on the defaults.
struct Simple2DSystem::PassRenderState
{
    PassRenderState()
        : display(DisplayManager::GetInstance()), defaultDepthFunc(display->GetDepthFunc()),
          defaultSrcBlend(display->GetSrcBlend()), defaultDestBlend(display->GetDestBlend()),
          depthFunc(defaultDepthFunc), srcBlend(defaultSrcBlend), destBlend(defaultDestBlend)
    {
    }

    void Apply(const DrawCacheItem& item, FlushState& state)
    {
        const s32 itemDepthFunc = item.depthFunc >= 0 ? item.depthFunc : defaultDepthFunc;
        if (itemDepthFunc != depthFunc)
        {
            state.FlushBatch();
            display->SetDepthFunc(itemDepthFunc);
            depthFunc = itemDepthFunc;
        }
        const s32 itemSrcBlend = item.srcBlend >= 0 ? item.srcBlend : defaultSrcBlend;
        const s32 itemDestBlend = item.dstBlend >= 0 ? item.dstBlend : defaultDestBlend;
        if (itemSrcBlend != srcBlend || itemDestBlend != destBlend)
        {
            state.FlushBatch();
            display->SetSrcDestBlend(itemSrcBlend, itemDestBlend);
            srcBlend = itemSrcBlend;
            destBlend = itemDestBlend;
        }
    }

    // Whether the blend factors in force give a fragment of alpha 1 its own colour and alpha, whatever the
    // target holds (the equation is always addition): source factor one or source alpha, target factor zero
    // or one minus source alpha.
    bool KeepsOpaqueFragments() const
    {
        return (srcBlend == BLEND_ONE || srcBlend == BLEND_SRCALPHA) &&
               (destBlend == BLEND_ZERO || destBlend == BLEND_INVSRCALPHA);
    }

    // After the pass's last batch was flushed.
    void Restore()
    {
        if (depthFunc != defaultDepthFunc)
        {
            display->SetDepthFunc(defaultDepthFunc);
        }
        if (srcBlend != defaultSrcBlend || destBlend != defaultDestBlend)
        {
            display->SetSrcDestBlend(defaultSrcBlend, defaultDestBlend);
        }
    }

    DisplayManager* display;
    const s32 defaultDepthFunc;
    const s32 defaultSrcBlend;
    const s32 defaultDestBlend;
    s32 depthFunc;
    s32 srcBlend;
    s32 destBlend;
};

template <typename Sequence>
void Simple2DSystem::FlushCache(DrawGroup& group, Sequence items, FlushState& state, const DepthRange* range)
{
    const DepthRange& depthRange = range != nullptr ? *range : kFullDepthRange;
    DEBUG_ASSERT(depthRange.nearRange >= 0.0f && depthRange.farRange <= 1.0f &&
                 depthRange.nearRange <= depthRange.farRange);
    if (items.IsEmpty())
    {
        return;
    }
    PassRenderState renderState;
    const PassDepth depth = BeginPass(group, depthRange, state);
    // First the four vertices of every quad of the pass, in drawing order, handed to GL in one piece; then
    // the draws, which name runs of them.
    const int quadCount = UploadQuads(items, depth, state);
    DrawItems(items, depth, quadCount, renderState, state);
    state.FlushBatch();
    renderState.Restore();
}

Simple2DSystem::PassDepth Simple2DSystem::BeginPass(const DrawGroup& group, const DepthRange& depthRange,
                                                    FlushState& state)
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Apply(false);
    state.BeginPass();
    PassDepth depth;
    GetDepthPlanes(stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION),
                   stacks.GetTopMatrix(MatrixStack::STACK_VIEW), depthRange, depth.nearZ, depth.farZ);
    depth.recordCount = u32(group.GetCacheCount());
    depth.recorded = &depthRange == &kRecordedDepth;
    return depth;
}

template <typename Sequence>
int Simple2DSystem::UploadQuads(Sequence quads, const PassDepth& depth, FlushState& state)
{
    state.listsCopied =
        state.QuadsCarryColour() && listVertices != nullptr &&
        MatrixStack::GetInstance().GetTopMatrix(MatrixStack::STACK_TEXTURE) == Matrix44::Identity;
    int quadCount = 0;
    int listVertexCount = 0;
    int listIndexCount = 0;
    bool inOpaqueCache = false;
    for (DrawCacheItem* next = quads.Next(inOpaqueCache); next != nullptr; next = quads.Next(inOpaqueCache))
    {
        if (next->quadData == nullptr)
        {
            continue;
        }
        if (next->drawType == DRAWTYPE_QUAD && quadCount < max_quad_caches)
        {
            PrepareQuad(*next, depth.Of(next->order), state, &quadVertices[size_t(quadCount) * 4]);
            ++quadCount;
        }
        else if (IsCopiedList(*next, listIndexCount, state.listsCopied))
        {
            const TriCache& tri = *next->GetTri();
            listVertexCount +=
                CopyTriangleListVertices(tri, depth.Of(next->order), listVertices + listVertexCount,
                                         u16(listVertexCount), listIndices + listIndexCount);
            listIndexCount += tri.vertexCount;
        }
    }
    state.listVertexCount = listVertexCount;
    state.UploadQuads(quadVertices, quadCount, listVertices, listVertexCount, listIndices, listIndexCount);
    return quadCount;
}

int CopyTriangleListVertices(const TriCache& tri, float depth, Simple2DBatchVertex* out, u16 base,
                             u16* indices)
{
    // The world matrix is the identity: the depth translation alone, added here as the vertex program would
    // add it. The two triangles of a quad share two corners, which lie within the last three kept whether
    // the quad is cut as a strip or as a fan: a list of quads hands GL four vertices a quad instead of six,
    // and draws the same triangles from the same values.
    //
    // The recorded vertices are rarely still in the cache by the flush: asking for all their lines first
    // lets the misses overlap instead of each one waiting in turn.
    const char* const first = reinterpret_cast<const char*>(tri.vertices);
    const char* const last = reinterpret_cast<const char*>(tri.vertices + tri.vertexCount);
    for (const char* line = first; line < last; line += 64)
    {
        __builtin_prefetch(line);
    }
    int kept = 0;
    for (int i = 0; i < tri.vertexCount; ++i)
    {
        const QUADCUSTOMVERTEX& in = tri.vertices[i];
        const Simple2DBatchVertex vertex{in.x, in.y, in.z + depth, in.u, in.v, in.r, in.g, in.b, in.a};
        int found = -1;
        for (int back = 1; back <= 3 && back <= kept; ++back)
        {
            if (std::memcmp(&out[kept - back], &vertex, sizeof(vertex)) == 0)
            {
                found = kept - back;
                break;
            }
        }
        if (found < 0)
        {
            out[kept] = vertex;
            found = kept++;
        }
        indices[i] = u16(base + found);
    }
    return kept;
}

bool Simple2DSystem::IsCopiedList(const DrawCacheItem& item, int listCursor, bool listsCopied) const
{
    if (!listsCopied || item.drawType != DRAWTYPE_PRIMITIVES)
    {
        return false;
    }
    const TriCache& tri = *item.GetTri();
    return tri.primitiveType == PRIMITIVE_TRIANGLES && tri.vertexCount > 0 && tri.vertices != nullptr &&
           tri.vertexCount <= kSimple2DListVertices - listCursor && tri.world == Matrix44::Identity;
}

template <typename Sequence>
void Simple2DSystem::DrawItems(Sequence items, const PassDepth& depth, int quadCount,
                               PassRenderState& renderState, FlushState& state)
{
    int quadSlot = 0;
    int listCursor = 0;
    bool inOpaqueCache = false;
    for (DrawCacheItem* next = items.Next(inOpaqueCache); next != nullptr; next = items.Next(inOpaqueCache))
    {
        DrawCacheItem& dc = *next;
        if (dc.quadData == nullptr)
        {
            DEBUG_ASSERT_MSG(dc.quadData != NULL, "This should never happen!");
            continue;
        }
        const bool typeChanged = state.lastDrawType != dc.drawType;
        renderState.Apply(dc, state);
        switch (dc.drawType)
        {
        case DRAWTYPE_QUAD:
            if (quadSlot < quadCount)
            {
                DrawQuadVertices(dc, quadSlot++, typeChanged, renderState.KeepsOpaqueFragments(), state);
            }
            break;
        case DRAWTYPE_UVCACHED:
            DrawUVCachedItem(dc, depth.Of(dc.order), inOpaqueCache, state);
            break;
        case DRAWTYPE_PRIMITIVES:
            // The same choice as the upload made, record by record.
            if (IsCopiedList(dc, listCursor, state.listsCopied))
            {
                DrawListVertices(dc, listCursor, state);
                listCursor += dc.GetTri()->vertexCount;
            }
            else
            {
                DrawTriCache(dc, depth.Of(dc.order), state);
            }
            break;
        default:
            break;
        }
        state.lastDrawType = dc.drawType;
    }
}

void Simple2DSystem::PrepareQuad(DrawCacheItem& item, float depth, FlushState& state,
                                 Simple2DBatchVertex vertices[4])
{
    float halfU = 0.0f;
    float halfV = 0.0f;
    if (item.texture)
    {
        const u32 width = item.texture->GetInfo().GetWidth();
        const u32 height = item.texture->GetInfo().GetHeight();
        halfU = width != 0 ? 0.5f / float(width) : 0.0f;
        halfV = height != 0 ? 0.5f / float(height) : 0.0f;
    }
    // The inset works on a copy, so a record drawn twice (End without a new block) is not inset twice.
    QuadCache quad = *item.GetQuad();
    InsetPair(quad.uLeft, quad.uRight, halfU);
    InsetPair(quad.vTop, quad.vBottom, halfV);
    if (quad.callback != nullptr)
    {
        quad.callback(&quad, state.vertices);
    }
    else
    {
        ComputeQuadVertices(quad, depth, state.vertices);
    }
    for (int i = 0; i < 4; ++i)
    {
        const Simple2DVertex& corner = state.vertices[i];
        vertices[i] = {corner.x,        corner.y,          corner.z,         corner.u,         corner.v,
                       float(quad.red), float(quad.green), float(quad.blue), float(quad.alpha)};
    }
}

void Simple2DSystem::BindTexture(const SmartPtr<Texture2D>& texture, bool unsetArgument, FlushState& state)
{
    if (texture == boundTexture)
    {
        return;
    }
    state.FlushBatch();
    if (boundTexture)
    {
        boundTexture->Unset(unsetArgument ? 1u : 0u);
    }
    if (texture)
    {
        texture->Set();
        state.whiteBound = false;
        ++stats.textureSets;
    }
    boundTexture = texture;
}

bool Simple2DSystem::HasOpaqueFragments(const DrawCacheItem& item)
{
    // The quad programs multiply the sampled texel by the colour: alpha 255 gives 1.0 exactly, and so does
    // sampling a texture without alpha (or the white one).
    if (item.GetQuad()->alpha != 255)
    {
        return false;
    }
    return !item.texture ||
           (!item.texture->GetInfo().HasAlpha() && !item.texture->GetInfo().format.HasChannel(TextureChannelType::Alpha));
}

void Simple2DSystem::DrawQuadVertices(DrawCacheItem& item, int quadSlot, bool typeChanged,
                                      bool blendKeepsOpaque, FlushState& state)
{
    BindTexture(item.texture, false, state);
    if (!item.texture)
    {
        // The quad program samples a texture: a plain quad samples white, so it shows its colour.
        state.BindWhite();
    }
    if (typeChanged && !state.worldIdentity)
    {
        state.ResetWorld();
    }
    // An opaque quad whose fragments all have alpha 1 comes out the same, bit for bit, with blending on under
    // factors that keep such a fragment whole: after a blended quad it joins the blended run rather than
    // ending it (each change of blending ends a draw).
    const bool blendAnyway = state.alphaBlend == 1 && blendKeepsOpaque && HasOpaqueFragments(item);
    state.SetAlphaBlend(item.alphaBlend || blendAnyway);
    state.SetColour(item.GetQuad()->GetColour());
    state.UseProgram(state.QuadProgram(), !state.QuadsCarryColour());
    state.AddQuad(quadSlot);
}

SmartPtr<Texture2D> Simple2DSystem::PrimitiveTexture(const DrawCacheItem& item)
{
    const TriCache& tri = *item.GetTri();
    if (tri.atlasRecord != nullptr)
    {
        SmartPtr<Texture2D> page = tri.atlasRecord->GetTexture();
        if (page)
        {
            return page;
        }
    }
    return item.texture;
}

void Simple2DSystem::DrawListVertices(DrawCacheItem& item, int first, FlushState& state)
{
    // Drawn as a quad is: the quad program's vertex colour gives what the unlit program's vertex colour
    // times the white display colour gives, and a list without texture samples white.
    const SmartPtr<Texture2D> texture = PrimitiveTexture(item);
    BindTexture(texture, !texture, state);
    if (!texture)
    {
        state.BindWhite();
    }
    if (!state.worldIdentity)
    {
        state.ResetWorld();
    }
    state.SetAlphaBlend(item.alphaBlend);
    state.UseProgram(state.QuadProgram(), false);
    state.AddListIndices(first, item.GetTri()->vertexCount);
}

void Simple2DSystem::DrawTriCache(DrawCacheItem& item, float depth, FlushState& state)
{
    const TriCache& tri = *item.GetTri();
    const SmartPtr<Texture2D> texture = PrimitiveTexture(item);
    BindTexture(texture, !texture, state);

    if (tri.primitiveType < PRIMITIVE_LINES || tri.primitiveType > PRIMITIVE_TRIANGLE_FAN)
    {
        DEBUG_PANIC("Unknown primitive type");
        return;
    }

    state.FlushBatch();
    state.SetAlphaBlend(item.alphaBlend);
    state.SetColour(Colour(255, 255, 255, 255));
    // The depth is added to a copy, so a batch drawn twice does not move twice.
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.SetTopMatrix(tri.world * Translation(Vector3(0.0f, 0.0f, depth)), MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    state.uniformsDirty = true;
    state.worldIdentity = false;
    state.UseProgram(texture ? PROGRAM_UNLIT : PROGRAM_UNLIT_NOTEXTURE, true);

    GLES2Program* program = GLES2ShaderManager::GetInstance().GetCurrentProgram();
    if (program == nullptr)
    {
        return;
    }
    state.UseClientArrays();
    const char* base = reinterpret_cast<const char*>(tri.vertices);
    FlushState::SetClientAttribute(program->GetPositionAttrib(), 3, kQuadCustomVertexSize,
                                   base + offsetof(QUADCUSTOMVERTEX, x));
    FlushState::SetClientAttribute(program->GetUVAttrib(), 2, kQuadCustomVertexSize,
                                   base + offsetof(QUADCUSTOMVERTEX, u));
    FlushState::SetClientAttribute(program->GetVertexColourAttrib(), 4, kQuadCustomVertexSize,
                                   base + offsetof(QUADCUSTOMVERTEX, r));
    FlushState::DrawClientPrimitives(tri.primitiveType, tri.vertexCount);
    ++stats.drawCalls;
    if (tri.primitiveType == PRIMITIVE_TRIANGLES)
    {
        stats.triangles += u32(tri.vertexCount / 3);
    }
    else if (tri.primitiveType == PRIMITIVE_TRIANGLE_STRIP || tri.primitiveType == PRIMITIVE_TRIANGLE_FAN)
    {
        stats.triangles += tri.vertexCount > 2 ? u32(tri.vertexCount - 2) : 0u;
    }
}
} // namespace Vellum
