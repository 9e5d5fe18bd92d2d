// The stroke effect's disc stamps.
#include "engine/font/discstampcache.h"

#include <cmath>
#include <new>

namespace Vellum
{
namespace
{
// Makes soft discs on demand and lays them over glyph images, keeping the larger coverage at each
// pixel. SetRadius fixes the disc size, GetStamp fills a slot of one shared texel block when it is
// first asked for, and StampEdge applies that slot. The generated bits alone say whether a slot is
// usable; they are cleared whenever n changes, because slot positions depend on n.
float IntegerPower(float x, u32 n)
{
    float result = 1.0f;
    for (u32 i = 0; i < n; ++i)
    {
        result *= x;
    }
    return result;
}
} // namespace

void GenerateDiscStamp(u8* texels, u32 n, u8 coverage)
{
    const s32 size = s32(n);
    const float inner = float(size - 1);
    for (s32 i = -size; i < size; ++i)
    {
        for (s32 j = -size; j < size; ++j)
        {
            // Coverage pulls the distance in by up to one pixel, widening the disc. With n = 4 and
            // coverage 255, texel offset (3, 0) has d = 2 and gets 1 - (2/3)^4, stored as 204.
            const float d = std::sqrt(float(i * i + j * j)) - float(coverage) / 255.0f;
            u8 value = 0;
            if (d < inner)
            {
                float v = 1.0f - IntegerPower(d / inner, n);
                v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
                value = d < 0.01f ? u8(255) : u8(255.0f * v);
            }
            texels[size_t(i + size) * 2 * n + size_t(j + size)] = value;
        }
    }
}

DiscStampCache::DiscStampCache(u32 radius)
{
    SetRadius(radius);
}

void DiscStampCache::SetRadius(u32 radius)
{
    const u32 n = radius + 1;
    if (n == m_n)
    {
        return;
    }
    if (m_capacity < n)
    {
        // Frees the old block first, so the two never take up memory together.
        m_texels.reset();
        m_capacity = 0;
        const u32 capacity = n > 4 ? n : 4;
        m_texels.reset(new (std::nothrow) u8[size_t(capacity) * capacity * 256]);
        if (m_texels)
        {
            m_capacity = capacity;
        }
    }
    m_generated[0] = 0;
    m_generated[1] = 0;
    m_n = m_texels ? n : 0;
}

const u8* DiscStampCache::GetStamp(u8 coverage)
{
    if (m_n == 0)
    {
        return nullptr;
    }
    const u32 slot = SlotOf(coverage);
    u8* stamp = m_texels.get() + size_t(slot) * 4 * m_n * m_n;
    if (!IsGenerated(slot))
    {
        m_generated[slot / 32] |= 1u << (slot % 32);
        // Coverage 141 uses slot 35 and the disc for 136, so the result does not depend on which
        // coverage of the group came first.
        GenerateDiscStamp(stamp, m_n, u8(coverage & 0xF8));
    }
    return stamp;
}

void DiscStampCache::StampEdge(const EdgePixel& edge, GlyphPixel* pixels, s32 width, s32 height)
{
    const u8* stamp = GetStamp(CoverageOf(edge.pixel));
    if (stamp == nullptr)
    {
        return;
    }
    const s32 side = s32(2 * m_n);
    // Puts texel (n, n), the disc's centre, on the edge pixel.
    const s32 left = s32(edge.x) - s32(m_n);
    const s32 top = s32(edge.y) - s32(m_n);
    for (s32 i = 0; i < side; ++i)
    {
        const s32 y = top + i;
        if (y < 0 || y >= height)
        {
            continue;
        }
        for (s32 j = 0; j < side; ++j)
        {
            const s32 x = left + j;
            if (x < 0 || x >= width)
            {
                continue;
            }
            GlyphPixel& pixel = pixels[size_t(y) * width + x];
            const u8 texel = stamp[size_t(i) * side + j];
            // Taking the larger value keeps overlapping discs from erasing each other, in whatever
            // order the edges come.
            const u32 coverage = texel > CoverageOf(pixel) ? texel : CoverageOf(pixel);
            pixel = WhitePixel(coverage);
        }
    }
}
} // namespace Vellum
