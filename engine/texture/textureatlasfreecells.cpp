// The free leaves of an atlas page in search order, and the scan that finds the first that takes a cell.
#include "engine/texture/textureatlasfreecells.h"

#include "engine/texture/textureatlasrec.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vellum
{
namespace
{
u32 PackSize(s32 width, s32 height)
{
    return u32(width) | (u32(height) << 16);
}

// Whether a leaf of packed size leaf takes a cell of packed size wanted.
bool Takes(u32 leaf, u32 wanted)
{
    return (leaf & 0xFFFFu) >= (wanted & 0xFFFFu) && (leaf >> 16) >= (wanted >> 16);
}

#if defined(__SSE2__)
// One bit per leaf of the four at sizes: set where the leaf takes the request (both lanes of the request
// minus the leaf, saturated, are zero).
inline int TakesMask(const u32* sizes, __m128i request)
{
    const __m128i leaves = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sizes));
    const __m128i shortfall = _mm_subs_epu16(request, leaves);
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(shortfall, _mm_setzero_si128())));
}
#endif
} // namespace

void TextureAtlasFreeCells::Collect(const TextureAtlasRec* node, std::vector<u32>& sizes,
                                    std::vector<TextureAtlasRec*>& leaves)
{
    // Depth first without recursion: a tree read from a file may be as deep as it has records.
    m_pending.clear();
    m_pending.push_back(node);
    while (!m_pending.empty())
    {
        const TextureAtlasRec* record = m_pending.back();
        m_pending.pop_back();
        if (record == nullptr)
        {
            continue;
        }
        if (!record->IsLeaf())
        {
            m_pending.push_back(record->GetSecondChild());
            m_pending.push_back(record->GetFirstChild());
            continue;
        }
        const s32 width = record->GetCell().Width();
        const s32 height = record->GetCell().Height();
        // A leaf without area takes no cell, and an occupied one none ever again.
        if (!record->IsOccupied() && width > 0 && height > 0)
        {
            sizes.push_back(PackSize(width, height));
            leaves.push_back(const_cast<TextureAtlasRec*>(record));
        }
    }
}

void TextureAtlasFreeCells::Rebuild(const TextureAtlasRec* root, u32 recordCount)
{
    m_sizes.clear();
    m_leaves.clear();
    Collect(root, m_sizes, m_leaves);
    TightenBounds();
    m_recordCount = recordCount;
    m_known = true;
}

void TextureAtlasFreeCells::TightenBounds()
{
    m_maxWidth = 0;
    m_maxHeight = 0;
    m_maxArea = 0;
    for (const u32 size : m_sizes)
    {
        const s32 width = s32(size & 0xFFFFu);
        const s32 height = s32(size >> 16);
        m_maxWidth = std::max(m_maxWidth, width);
        m_maxHeight = std::max(m_maxHeight, height);
        m_maxArea = std::max(m_maxArea, u32(width) * u32(height));
    }
    m_boundsExact = true;
}

int TextureAtlasFreeCells::Find(s32 width, s32 height)
{
    if (width > m_maxWidth || height > m_maxHeight || u32(width) * u32(height) > m_maxArea)
    {
        return -1;
    }
    const u32 wanted = PackSize(width, height);
    const u32* sizes = m_sizes.data();
    const size_t count = m_sizes.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i request = _mm_set1_epi32(int(wanted));
    for (; i + 16 <= count; i += 16)
    {
        const int mask = TakesMask(sizes + i, request) | (TakesMask(sizes + i + 4, request) << 4) |
                         (TakesMask(sizes + i + 8, request) << 8) | (TakesMask(sizes + i + 12, request) << 12);
        if (mask != 0)
        {
            return int(i) + __builtin_ctz(unsigned(mask));
        }
    }
    for (; i + 4 <= count; i += 4)
    {
        const int mask = TakesMask(sizes + i, request);
        if (mask != 0)
        {
            return int(i) + __builtin_ctz(unsigned(mask));
        }
    }
#endif
    for (; i < count; ++i)
    {
        if (Takes(sizes[i], wanted))
        {
            return int(i);
        }
    }
    // Until the next placement, a search that finds nothing is answered by the bounds wherever they can.
    if (!m_boundsExact)
    {
        TightenBounds();
    }
    return -1;
}

void TextureAtlasFreeCells::Replace(int position, const TextureAtlasRec* taken, u32 recordCount)
{
    // A placement splits a leaf at most twice (its cell's column or strip, then the cell), so it leaves at
    // most two free leaves behind.
    m_newSizes.clear();
    m_newLeaves.clear();
    Collect(taken, m_newSizes, m_newLeaves);
    const auto at = std::ptrdiff_t(position);
    if (m_newSizes.empty())
    {
        m_sizes.erase(m_sizes.begin() + at);
        m_leaves.erase(m_leaves.begin() + at);
    }
    else
    {
        m_sizes[size_t(position)] = m_newSizes[0];
        m_leaves[size_t(position)] = m_newLeaves[0];
        m_sizes.insert(m_sizes.begin() + at + 1, m_newSizes.begin() + 1, m_newSizes.end());
        m_leaves.insert(m_leaves.begin() + at + 1, m_newLeaves.begin() + 1, m_newLeaves.end());
    }
    m_recordCount = recordCount;
    m_boundsExact = false;
}
} // namespace Vellum
