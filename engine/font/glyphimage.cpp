// Whole-image operations on the 16-bit working image of glyph rendering.
#include "engine/font/glyphimage.h"

#include <cmath>

namespace Vellum
{
namespace
{
// Returns 0 when either side is zero or negative, so callers can loop on the count without
// checking the dimensions; the product is taken in size_t, not s32.
size_t PixelCount(s32 width, s32 height)
{
    return width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
}

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace

// Works in place; a pixel of 0x40FF (coverage 64) becomes 0xBFFF (coverage 191), and applying it
// twice restores the image.
void InvertCoverage(GlyphPixel* pixels, s32 width, s32 height)
{
    const size_t count = PixelCount(width, height);
    for (size_t i = 0; i < count; ++i)
    {
        pixels[i] = GlyphPixel(((255u - CoverageOf(pixels[i])) << 8) | (pixels[i] & 0xFF));
    }
}

void MultiplyCoverage(const GlyphPixel* source, GlyphPixel* target, s32 width, s32 height)
{
    const size_t count = PixelCount(width, height);
    for (size_t i = 0; i < count; ++i)
    {
        // Both coverages are scaled to 0 to 1 and the product back to 0 to 255, so it always fits
        // the high byte: 255 leaves the other value as it is, while 128 with 128 gives 64.25,
        // stored as 64.
        const float product =
            (float(CoverageOf(target[i])) / 255.0f) * (float(CoverageOf(source[i])) / 255.0f) * 255.0f;
        target[i] = GlyphPixel((u32(product) << 8) | (source[i] & 0xFF));
    }
}

// The position may be negative or reach past the target: clipping is done per row and per texel,
// so the mask needs no trimming beforehand. With x = 5 and offset = 2, mask column 0 lands on
// target column 3.
void CompositeMask(s32 x, s32 y, const u8* mask, s32 maskWidth, s32 maskHeight, GlyphPixel* target,
                   s32 targetWidth, s32 targetHeight, s32 offset)
{
    for (s32 i = 0; i < maskHeight; ++i)
    {
        const s32 ty = y + i - offset;
        if (ty < 0 || ty >= targetHeight)
        {
            continue;
        }
        for (s32 j = 0; j < maskWidth; ++j)
        {
            const s32 tx = x + j - offset;
            const u8 value = mask[size_t(i) * maskWidth + j];
            if (tx < 0 || tx >= targetWidth || value == 0)
            {
                continue;
            }
            GlyphPixel& pixel = target[size_t(ty) * targetWidth + tx];
            // Keeping the larger value instead of adding means overlapping masks cannot overflow
            // the byte, and the order in which they are written does not change the coverage.
            if (value > CoverageOf(pixel))
            {
                pixel = GlyphPixel((u32(value) << 8) | (pixel & 0xFF));
            }
        }
    }
}

std::vector<float> MakeBlurWeights(s32 radius)
{
    std::vector<float> weights;
    // Stops a radius of 0 from dividing by zero below; the empty result carries on into an empty
    // table, which the blur then refuses.
    if (radius < 1)
    {
        return weights;
    }
    float sum = 0.0f;
    for (s32 i = 0; i <= 2 * radius; ++i)
    {
        // The added 0.2 keeps the outermost taps above zero, and the clamp flattens the peak. For
        // radius 2 the squares are 0.04, 0.49, 1, 0.49, 0.04.
        const float w = Clamp01(1.0f - float(std::abs(radius - i)) / float(radius) + 0.2f);
        weights.push_back(w * w);
        sum += w * w;
    }
    // Dividing by the sum keeps a blurred coverage within a byte; for radius 2 the sum is 2.06, so
    // the centre weight becomes about 0.485.
    for (float& w : weights)
    {
        w /= sum;
    }
    return weights;
}

std::vector<float> MakeBlurTable(s32 radius)
{
    const std::vector<float> weights = MakeBlurWeights(radius);
    std::vector<float> table(weights.size() * 256, 0.0f);
    for (size_t i = 0; i < weights.size(); ++i)
    {
        // Starts at 1 because column 0 already holds the 0 that the vector was filled with.
        for (u32 b = 1; b < 256; ++b)
        {
            table[i * 256 + b] = float(b) * weights[i];
        }
    }
    return table;
}

void BlurCoverageWithTable(GlyphPixel* pixels, s32 width, s32 height, s32 radius,
                           const std::vector<float>& table)
{
    const size_t count = PixelCount(width, height);
    // The size check keeps every lookup below in bounds: a table made for another radius has a
    // different number of rows.
    if (radius < 1 || count == 0 || table.size() != size_t(2 * radius + 1) * 256)
    {
        return;
    }
    // Moves the coverage into the low byte and drops the intensity, so that a pixel can index a
    // table row directly. From here until the horizontal pass rewrites it, the image is not in its
    // normal format.
    for (size_t i = 0; i < count; ++i)
    {
        pixels[i] = GlyphPixel(pixels[i] >> 8);
    }
    // The vertical pass needs its own output, since the rows below still read the unblurred values
    // of the rows above them.
    std::vector<u8> columnPass(count);
    for (s32 y = 0; y < height; ++y)
    {
        const s32 first = y - radius > 0 ? y - radius : 0;
        const s32 end = y + radius + 1 < height ? y + radius + 1 : height;
        for (s32 x = 0; x < width; ++x)
        {
            float sum = 0.0f;
            for (s32 u = first; u < end; ++u)
            {
                // The row is the tap's distance from the unclipped start, so a clipped window
                // keeps its proper weights. At y = 0 with radius 2 only taps 2 to 4 remain, and a
                // fully covered column gives about 0.743 x 255, stored as 189.
                sum += table[size_t(u - (y - radius)) * 256 + pixels[size_t(u) * width + x]];
            }
            columnPass[size_t(y) * width + x] = u8(sum);
        }
    }
    for (s32 y = 0; y < height; ++y)
    {
        const u8* row = columnPass.data() + size_t(y) * width;
        for (s32 x = 0; x < width; ++x)
        {
            const s32 first = x - radius > 0 ? x - radius : 0;
            const s32 end = x + radius + 1 < width ? x + radius + 1 : width;
            float sum = 0.0f;
            for (s32 u = first; u < end; ++u)
            {
                sum += table[size_t(u - (x - radius)) * 256 + row[u]];
            }
            // Writing straight into the image is fine here because this pass reads only
            // columnPass; it also restores the coverage to the high byte.
            pixels[size_t(y) * width + x] = WhitePixel(u32(sum));
        }
    }
}

void BlurCoverage(GlyphPixel* pixels, s32 width, s32 height, s32 radius)
{
    BlurCoverageWithTable(pixels, width, height, radius, MakeBlurTable(radius));
}

void UpscaleImage(const GlyphPixel* source, s32 width, s32 height, GlyphPixel* target, s32 factor)
{
    if (factor < 1)
    {
        return;
    }
    const size_t targetWidth = size_t(width) * factor;
    for (s32 y = 0; y < height * factor; ++y)
    {
        for (size_t x = 0; x < targetWidth; ++x)
        {
            // Integer division picks the source pixel: with factor 2, target columns 4 and 5 both
            // read source column 2. Source and target must be separate buffers.
            target[size_t(y) * targetWidth + x] = source[size_t(y / factor) * width + x / factor];
        }
    }
}

void DownsampleImage(const GlyphPixel* source, GlyphPixel* target, s32 width, s32 height, s32 factor)
{
    if (factor < 1)
    {
        return;
    }
    const size_t sourceWidth = size_t(width) * factor;
    const u32 area = u32(factor) * u32(factor);
    for (s32 y = 0; y < height; ++y)
    {
        for (s32 x = 0; x < width; ++x)
        {
            u32 coverage = 0;
            u32 intensity = 0;
            for (s32 i = 0; i < factor; ++i)
            {
                for (s32 j = 0; j < factor; ++j)
                {
                    const GlyphPixel p =
                        source[(size_t(y) * factor + i) * sourceWidth + size_t(x) * factor + j];
                    coverage += CoverageOf(p);
                    intensity += p & 0xFF;
                }
            }
            // Each mean is at most 255, so the two halves cannot run into each other. The division
            // rounds down: coverages 255, 255, 0, 0 give 510 / 4 = 127.
            target[size_t(y) * width + x] = GlyphPixel(((coverage / area) << 8) | (intensity / area));
        }
    }
}
} // namespace Vellum
