// The batched 2D renderer's life: the instance, its groups and record arrays, and the start-end blocks.
#include "engine/basicgraphics/simple2dsystem.h"

#include "engine/basicgraphics/gles2/simple2dsystem_flushstate.h"

#include "engine/containers/matrixbuilders.h"
#include "engine/debug/debugreport.h"
#include "engine/texture/texture2d.h"

namespace Vellum
{
// Owns the renderer's storage and drives its blocks. Init sizes everything once, Begin resets the
// counts, the recording calls fill the caches, and End hands each group that holds records to
// FlushGroup in index order. The quad and batch arrays are shared by all groups, while each group
// has its own two item caches. The default group sits last, at index max_global_trans - 1, and is
// set up apart from the caller's groups.
Simple2DSystem* Simple2DSystem::GetInstance()
{
    static Simple2DSystem s_instance;
    return &s_instance;
}

// The arrays are freed by Destroy, which the owner calls at shut-down; at exit only the texture reference
// the flush kept is dropped.
Simple2DSystem::~Simple2DSystem() = default;

Matrix44 Simple2DSystem::MakeDefaultGroupTransform()
{
    Matrix43 view;
    LookAtMatrix(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), &view);
    Matrix44 projection;
    // The planes -1 and 1000 lie 1001 apart, which is the divisor that z gets.
    OrthoW(160.0f, -160.0f, -240.0f, 240.0f, -1.0f, 1000.0f, 1.0f, &projection);
    return view.ToMatrix44() * projection;
}

void Simple2DSystem::Init(int groupCount, const int* capacities)
{
    // A second Init must not lose the first one's arrays.
    FreeArrays();

    inStartEndBlock = false;
    // The extra one is the default group: a groupCount of 0 gives 2 + 1 = 3 groups.
    max_global_trans = (groupCount > 0 ? groupCount : kDefaultCallerGroupCount) + 1;
    groups = new DrawGroup[max_global_trans];

    int sum = 0;
    for (int i = 0; i < max_global_trans - 1; ++i)
    {
        int capacity = capacities != nullptr ? capacities[i] : kDefaultGroupCapacity;
        DEBUG_ASSERT_MSG(capacity >= 0, "A draw group cannot hold a negative number of records.");
        capacity = capacity >= 0 ? capacity : 0;
        DrawGroup& group = groups[i];
        group.max_draw_cache = capacity;
        // Both caches get the full capacity, so a block may be all blended or all opaque.
        group.drawCache.items = new DrawCacheItem[capacity];
        group.opaqueCache.items = new DrawCacheItem[capacity];
        group.transform = Matrix44::Identity;
        sum += capacity;
    }

    // With no capacities given, two groups of 1000 plus the default group's 1000 make 3000 quad
    // records, and so 12000 quad vertices.
    max_quad_caches = sum + kDefaultGroupCapacity;
    max_tri_caches = sum + kDefaultGroupCapacity;
    quadCaches = new QuadCache[max_quad_caches];
    triCaches = new TriCache[max_tri_caches];
    quadVertices = new Simple2DBatchVertex[size_t(max_quad_caches) * 4];
    listVertices = new Simple2DBatchVertex[kSimple2DListVertices];
    listIndices = new u16[kSimple2DListVertices];

    static const Matrix44 s_defaultTransform = MakeDefaultGroupTransform();
    DrawGroup& defaultGroup = groups[max_global_trans - 1];
    defaultGroup.max_draw_cache = kDefaultGroupCapacity;
    defaultGroup.drawCache.items = new DrawCacheItem[kDefaultGroupCapacity];
    defaultGroup.opaqueCache.items = new DrawCacheItem[kDefaultGroupCapacity];
    defaultGroup.transform = s_defaultTransform;
    noq = 0;
    notri = 0;
}

void Simple2DSystem::FreeArrays()
{
    // Only the groups need a null check, because the loop reads through the pointer; delete[]
    // accepts null for the rest.
    if (groups != nullptr)
    {
        for (int i = 0; i < max_global_trans; ++i)
        {
            // The item arrays go before the groups, which hold the only pointers to them.
            delete[] groups[i].drawCache.items;
            delete[] groups[i].opaqueCache.items;
        }
    }
    delete[] groups;
    delete[] quadCaches;
    delete[] triCaches;
    delete[] quadVertices;
    delete[] listVertices;
    delete[] listIndices;
    // Nulled pointers and zero sizes make a repeated call harmless and let Begin, End and GetGroup
    // recognise the state without arrays.
    groups = nullptr;
    quadCaches = nullptr;
    triCaches = nullptr;
    quadVertices = nullptr;
    listVertices = nullptr;
    listIndices = nullptr;
    max_global_trans = 0;
    max_quad_caches = 0;
    max_tri_caches = 0;
    noq = 0;
    notri = 0;
}

void Simple2DSystem::Destroy()
{
    FreeArrays();
    boundTexture = nullptr;
}

void Simple2DSystem::Begin()
{
    DEBUG_ASSERT(!inStartEndBlock);
    inStartEndBlock = true;
    ++blockCount;
    if (groups != nullptr)
    {
        for (int i = 0; i < max_global_trans; ++i)
        {
            // Only the count is reset; old items keep their texture references until they are
            // overwritten or freed.
            groups[i].drawCache.count = 0;
            groups[i].opaqueCache.count = 0;
            // The default group keeps its transform, including one stored by SetGlobalTransform,
            // until the next Init.
            if (i != max_global_trans - 1)
            {
                groups[i].transform = Matrix44::Identity;
            }
        }
    }
    noq = 0;
    notri = 0;
}

void Simple2DSystem::End(bool opaqueFirst, const DepthRange* depthRange)
{
    DEBUG_ASSERT(inStartEndBlock);
    inStartEndBlock = false;
    // Forget, without unsetting, what the previous End left bound: the first item sets its texture anew.
    boundTexture = nullptr;
    // Cleared even when no group holds records, so the figures cover this End alone.
    stats = Simple2DFlushStats();

    if (groups != nullptr)
    {
        for (int i = 0; i < max_global_trans; ++i)
        {
            DrawGroup& group = groups[i];
            if (!group.drawCache.IsEmpty() || !group.opaqueCache.IsEmpty())
            {
                FlushGroup(group, opaqueFirst, depthRange);
            }
        }
    }

    if (boundTexture)
    {
        // The reference itself stays after the unset, so GetBoundTexture still answers until the
        // next End or Destroy.
        boundTexture->Unset(1);
    }
}

void Simple2DSystem::SetGlobalTransform(int index, const Matrix44& m)
{
    // The default group's index is accepted too; before Init every index fails.
    const bool validGroup = groups != nullptr && index >= 0 && index < max_global_trans;
    DEBUG_ASSERT(validGroup);
    if (validGroup)
    {
        groups[index].transform = m;
    }
}

const Simple2DSystem::DrawGroup* Simple2DSystem::GetGroup(int index) const
{
    if (groups == nullptr || index < 0 || index >= max_global_trans)
    {
        return nullptr;
    }
    return &groups[index];
}
} // namespace Vellum
