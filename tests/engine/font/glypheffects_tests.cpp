// The glyph effects on small working images: stroke coverage and its stamp slots, the soft shadow's
// weights and coverage, the inner glow and the bevel, edge finding, and the bevel parameters' wrapping and
// quantisation.
#include "engine/font/discstampcache.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/glypheffect.h"
#include "engine/font/glyphimage.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vellum;

namespace
{
// A W x H working image, transparent (coverage 0, intensity 255) unless filled.
struct Image
{
    // Widening to size_t comes before the multiplication, so the count isn't computed in 32 bits.
    // Rows follow each other without padding, which is the layout the effects get as a bare
    // pointer with width and height.
    Image(s32 w, s32 h) : width(w), height(h), pixels(size_t(w) * h, WhitePixel(0)) {}
    // There is no bounds check: an x of width reads the first pixel of the next row, so callers
    // stay inside the image.
    GlyphPixel& At(s32 x, s32 y) { return pixels[size_t(y) * width + x]; }
    u32 Coverage(s32 x, s32 y) const { return CoverageOf(pixels[size_t(y) * width + x]); }
    // The low byte of a pixel is its intensity. The tests use this to show that an effect wrote
    // coverage alone.
    bool AllIntensity255() const
    {
        for (GlyphPixel p : pixels)
        {
            if ((p & 0xFF) != 255)
            {
                return false;
            }
        }
        return true;
    }

    s32 width;
    s32 height;
    std::vector<GlyphPixel> pixels;
};

// The effects belong to a font, but need no face: an unloaded font serves.
FontCacheObjectTTF& EffectFont()
{
    // One font serves the whole file, so its stamp cache keeps its state from test to test. A
    // check on the stamps has to follow the stroke that filled them.
    static FontCacheObjectTTF s_font("", nullptr);
    return s_font;
}
} // namespace

TEST(GlyphEffects, StrokeOfRadiusThreeAroundOneOpaquePixel)
{
    // The centre is at 6, so offsets of 4 reach from 2 to 10 and stay well inside the image.
    Image image(13, 13);
    image.At(6, 6) = WhitePixel(255);
    EffectFont().ApplyStroke(image.pixels.data(), image.width, image.height, 3);

    struct Case
    {
        s32 dx, dy;
        u32 coverage;
    };
    // Coverage falls with distance: full one pixel away, 201 at distance 3, 103 at (3, 2), which
    // is about 3.6 away, and nothing from 4 on.
    const Case cases[] = {{0, 0, 255},  {1, 0, 255}, {-1, 0, 255}, {0, 1, 255}, {0, -1, 255}, {3, 0, 201},
                          {-3, 0, 201}, {0, 3, 201}, {3, 2, 103},  {-4, 0, 0},  {0, -4, 0},   {4, 4, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(image.Coverage(6 + c.dx, 6 + c.dy), c.coverage) << "offset " << c.dx << "," << c.dy;
    }
    EXPECT_TRUE(image.AllIntensity255());
    // The stamp was built from coverage 248 (255 AND 0xF8) into slot 63.
    EXPECT_EQ(EffectFont().GetDiscStamps().GetN(), 4u);
    EXPECT_TRUE(EffectFont().GetDiscStamps().IsGenerated(63));
}

TEST(GlyphEffects, StrokeOfRadiusZeroMakesEdgesOfCoverageEightOrMoreOpaque)
{
    // The four coverages sit in the middle row with an empty pixel at either end. 7 and 8 lie on
    // the two sides of the threshold: 7 stays as it is, 8 becomes 255.
    Image image(6, 3);
    const u32 coverages[] = {7, 8, 100, 254};
    for (s32 i = 0; i < 4; ++i)
    {
        image.At(1 + i, 1) = WhitePixel(coverages[i]);
    }
    EffectFont().ApplyStroke(image.pixels.data(), image.width, image.height, 0);
    EXPECT_EQ(image.Coverage(1, 1), 7u);
    EXPECT_EQ(image.Coverage(2, 1), 255u);
    EXPECT_EQ(image.Coverage(3, 1), 255u);
    EXPECT_EQ(image.Coverage(4, 1), 255u);
    // With radius 0 nothing may spread to the rows above and below.
    for (s32 x = 0; x < 6; ++x)
    {
        EXPECT_EQ(image.Coverage(x, 0), 0u);
        EXPECT_EQ(image.Coverage(x, 2), 0u);
    }
}

TEST(DiscStampCache, CoveragesShareSlotsAndDiscsInGroupsOfEight)
{
    DiscStampCache stamps(2);
    // A slot is the coverage divided by 4, rounded down: 203 / 4 gives 50 and 204 / 4 gives 51.
    EXPECT_EQ(DiscStampCache::SlotOf(200), 50u);
    EXPECT_EQ(DiscStampCache::SlotOf(203), 50u);
    EXPECT_EQ(DiscStampCache::SlotOf(204), 51u);
    EXPECT_EQ(DiscStampCache::SlotOf(196), 49u);

    const u32 side = 2 * stamps.GetN();
    // GetStamp fills a slot on first use and returns a pointer to the stamp. Copying the bytes out
    // keeps the later comparisons independent of what the cache does next.
    auto copy = [&](u8 coverage)
    {
        const u8* stamp = stamps.GetStamp(coverage);
        return std::vector<u8>(stamp, stamp + side * side);
    };
    const std::vector<u8> slot50 = copy(203);
    EXPECT_TRUE(stamps.IsGenerated(50));
    // This has to be checked before the next copy, which fills slot 51.
    EXPECT_FALSE(stamps.IsGenerated(51));
    const std::vector<u8> slot51 = copy(204);
    const std::vector<u8> slot49 = copy(196);
    std::vector<u8> from200(side * side), from192(side * side);
    // The disc is built from the coverage AND 0xF8, so 203 and 204 both give 200 while 196 gives
    // 192. Two neighbouring slots therefore hold equal discs.
    GenerateDiscStamp(from200.data(), stamps.GetN(), 200);
    GenerateDiscStamp(from192.data(), stamps.GetN(), 192);
    EXPECT_EQ(slot50, from200);
    EXPECT_EQ(slot51, from200);
    EXPECT_EQ(slot49, from192);
    // If these two discs were equal, the comparisons above would prove nothing.
    EXPECT_NE(from200, from192);

    // A new radius empties every slot; the same radius keeps them.
    stamps.SetRadius(2);
    EXPECT_TRUE(stamps.IsGenerated(50));
    stamps.SetRadius(5);
    EXPECT_EQ(stamps.GetN(), 6u);
    EXPECT_FALSE(stamps.IsGenerated(50));
    EXPECT_EQ(stamps.GetCapacity(), 6u);
}

TEST(GlyphEffects, SoftShadowWeightsAndCoverageAroundOneOpaquePixel)
{
    // A radius of 2 gives 2 x 2 + 1 weights, symmetric about the middle one and adding up to 1.
    const std::vector<float> weights = MakeBlurWeights(2);
    const float expected[] = {0.0194f, 0.2379f, 0.4854f, 0.2379f, 0.0194f};
    ASSERT_EQ(weights.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(weights[i], expected[i], 0.00005f) << i;
    }
    const std::vector<float> table = MakeBlurTable(2);
    // The table holds 256 products for each weight, indexed by weight x 256 + coverage. Row 2
    // belongs to the middle weight.
    EXPECT_EQ(table[2 * 256 + 0], 0.0f);
    EXPECT_FLOAT_EQ(table[2 * 256 + 255], 255.0f * weights[2]);

    Image image(9, 9);
    image.At(4, 4) = WhitePixel(255);
    EffectFont().ApplySoftShadow(image.pixels.data(), image.width, image.height, 2);
    // The numbers match two passes that each drop the fraction: 255 x 0.4854 = 123.8 gives 123,
    // then 123 x 0.4854 = 59.7 gives 59. Rounding only once at the end would give 60.
    EXPECT_EQ(image.Coverage(4, 4), 59u);
    EXPECT_EQ(image.Coverage(3, 4), 29u);
    EXPECT_EQ(image.Coverage(5, 4), 29u);
    EXPECT_EQ(image.Coverage(4, 3), 29u);
    EXPECT_EQ(image.Coverage(4, 5), 29u);
    EXPECT_EQ(image.Coverage(3, 3), 14u);
    EXPECT_EQ(image.Coverage(5, 5), 14u);
    EXPECT_TRUE(image.AllIntensity255());
}

TEST(GlyphEffects, ShadowAndGlowOfRadiusZeroLeaveTheCoverageUnchanged)
{
    Image image(5, 5);
    image.At(2, 2) = WhitePixel(255);
    // A partly covered pixel beside the opaque one would show even a slight blur.
    image.At(1, 2) = WhitePixel(90);
    const std::vector<GlyphPixel> before = image.pixels;
    EffectFont().ApplySoftShadow(image.pixels.data(), image.width, image.height, 0);
    EXPECT_EQ(image.pixels, before);
    EffectFont().ApplyInnerGlow(image.pixels.data(), image.width, image.height, 0);
    EXPECT_EQ(image.pixels, before);
    EXPECT_TRUE(MakeBlurWeights(0).empty());
}

TEST(GlyphEffects, InnerGlowStaysInsideTheGlyph)
{
    // The square covers 3 to 8, leaving an empty border of three pixels, wider than the glow's
    // radius, where any leak would show.
    Image image(12, 12);
    for (s32 y = 3; y < 9; ++y)
    {
        for (s32 x = 3; x < 9; ++x)
        {
            image.At(x, y) = WhitePixel(255);
        }
    }
    EffectFont().ApplyInnerGlow(image.pixels.data(), image.width, image.height, 2);
    for (s32 y = 0; y < 12; ++y)
    {
        for (s32 x = 0; x < 12; ++x)
        {
            const bool inside = x >= 3 && x < 9 && y >= 3 && y < 9;
            if (!inside)
            {
                EXPECT_EQ(image.Coverage(x, y), 0u) << x << "," << y;
            }
        }
    }
    // Near the edge the glow is strong, in the middle of the square it fades.
    EXPECT_GT(image.Coverage(3, 5), image.Coverage(5, 5));
    EXPECT_GT(image.Coverage(3, 5), 0u);
}

TEST(GlyphEffects, BevelShadesOnlySlopesFacingTheLightWithinItsWidth)
{
    Image image(20, 20);
    for (s32 y = 2; y < 18; ++y)
    {
        for (s32 x = 2; x < 18; ++x)
        {
            image.At(x, y) = WhitePixel(255);
        }
    }
    // The arguments are width, depth, azimuth and zenith. Azimuth 0 survives quantisation exactly,
    // so the facing direction below holds.
    const GlyphEffect bevel = MakeBevelEffect(3.0f, 5.0f, 0.0f, 0.5f);
    EffectFont().ApplyBevel(image.pixels.data(), image.width, image.height, bevel);
    // The middle lies farther than 3 pixels from every edge: 0.
    EXPECT_EQ(image.Coverage(10, 10), 0u);
    // With azimuth 0 the facing direction is (-1, 0): inside the right edge the slope (pointing inwards, to
    // -x) faces it and is shaded; inside the left edge it faces away.
    EXPECT_GT(image.Coverage(16, 10), 0u);
    EXPECT_EQ(image.Coverage(3, 10), 0u);
    EXPECT_TRUE(image.AllIntensity255());
    // Outside the glyph nothing appears.
    EXPECT_EQ(image.Coverage(0, 10), 0u);
}

TEST(EdgePixelList, SkipsTheBorderAndKeepsOnlyOpaquePixelsNextToEmptyOnes)
{
    Image image(5, 5);
    for (GlyphPixel& p : image.pixels)
    {
        p = WhitePixel(255);
    }
    image.At(1, 1) = WhitePixel(0);
    image.At(3, 3) = WhitePixel(120);
    EdgePixelList edges;
    edges.FindEdges(image.pixels.data(), image.width, image.height);
    std::vector<std::pair<u16, u16>> found;
    for (const EdgePixel& e : edges)
    {
        found.emplace_back(e.x, e.y);
    }
    // Edges come row by row. (2, 2) touches the hole only diagonally and is left out, as are the
    // border pixels (1, 0) and (0, 1). (3, 3) has no empty neighbour: its partial coverage is
    // enough to list it.
    const std::vector<std::pair<u16, u16>> expected = {{2, 1}, {1, 2}, {3, 3}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(edges.GetCapacity(), EdgePixelList::kInitialCapacity);
}

TEST(GlyphEffect, BevelAnglesWrapAndAZenithOutOfRangeIsReportedAndKept)
{
    VellumTest::ReportCapture capture;
    // One turn is added: 6.28318 - 1.5707963 = 4.712384.
    const GlyphEffect wrapped = MakeBevelEffect(2.0f, 3.0f, -1.5707963f, 1.0f);
    EXPECT_NEAR(wrapped.bevel.azimuth, 4.712384f, 0.00001f);
    // Angles far outside one turn wrap too, without looping for ever.
    for (float angle : {-1.0e29f, 3.0e12f, 700.0f})
    {
        // Near 3.0e12 neighbouring floats are 262144 apart, so subtracting one turn at a time
        // would leave the value unchanged.
        const float inside = WrapAngle(angle);
        EXPECT_GE(inside, 0.0f);
        EXPECT_LE(inside, 6.28318f);
    }
    // This count must come before the steep bevel below, which does raise a report.
    EXPECT_EQ(capture.Assertions(), 0u);

    const GlyphEffect steep = MakeBevelEffect(2.0f, 3.0f, 0.0f, 2.0f);
    EXPECT_EQ(steep.bevel.zenith, 2.0f);
    // The condition is matched as text, so rewording the assertion means changing this string too.
    EXPECT_TRUE(capture.HasCondition("BETWEEN(s.bevel.zenith, 0 - 0.001f, 3.14159f / 2 + 0.001f)"));
    EXPECT_TRUE(capture.HasMessage("Zenith should be between 0 and 2/PI"));
}

TEST(GlyphEffect, BevelFieldsAreQuantisedAndTheImageUsesTheQuantisedValues)
{
    EXPECT_EQ(QuantiseUnit(5.0f, 0.0f, 10.0f, 6), 32u); // 63 x 0.5 + 0.5
    // Values outside the range are clamped to the first or last step.
    EXPECT_EQ(QuantiseUnit(-3.0f, 0.0f, 10.0f, 6), 0u);
    EXPECT_EQ(QuantiseUnit(30.0f, 0.0f, 10.0f, 6), 63u);
    EXPECT_FLOAT_EQ(DequantiseUnit(63, 0.0f, 10.0f, 6), 10.0f);

    // Depth has 6 bits, azimuth 4 and zenith 2, hence the top steps 63, 15 and 3.
    const GlyphEffect bevel = MakeBevelEffect(4.0f, 5.0f, 3.0f, 1.0f);
    EXPECT_EQ(bevel.QuantisedDepth(), 32u);
    EXPECT_EQ(bevel.QuantisedAzimuth(), 7u); // 15 x 3 / 6.28318 + 0.5 = 7.66
    EXPECT_EQ(bevel.QuantisedZenith(), 2u);  // 3 x 1 / 1.570795 + 0.5 = 2.41
    // The quantised depth differs from the one passed in: 5 becomes step 32, which reads back as
    // about 5.08.
    EXPECT_FLOAT_EQ(bevel.BevelDepth(), 10.0f * 32.0f / 63.0f);
    EXPECT_FLOAT_EQ(bevel.BevelAzimuth(), 6.28318f * 7.0f / 15.0f);
    EXPECT_FLOAT_EQ(bevel.BevelZenith(), 1.570795f * 2.0f / 3.0f);
}
