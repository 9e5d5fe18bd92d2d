// The anti-aliased discs the stroke effect stamps onto every edge pixel: one disc per group of eight
// coverage values, made on first use and kept while the radius stays the same.
#pragma once

#include "engine/font/edgepixellist.h"

#include <memory>

namespace Vellum
{
// Writes the (2n) x (2n) disc stamp of radius n - 1 for an edge of coverage c into texels: texel (i + n, j +
// n), i and j from -n to n - 1, with d = sqrt(i^2 + j^2) - c / 255: inside the disc (d < n - 1) 255 when
// d < 0.01, else trunc(255 x clamp(1 - (d / (n - 1))^n, 0, 1)); 0 outside it.
void GenerateDiscStamp(u8* texels, u32 n, u8 coverage);

// Each font owns one, guarded by the font's effect lock. 64 slots: slot k serves coverages 4k to 4k + 3 and
// holds the disc of (4k AND 0xF8), so slots 2m and 2m + 1 hold the same disc.
class DiscStampCache
{
public:
    static constexpr u32 kSlots = 64;

    DiscStampCache() = default;
    // SetRadius (radius).
    explicit DiscStampCache(u32 radius);
    DiscStampCache(const DiscStampCache&) = delete;
    DiscStampCache& operator=(const DiscStampCache&) = delete;

    // Prepares stamps of n = radius + 1: nothing changes when n is the current one; otherwise every slot is
    // emptied and the texel block grows (to capacity max(n, 4), capacity^2 x 256 bytes) when too small. A
    // block that cannot be allocated leaves the cache empty (n 0), so stamping does nothing.
    void SetRadius(u32 radius);
    // The stamp for an edge of this coverage ((2n) x (2n) texels), made on first use; null while empty.
    const u8* GetStamp(u8 coverage);
    // Places the edge's stamp with its top-left texel at (x - n, y - n), clipped to the image; each pixel
    // under it takes coverage max(its own, the texel's) and intensity 255.
    void StampEdge(const EdgePixel& edge, GlyphPixel* pixels, s32 width, s32 height);

    u32 GetN() const { return m_n; }
    u32 GetCapacity() const { return m_capacity; }
    // Whether slot index (0 to 63) holds a stamp.
    bool IsGenerated(u32 slot) const { return (m_generated[slot / 32] >> (slot % 32)) & 1u; }
    // The slot a coverage uses.
    static u32 SlotOf(u8 coverage) { return coverage >> 2; }

private:
    u32 m_generated[2] = {0, 0};
    std::unique_ptr<u8[]> m_texels; // slot k at k x 4n^2
    u32 m_n = 0;
    u32 m_capacity = 0;
};
} // namespace Vellum
