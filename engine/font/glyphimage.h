// The 16-bit working image in which glyphs are rendered and given their effects, and the whole-image
// operations on it. A pixel's high byte is its coverage (0 transparent to 255 opaque), its low byte its
// intensity (255 in every rendered pixel). Images are W x H pixels, rows top first with no gap.
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
using GlyphPixel = u16;

inline u8 CoverageOf(GlyphPixel pixel)
{
    return u8(pixel >> 8);
}
// Coverage c with intensity 255.
inline GlyphPixel WhitePixel(u32 coverage)
{
    return GlyphPixel((coverage << 8) | 0xFF);
}

// Every coverage c becomes 255 - c; intensities stay.
void InvertCoverage(GlyphPixel* pixels, s32 width, s32 height);
// Each target coverage becomes trunc(target / 255 x source / 255 x 255) (single precision) with the
// source's intensity.
void MultiplyCoverage(const GlyphPixel* source, GlyphPixel* target, s32 width, s32 height);
// Writes an 8-bit mask into the coverage of target: mask texel (j, i) lands on (x + j - offset, y + i -
// offset); texels outside the target and zero texels change nothing, others raise the coverage to the mask
// value; intensities stay.
void CompositeMask(s32 x, s32 y, const u8* mask, s32 maskWidth, s32 maskHeight, GlyphPixel* target,
                   s32 targetWidth, s32 targetHeight, s32 offset);

// The separable blur weights of a radius r >= 1: 2r + 1 values w(i) = clamp(1 - |r - i| / r + 0.2, 0, 1)^2,
// normalised to sum 1. Empty for r < 1.
std::vector<float> MakeBlurWeights(s32 radius);
// The blur lookup table of a radius: 2r + 1 rows of 256 entries, entry (i, b) = b x w(i), entry (i, 0) = 0.
// Empty for r < 1.
std::vector<float> MakeBlurTable(s32 radius);
// Blurs the coverage with the table of radius r (MakeBlurTable), vertical pass first, then horizontal; taps
// outside the image are left out without renormalising, so coverage fades at the borders. Every pixel ends
// with intensity 255. Nothing happens for r < 1 or a table of the wrong size. Allocates one W x H byte
// buffer.
void BlurCoverageWithTable(GlyphPixel* pixels, s32 width, s32 height, s32 radius,
                           const std::vector<float>& table);
// BlurCoverageWithTable with a table made for the call.
void BlurCoverage(GlyphPixel* pixels, s32 width, s32 height, s32 radius);

// Nearest-neighbour enlargement by a whole factor into target, (W x factor) by (H x factor) pixels.
void UpscaleImage(const GlyphPixel* source, s32 width, s32 height, GlyphPixel* target, s32 factor);
// Each target pixel (W x H of them) is the mean of a factor x factor block of source ((W x factor) by
// (H x factor) pixels), coverage and intensity averaged separately with integer division.
void DownsampleImage(const GlyphPixel* source, GlyphPixel* target, s32 width, s32 height, s32 factor);
} // namespace Vellum
