// A TrueType font: the glyph effects (stroke, soft shadow, inner glow, bevel) on the working image, with
// the font's stamp, edge and blur tables.
#include "engine/containers/vector3.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/threading/scopedcriticalsection.h"

#include <cmath>
#include <vector>

namespace Vellum
{
namespace
{
// Starting at 10000000 leaves a pixel that no edge reaches far beyond any practical bevel width,
// so the second pass of ApplyBevel makes it transparent.
struct BevelTexel
{
    Vector2 direction{0.0f, 0.0f};
    float distance = 10000000.0f;
};

float Clamp(float value, float lo, float hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}
} // namespace

// The edges are all gathered before the first stamp because the stamps change the same image the
// edges are found in. One lock spans both steps, since the edge list and the stamp radius are
// shared by every call on this font.
void FontCacheObjectTTF::ApplyStroke(GlyphPixel* pixels, s32 width, s32 height, s32 radius)
{
    // A negative radius must stop here: the cast to u32 below would turn -1 into 4294967295.
    if (radius < 0)
    {
        return;
    }
    ScopedCriticalSection effects(m_effectLock);
    m_edgePixels.FindEdges(pixels, width, height);
    m_discStamps.SetRadius(u32(radius));
    for (const EdgePixel& edge : m_edgePixels)
    {
        m_discStamps.StampEdge(edge, pixels, width, height);
    }
}

const std::vector<float>& FontCacheObjectTTF::GetBlurTable(s32 radius)
{
    // Entries of a std::map stay put when others are added, so the returned reference remains good
    // while tables for further radii are built.
    std::map<s32, std::vector<float>>::iterator found = m_blurKernels.find(radius);
    if (found == m_blurKernels.end())
    {
        found = m_blurKernels.emplace(radius, MakeBlurTable(radius)).first;
    }
    return found->second;
}

void FontCacheObjectTTF::ApplySoftShadow(GlyphPixel* pixels, s32 width, s32 height, s32 radius)
{
    // A radius of 0 has no blur to make: the coverage stays as it is.
    if (radius < 1)
    {
        return;
    }
    BlurCoverageWithTable(pixels, width, height, radius, GetBlurTable(radius));
}

void FontCacheObjectTTF::ApplyInnerGlow(GlyphPixel* pixels, s32 width, s32 height, s32 radius)
{
    if (radius < 1 || width < 1 || height < 1)
    {
        return;
    }
    // The inversion and blur work in place, so the original coverage is saved first. Blurring the
    // inverted image spreads the outside inwards across the outline, and multiplying by the copy
    // confines that spill to the glyph's own shape.
    const std::vector<GlyphPixel> copy(pixels, pixels + size_t(width) * height);
    InvertCoverage(pixels, width, height);
    ApplySoftShadow(pixels, width, height, radius);
    MultiplyCoverage(copy.data(), pixels, width, height);
}

void FontCacheObjectTTF::ApplyBevel(GlyphPixel* pixels, s32 width, s32 height, const GlyphEffect& bevel)
{
    if (width < 1 || height < 1)
    {
        return;
    }
    const float s = bevel.size;
    const size_t count = size_t(width) * height;
    // Written as a negated test so that a NaN size takes this branch too.
    if (!(s > 0.0f))
    {
        // Every pixel lies at or beyond a width that is not positive.
        for (size_t i = 0; i < count; ++i)
        {
            pixels[i] = WhitePixel(0);
        }
        return;
    }
    const float depth = bevel.BevelDepth();
    const float azimuth = bevel.BevelAzimuth();
    const float zenith = bevel.BevelZenith();

    std::vector<BevelTexel> texels(count);
    {
        // Only the shared edge list needs the lock. The second pass reads the local texels and
        // runs after it is released.
        ScopedCriticalSection effects(m_effectLock);
        m_edgePixels.FindEdges(pixels, width, height);
        for (const EdgePixel& edge : m_edgePixels)
        {
            // The edge's own coverage, 0 to 1, is added to the distances measured from it, so an
            // edge pixel of coverage 51 puts its neighbours 0.2 further away than their geometric
            // distance.
            const float c = float(CoverageOf(edge.pixel)) / 255.0f;
            const float ex = float(edge.x);
            const float ey = float(edge.y);
            // The window around the edge is clipped to the image, so the index below stays in
            // range. With s = 2.5, an edge at x = 10 in an image 12 wide gives dx from -2 to 1,
            // since endX is 2 and exclusive.
            const s32 firstY = s32(std::trunc(-s > -ey ? -s : -ey));
            const s32 firstX = s32(std::trunc(-s > -ex ? -s : -ex));
            const float endY = s < float(height) - ey ? s : float(height) - ey;
            const float endX = s < float(width) - ex ? s : float(width) - ex;
            for (s32 dy = firstY; float(dy) < endY; ++dy)
            {
                for (s32 dx = firstX; float(dx) < endX; ++dx)
                {
                    const size_t at = size_t(s32(edge.y) + dy) * width + size_t(s32(edge.x) + dx);
                    if (CoverageOf(pixels[at]) == 0)
                    {
                        continue;
                    }
                    BevelTexel& t = texels[at];
                    const float dist = std::sqrt(float(dx * dx + dy * dy));
                    const float a = dist + c;
                    t.distance = a < t.distance ? a : t.distance;
                    if (dx == 0 && dy == 0)
                    {
                        // Directions gathered before the edge pixel's own visit are dropped.
                        t.direction = Vector2(0.0f, 0.0f);
                    }
                    else if (dist > 0.01f)
                    {
                        // The unit vector points from the edge to this pixel, weighted so that
                        // nearer edges count more: with s = 4 and c = 1, an edge 1 pixel away
                        // weighs 4 and one 3 pixels away weighs 2.
                        t.direction += Vector2(float(dx), float(dy)) / dist * (s + 2.0f - a);
                    }
                }
            }
        }
    }

    // Y is negated because image rows grow downwards while the angle is measured upwards.
    const Vector3 light(std::cos(azimuth) * std::cos(zenith), -std::sin(azimuth) * std::cos(zenith),
                        std::sin(zenith));
    // This is the light's horizontal direction reversed. At azimuth 0 it is (-1, 0), which matches
    // the inward direction just inside a right-hand edge, so the side nearest the light is the one
    // kept.
    const Vector2 facing(-std::cos(azimuth), std::sin(azimuth));
    for (s32 y = 0; y < height; ++y)
    {
        for (s32 x = 0; x < width; ++x)
        {
            const size_t at = size_t(y) * width + x;
            const BevelTexel& t = texels[at];
            if (t.distance >= s)
            {
                pixels[at] = WhitePixel(0);
                continue;
            }
            Vector2 u(0.0f, 0.0f);
            // Summing the 3 x 3 neighbourhood smooths the direction. It reads texels, not pixels,
            // so overwriting pixels during this loop does not disturb later neighbours.
            for (s32 ny = y - 1; ny <= y + 1; ++ny)
            {
                for (s32 nx = x - 1; nx <= x + 1; ++nx)
                {
                    if (nx >= 0 && nx < width && ny >= 0 && ny < height)
                    {
                        u += texels[size_t(ny) * width + nx].direction;
                    }
                }
            }
            u.Normalise();
            // The offset drops pixels whose direction is more than about 83 degrees from facing.
            // The ramp below then reaches full strength at v = 0.5, a dot product of 0.625.
            const float v = u.Dot(facing) - 0.125f;
            if (v <= 0.0f)
            {
                pixels[at] = WhitePixel(0);
                continue;
            }
            // This gives a rounded profile: a is near 1 at the edge, where the normal lies flat,
            // and falls to 0 at width s, where it points straight up. With s = 4 and distance 1, a
            // is 0.75 and z is about 0.66 times depth.
            const float a = 1.0f - Clamp(t.distance / s, 0.0f, 1.0f);
            Vector3 normal(u.x * a, u.y * a, std::sqrt(1.0f - a * a) * depth);
            normal.Normalise();
            const float shade = Clamp((1.0f - normal.Dot(light)) * 255.0f, 0.0f, 255.0f);
            const float ramp = 2.0f * v < 1.0f ? 2.0f * v : 1.0f;
            // The bevel fades out over its last 1.5 pixels: with s = 4 and distance 3.25 the base
            // is 0.5 and the factor 0.25.
            const float fadeBase = Clamp(s - t.distance, 0.0f, 1.5f) / 1.5f;
            const u32 value = u32(shade * ramp * (fadeBase * fadeBase));
            const u32 coverage = CoverageOf(pixels[at]);
            // Taking the lower value keeps the smooth outline, as the bevel is never more opaque
            // than the glyph was.
            pixels[at] = WhitePixel(value < coverage ? value : coverage);
        }
    }
}
} // namespace Vellum
