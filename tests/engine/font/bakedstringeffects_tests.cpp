// Baked strings past their layout: splitting text into lines, per-character colours from colour tags,
// gradients and gradient points, the alpha override, text bent onto an arc, and clipping the surfaces
// against planes and UI hulls.
#include "engine/containers/colour.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fontcolouriser.h"
#include "engine/types/utf8string.h"
#include "tests/engine/font/fontfixture.h"

#include <cmath>

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::ReportCapture;

namespace
{
// Bakes short strings and checks the result on the CPU, from split lines, glyph records and
// vertices instead of drawn pixels. The split tests go through one helper that gathers the outputs
// of a SplitLine call. The others bake a string, recolour, bend or clip it, and read back either
// its own vertex array or the drawn one, which differs while a clip is in force. Colours, alpha
// and arc are checked again after a further Bake, since they must be held by the string and not
// just by its vertices. Clips add up, so a test that wants a fresh cut calls ResetClip first.
constexpr float kSize = 20.0f;

// The colour carries alpha in its top byte, the same layout that Packed builds, so inputs and
// vertices can be compared directly. firstIndex is the position of the text's first character
// within the string the colouriser has processed; it matters only when a colouriser is passed.
std::unique_ptr<BakedStringTTF> BakeColoured(FontCacheObjectTTF* font, const char* text,
                                             u32 colour = 0xFFFFFFFFu, FontColouriser* colouriser = nullptr,
                                             s32 firstIndex = 0)
{
    return std::make_unique<BakedStringTTF>(font, text, kSize, Colour::FromRGBA(colour), 0, MakeNoEffect(),
                                            colouriser, firstIndex);
}

// The starting values are markers that a real split would not leave: -7 for width and consumed,
// true for forced. A test can therefore tell an output that SplitLine left alone from one it set.
struct Split
{
    std::string line;
    std::string rest;
    float width = -7.0f;
    bool forced = true;
    s32 consumed = -7;
};

// SplitLine uses its line argument both ways: it holds the whole text on entry and the cut line on
// return, so the text is copied in first. A negative maxWidth lifts the width limit, but a newline
// still ends the line.
Split SplitOnce(FontCacheObjectTTF* font, const std::string& text, s32 maxWidth)
{
    Split split;
    split.line = text;
    BakedStringTTF::SplitLine(font, split.line, split.rest, kSize, 0, maxWidth, &split.width, &split.forced,
                              &split.consumed);
    return split;
}

// The width SplitLine measures for a text that is not cut.
float Measured(FontCacheObjectTTF* font, const std::string& text)
{
    // The text must hold no newline, or the result covers just the part before it.
    return SplitOnce(font, text, -1).width;
}

// Twice the area of all triangles a surface draws.
float DrawnArea2(const BakedStringTTF& text)
{
    // Sums the absolute cross product of two edges per triangle, so winding does not matter and
    // overlapping triangles count separately. The corners (0,0), (4,0), (0,3) add 12, twice their
    // area of 6. Cutting triangles along a line leaves the sum unchanged, which is what the
    // clipping test relies on.
    float area = 0.0f;
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : text.GetSurfaces())
    {
        const QUADCUSTOMVERTEX* v = surface->GetDrawnVertices();
        for (s32 i = 0; i + 2 < surface->GetDrawnVertexCount(); i += 3)
        {
            area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                              (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y));
        }
    }
    return area;
}

// Visits what would be drawn, that is the clipped vertices while a clip is in force. GetVertices,
// in contrast, gives the string's own array regardless of clipping.
template <typename F> void ForEachDrawnVertex(const BakedStringTTF& text, F&& f)
{
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : text.GetSurfaces())
    {
        const QUADCUSTOMVERTEX* v = surface->GetDrawnVertices();
        for (s32 i = 0; i < surface->GetDrawnVertexCount(); ++i)
        {
            f(v[i]);
        }
    }
}

// Alpha goes in the top byte, then red, green and blue: a = 200, r = 255, g = b = 0 gives
// 0xC8FF0000. The casts drop any fraction, so an exact comparison needs channels that hold whole
// numbers.
u32 Packed(const QUADCUSTOMVERTEX& v)
{
    return (u32(v.a) << 24) | (u32(v.r) << 16) | (u32(v.g) << 8) | u32(v.b);
}
} // namespace

// Each row gives a text, a limit and the full set of outputs. The limits are built from widths
// measured with the same font, so the cuts do not depend on fixed glyph metrics.
TEST_F(FontTest, SplitLineCutsAtBreakOpportunitiesAndCountsTheCharactersTaken)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const float one = Measured(font, "one");
    const float han2 = Measured(font, "\xE6\xBC\xA2\xE5\xAD\x97");
    const float abc = Measured(font, "abc");
    // Guards the rows below: with an empty or tiny measurement their limits would no longer
    // separate one word from two.
    ASSERT_GT(one, 10.0f);
    struct Case
    {
        const char* name;
        std::string text;
        s32 maxWidth;
        const char* line;
        const char* rest;
        float width; // -7: not written
        bool forced;
        s32 consumed; // -7: not written
    };
    // The consumed count is in characters and includes what is dropped at the cut. "one two" cut
    // after "one" takes 4, three letters and the space; "ab cd" before a newline takes 6; "ab  cd"
    // keeps one space in the line, drops the other and takes 4. Two ideographs count as 2 although
    // they fill six bytes. When nothing is left over, the count is not written and stays -7.
    const Case cases[] = {
        {"fits", "one two", 1000, "one two", "", Measured(font, "one two"), false, -7},
        {"first word only", "one two", s32(one) + 2, "one", "two", one, false, 4},
        {"no limit breaks at a newline", "ab cd\nef", -1, "ab cd", "ef", Measured(font, "ab cd"), false, 6},
        {"leading newline", "\nab", -1, "\n", "ab", 0.0f, false, 1},
        {"ideographs break before the one that does not fit", "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97",
         s32(han2) + 2, "\xE6\xBC\xA2\xE5\xAD\x97", "\xE6\xBC\xA2\xE5\xAD\x97", han2, false, 2},
        {"a long word is forced", "abcdefgh", s32(abc) + 2, "abc", "defgh", abc, true, 3},
        // Counted as a forced break, although the text stays whole.
        {"a first character wider than the limit keeps the text", "one two", 1, "one two", "", -7.0f, true, -7},
        {"a space at the cut is dropped", "ab  cd", s32(Measured(font, "ab ")) + 1, "ab ", "cd",
         Measured(font, "ab "), false, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Split split = SplitOnce(font, c.text, c.maxWidth);
        EXPECT_EQ(split.line, c.line);
        EXPECT_EQ(split.rest, c.rest);
        // Also covers the row whose width is never written: the marker -7 is exact as a float.
        EXPECT_FLOAT_EQ(split.width, c.width);
        EXPECT_EQ(split.forced, c.forced);
        EXPECT_EQ(split.consumed, c.consumed);
    }
}

// Feeds the rest of each split into the next, as a caller wrapping a paragraph would, and checks
// that the counts add up to the whole text.
TEST_F(FontTest, WrappingWithSplitLineTakesEveryCharacterOnce)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const std::string text = "The quick brown fox jumps over the lazy dog.\nPack my box with five dozen liquor jugs";
    for (s32 width : {40, 90, 200})
    {
        SCOPED_TRACE(width);
        std::string rest = text;
        s32 taken = 0;
        std::string joined;
        int lines = 0;
        // The cap of 100 ends the loop if a split ever returns its input as the rest, which would
        // otherwise run forever.
        while (!rest.empty() && lines < 100)
        {
            Split split = SplitOnce(font, rest, width);
            EXPECT_LE(split.width, float(width));
            joined += split.line;
            // The last split leaves no rest and does not write consumed, so its characters are
            // counted from the line itself. Adding the field there would put -7 into the total.
            taken += split.rest.empty() ? s32(Utf8StringProxy(split.line.c_str()).GetCodePointCount())
                                        : split.consumed;
            rest = split.rest;
            ++lines;
        }
        EXPECT_GT(lines, 1);
        EXPECT_EQ(taken, s32(Utf8StringProxy(text.c_str()).GetCodePointCount()));
        // Only break spaces and the newline were dropped.
        std::string letters;
        for (char c : text)
        {
            if (c != ' ' && c != '\n')
            {
                letters += c;
            }
        }
        // The joined lines need the same filter as the text, because a line may keep a space in
        // front of the cut, as in "ab " from "ab  cd".
        std::string kept;
        for (char c : joined)
        {
            if (c != ' ' && c != '\n')
            {
                kept += c;
            }
        }
        EXPECT_EQ(kept, letters);
    }
}

// A wrapped line is baked on its own but must look up its colours by position in the full text.
// Counting from 0, "abcde" has d and e at 3 and 4; baking "xde" from index 2 puts x on the
// untagged c and the other two on the red characters.
TEST_F(FontTest, TaggedCharactersAreColouredByTheirIndexInTheWholeText)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FontColouriser colouriser;
    colouriser.AddNamedColour("red", Colour(255, 0, 0, 255));
    char text[] = "abc<red>de</red>";
    colouriser.Colourise(text); // "abcde", characters 3 and 4 red
    // The line "de" of that text starts at character 3.
    const std::unique_ptr<BakedStringTTF> line = BakeColoured(font, "xde", 0xC8FFFFFFu, &colouriser, 2);
    ASSERT_EQ(line->GetSurfaces().size(), 1u);
    const BakedStringTTF_Surface& surface = *line->GetSurfaces()[0];
    // Three glyphs of two triangles each, six vertices per glyph, so vertices 0 to 5 belong to the
    // x.
    ASSERT_EQ(surface.GetVertexCount(), 18);
    for (s32 i = 0; i < 18; ++i)
    {
        // The tag's colour with the string's alpha; the untagged x in the base colour.
        EXPECT_EQ(Packed(surface.GetVertices()[i]), i < 6 ? 0xC8FFFFFFu : 0xC8FF0000u) << i;
    }
}

TEST_F(FontTest, GradientRunsFromTheFirstColourOnTopToTheSecondAtTheBottom)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const std::unique_ptr<BakedStringTTF> text = BakeColoured(font, "Hgy");
    const Colour top(200, 100, 0, 255);
    const Colour bottom(0, 50, 250, 55);
    // Recolours the vertices that are already baked; the first check runs without another Bake.
    text->SetGradientColours(top, bottom);
    const VellumRectangleT<s32> b = text->GetBounds();
    const auto check = [&]
    {
        ForEachDrawnVertex(*text,
                           [&](const QUADCUSTOMVERTEX& v)
                           {
                               // t is 1 at the top of the bounds and 0 at the bottom. Halfway, at
                               // 0.5, the expected colour is red 100, green 75, blue 125 and alpha
                               // 155.
                               const float t = (v.y - float(b.bottom)) / float(b.top - b.bottom);
                               EXPECT_NEAR(v.r, 200.0f * t, 1.0f);
                               EXPECT_NEAR(v.g, 50.0f + 50.0f * t, 1.0f);
                               EXPECT_NEAR(v.b, 250.0f * (1.0f - t), 1.0f);
                               EXPECT_NEAR(v.a, 55.0f + 200.0f * t, 1.0f);
                               // The blended channel must be rounded to a whole number, not merely
                               // lie close to the expected value.
                               EXPECT_EQ(v.r, std::floor(v.r));
                           });
    };
    check();
    // Every bake applies it again, and the first colour is the base colour from then on.
    text->Bake();
    check();
    EXPECT_EQ(text->GetColour(), top.GetRGBA());
}

// A point added to a baked string cuts the triangles at its line and colours just the new vertices
// there. The next Bake treats the same point as part of a gradient over the string, so the two
// stages have different vertex counts and colours.
TEST_F(FontTest, AGradientPointSplitsTheGlyphsCrossingItsLineAndColoursThatLine)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const std::unique_ptr<BakedStringTTF> text = BakeColoured(font, "Hg.-", 0xFF102030u);
    const BakedStringTTF_Surface& surface = *text->GetSurfaces()[0];
    // Copied, because AddGradientPoint changes the surface's vertices and the expected count has
    // to come from the uncut ones.
    const std::vector<QUADCUSTOMVERTEX> before(surface.GetVertices(),
                                               surface.GetVertices() + surface.GetVertexCount());
    const VellumRectangleT<s32> b = text->GetBounds();
    const float position = 0.37f;
    // With a top of 18 and a bottom of -4 the line lies at 0.37 * 14 = 5.18.
    const float lineY = position * float(b.top + b.bottom);
    ASSERT_NE(lineY, std::floor(lineY)) << "pick a position whose line is off the pixel grid";
    s32 expected = 0;
    // Six vertices form one glyph. A triangle crossed by the line splits into three, so a crossed
    // glyph goes from 6 to 18 vertices and an untouched one stays at 6. The strict comparisons are
    // enough because the line misses the pixel grid.
    for (size_t q = 0; q < before.size(); q += 6)
    {
        float low = 1e9f, high = -1e9f;
        for (size_t i = q; i < q + 6; ++i)
        {
            low = std::min(low, before[i].y);
            high = std::max(high, before[i].y);
        }
        expected += low < lineY && lineY < high ? 18 : 6; // each of the two triangles becomes three
    }
    ASSERT_NE(expected, s32(before.size())) << "no glyph crosses the line";

    const Colour gold(255, 200, 0, 255);
    text->AddGradientPoint(gold, position);
    ASSERT_EQ(surface.GetVertexCount(), expected);
    for (s32 i = 0; i < surface.GetVertexCount(); ++i)
    {
        const QUADCUSTOMVERTEX& v = surface.GetVertices()[i];
        // Vertices on the line are exactly gold and the others keep the base colour unchanged; the
        // tolerance covers the rounding of the intersection's y.
        EXPECT_EQ(Packed(v), std::fabs(v.y - lineY) < 1e-4f ? gold.GetRGBA() : 0xFF102030u) << i;
    }
    // A later bake sees two points: the base colour and the gold as a two-colour gradient.
    text->Bake();
    // Fetched again instead of using the earlier reference, as the surfaces may have been rebuilt
    // by the Bake.
    const BakedStringTTF_Surface& rebaked = *text->GetSurfaces()[0];
    EXPECT_EQ(rebaked.GetVertexCount(), s32(before.size()));
    // Counted so that the colour checks in the loop cannot pass by never running.
    int onBottom = 0;
    for (s32 i = 0; i < rebaked.GetVertexCount(); ++i)
    {
        const QUADCUSTOMVERTEX& v = rebaked.GetVertices()[i];
        if (v.y == float(text->GetBounds().bottom))
        {
            ++onBottom;
            EXPECT_NEAR(v.r, 255.0f, 1.0f);
            EXPECT_NEAR(v.g, 200.0f, 1.0f);
            EXPECT_NEAR(v.b, 0.0f, 1.0f);
        }
    }
    EXPECT_GT(onBottom, 0);
}

// The override replaces the alpha of tagged and untagged characters alike and leaves their red,
// green and blue alone. Starting with 0 shows that a fully transparent override counts as set and
// is not mistaken for none.
TEST_F(FontTest, AlphaOverrideReachesTaggedCharactersAndOutlivesARebake)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    FontColouriser colouriser;
    colouriser.AddNamedColour("red", Colour(255, 0, 0, 255));
    // A writable array, since Colourise strips the tags in place and leaves "ab". The tag is never
    // closed, so red runs to the end.
    char tagged[] = "a<red>b";
    colouriser.Colourise(tagged);
    const std::unique_ptr<BakedStringTTF> text = BakeColoured(font, tagged, 0xFF808080u, &colouriser);
    text->SetAlpha(0);
    const auto check = [&](u8 alpha)
    {
        const BakedStringTTF_Surface& s = *text->GetSurfaces()[0];
        ASSERT_EQ(s.GetVertexCount(), 12);
        for (s32 i = 0; i < 12; ++i)
        {
            // For an alpha of 77, which is 0x4D, the six vertices of a must be 0x4D808080 and
            // those of b 0x4DFF0000.
            EXPECT_EQ(Packed(s.GetVertices()[i]), (u32(alpha) << 24) | (i < 6 ? 0x808080u : 0xFF0000u)) << i;
        }
    };
    check(0);
    text->Bake();
    check(0);
    text->SetAlpha(77);
    check(77);
}

TEST_F(FontTest, AnArcTurnsEachHalfOfTheLineTowardsItsSide)
{
    FontCacheObjectTTF* font = Load(VellumTest::kMono); // equal advances: glyph 3 of 7 is the middle one
    const std::unique_ptr<BakedStringTTF> text = BakeColoured(font, "ooooooo");
    // Taken before SetArc, which moves the same glyph records; the end of the test needs the
    // straight positions to compare with.
    const std::vector<float> straightX = [&]
    {
        std::vector<float> x;
        for (const GlyphTTF& g : text->GetGlyphs())
        {
            x.push_back(g.m_position.x);
        }
        return x;
    }();
    const float radius = 100.0f;
    text->SetArc(radius);
    ASSERT_TRUE(text->IsArcApplied());
    const auto check = [&]
    {
        const std::vector<GlyphTTF>& glyphs = text->GetGlyphs();
        // The angle that one unit of length spans on the circle, about 0.573 degrees at radius
        // 100. The middle glyph may be turned by up to one and a half units, 0.015 radians,
        // because whole-pixel layout need not centre it exactly.
        const float degreesPerUnit = 360.0f / (2.0f * 3.1415927f * radius);
        EXPECT_NEAR(glyphs[3].m_rotation, 0.0f, 1.5f * degreesPerUnit * 3.1415927f / 180.0f);
        for (size_t i = 0; i < glyphs.size(); ++i)
        {
            SCOPED_TRACE(i);
            const GlyphTTF& g = glyphs[i];
            // The circle's centre is the origin, so 90 degrees is its top. Glyphs left of the
            // middle have larger angles and those to the right smaller ones.
            const float angle = std::atan2(g.m_position.y, g.m_position.x) * 180.0f / 3.1415927f;
            // The distance from the centre is the radius plus the glyph's own vertical offset, so
            // a glyph that sits off the baseline keeps that offset outwards from the circle.
            EXPECT_NEAR(std::hypot(g.m_position.x, g.m_position.y), radius + g.m_advance.y, 1e-3f);
            if (i < 3)
            {
                EXPECT_GT(angle, 90.0f);
                EXPECT_GT(g.m_rotation, 0.0f); // counter-clockwise
            }
            else if (i > 3)
            {
                EXPECT_LT(angle, 90.0f);
                EXPECT_LT(g.m_rotation, 0.0f);
            }
            if (i > 0)
            {
                // The turn falls strictly from glyph to glyph, which a check of the signs alone
                // would not show.
                EXPECT_LT(g.m_rotation, glyphs[i - 1].m_rotation);
            }
        }
        // The glyphs' middles lie on the circle's top: the bounds sit symmetrically about x = 0.
        EXPECT_LE(std::abs(text->GetBounds().left + (text->GetBounds().right - text->GetBounds().left) / 2), 3);
    };
    check();
    // A Bake lays the line out afresh, so the arc has to be applied again on top of it.
    text->Bake();
    ASSERT_TRUE(text->IsArcApplied());
    check();
    // Radius 0 makes the line straight again.
    text->SetArc(0.0f);
    EXPECT_FALSE(text->IsArcApplied());
    for (size_t i = 0; i < straightX.size(); ++i)
    {
        // Compared exactly: no rounding from the arc may remain in the straight layout.
        EXPECT_EQ(text->GetGlyphs()[i].m_position.x, straightX[i]);
        EXPECT_EQ(text->GetGlyphs()[i].m_rotation, 0.0f);
    }
}

// A plane (a, b, c, d) keeps the points where ax + by + cz + d is at least 0. The test cuts the
// string into two halves, then clips one of them further, and finally resets it.
TEST_F(FontTest, ClippingToPlanesKeepsThePositiveSideUntilReset)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const std::unique_ptr<BakedStringTTF> text = BakeColoured(font, "Hello, clip");
    const BakedStringTTF_Surface& surface = *text->GetSurfaces()[0];
    const float whole = DrawnArea2(*text);
    const VellumRectangleT<s32> b = text->GetBounds();
    // The sum of two whole numbers halved ends in .0 or .5, so adding 0.3 keeps the cut away from
    // whole-pixel coordinates and from edges that merely touch it.
    const float middle = float(b.left + b.right) / 2.0f + 0.3f;

    // An empty list draws a full copy.
    text->ClipToPlanes(nullptr, 0);
    // An index of 0 means that drawing reads a clip buffer, and -1 that it reads the string's own
    // vertices. Even an empty plane list switches to a buffer here.
    EXPECT_EQ(surface.m_clipIndex, 0);
    EXPECT_EQ(surface.GetDrawnVertexCount(), surface.GetVertexCount());

    float halves = 0.0f;
    for (float side : {1.0f, -1.0f})
    {
        // Without the reset the second pass would clip what the first one kept, and nearly nothing
        // would remain.
        text->ResetClip();
        const Vector4 plane(side, 0.0f, 0.0f, -side * middle);
        text->ClipToPlanes(&plane, 1);
        EXPECT_EQ(surface.GetDrawnVertexCount() % 3, 0);
        EXPECT_GT(surface.GetDrawnVertexCount(), 0);
        ForEachDrawnVertex(*text, [&](const QUADCUSTOMVERTEX& v) { EXPECT_GE(side * (v.x - middle), -1e-4f); });
        halves += DrawnArea2(*text);
    }
    // Together the two halves must cover the area of the whole string, which shows that no
    // triangle is lost or drawn on both sides of the cut.
    EXPECT_NEAR(halves, whole, whole * 1e-4f);

    // Clipping goes on from the clipped state: a second plane cuts the right half down further.
    const Vector4 above(0.0f, 1.0f, 0.0f, -4.5f);
    // The loop's last pass used side -1, so the part being cut here is the one with x at most
    // middle. Both limits are checked to show that the first clip still holds.
    text->ClipToPlanes(&above, 1);
    ForEachDrawnVertex(*text,
                       [&](const QUADCUSTOMVERTEX& v)
                       {
                           EXPECT_LE(v.x, middle + 1e-4f);
                           EXPECT_GE(v.y, 4.5f - 1e-4f);
                       });
    // A plane holding the whole string costs nothing and changes nothing.
    const s32 count = surface.GetDrawnVertexCount();
    const Vector4 everything(1.0f, 0.0f, 0.0f, 1000.0f);
    text->ClipToPlanes(&everything, 1);
    EXPECT_EQ(surface.GetDrawnVertexCount(), count);

    text->ResetClip();
    EXPECT_EQ(surface.m_clipIndex, -1);
    EXPECT_EQ(surface.GetDrawnVertexCount(), surface.GetVertexCount());
    // A reset empties both buffers as well as switching back to the string's own vertices.
    EXPECT_TRUE(surface.m_clipBuffers[0].empty() && surface.m_clipBuffers[1].empty());
}

// Hull edges are in UI space, where y points down, while the string's y points up. A Plane2D here
// keeps the points whose product with the normal is at least its second argument, so that value
// has the opposite sign to the last component of the planes given to ClipToPlanes.
TEST_F(FontTest, ClippingToAHullWorksInTheUiFrameMovedByTheOffset)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const std::unique_ptr<BakedStringTTF> text = BakeColoured(font, "Hull");
    const BakedStringTTF_Surface& surface = *text->GetSurfaces()[0];
    const VellumRectangleT<s32> b = text->GetBounds();

    // Inside where x <= limit (UI x is text x).
    const auto leftOf = [](float limit) { return Plane2D(Vector2(-1.0f, 0.0f), -limit); };
    // Inside where UI y >= -limit, that is text y <= limit.
    const auto below = [](float limit) { return Plane2D(Vector2(0.0f, 1.0f), -limit); };

    // A hull containing the whole string draws its own vertex array; an empty hull too.
    text->ClipToHull({leftOf(float(b.right) + 1.0f), below(float(b.top) + 1.0f)}, Vector2(0.0f, 0.0f));
    // Unlike an empty list given to ClipToPlanes, a hull that cuts nothing makes no copy.
    EXPECT_EQ(surface.m_clipIndex, -1);
    text->ClipToHull({}, Vector2(0.0f, 0.0f));
    EXPECT_EQ(surface.m_clipIndex, -1);
    // One that excludes it draws nothing.
    text->ClipToHull({leftOf(float(b.left) - 1.0f)}, Vector2(0.0f, 0.0f));
    // The index must be 0 with no vertices in the buffer; at -1 the string would be drawn whole.
    EXPECT_EQ(surface.m_clipIndex, 0);
    EXPECT_EQ(surface.GetDrawnVertexCount(), 0);

    struct Case
    {
        const char* name;
        std::vector<Plane2D> hull;
        Vector2 offset;
        // The largest x and y a drawn vertex may have; 1e9 marks an axis that the hull does not
        // limit.
        float maxX, maxY; // in text space
    };
    // Through the middle of the first glyph's image, so that the edge surely cuts a glyph.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (s32 i = 0; i < 6; ++i)
    {
        const QUADCUSTOMVERTEX& v = surface.GetVertices()[i];
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    // The added quarter keeps the cut between whole-pixel coordinates while it still runs through
    // the glyph's image.
    const float x = (x0 + x1) / 2.0f + 0.25f;
    const float y = (y0 + y1) / 2.0f + 0.25f;
    // The offset moves the hull in UI space. With (-3, 2) the x limit drops by 3, and because UI y
    // points down, the y limit drops by 2 in text space: limits of 10.25 and 8.25 become 7.25 and
    // 6.25.
    const Case cases[] = {
        {"a vertical edge", {leftOf(x)}, Vector2(0.0f, 0.0f), x, 1e9f},
        {"a horizontal edge, y flipped", {below(y)}, Vector2(0.0f, 0.0f), 1e9f, y},
        {"a corner", {leftOf(x), below(y)}, Vector2(0.0f, 0.0f), x, y},
        {"moved by the offset", {leftOf(x), below(y)}, Vector2(-3.0f, 2.0f), x - 3.0f, y - 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Needed for each case, or the cuts of the previous one would still apply.
        text->ResetClip();
        text->ClipToHull(c.hull, c.offset);
        ASSERT_NE(surface.m_clipIndex, -1);
        EXPECT_GT(surface.GetDrawnVertexCount(), 0);
        EXPECT_EQ(surface.GetDrawnVertexCount() % 3, 0);
        float highX = -1e9f, highY = -1e9f;
        ForEachDrawnVertex(*text,
                           [&](const QUADCUSTOMVERTEX& v)
                           {
                               highX = std::max(highX, v.x);
                               highY = std::max(highY, v.y);
                           });
        // The upper limit alone would also hold if too much were cut away, so on limited axes the
        // checks below require a vertex right at the edge.
        EXPECT_LE(highX, c.maxX + 1e-4f);
        EXPECT_LE(highY, c.maxY + 1e-4f);
        if (c.maxX < 1e8f)
        {
            EXPECT_NEAR(highX, c.maxX, 1e-4f); // a glyph is cut right at the edge
        }
        if (c.maxY < 1e8f)
        {
            EXPECT_NEAR(highY, c.maxY, 1e-4f);
        }
    }
    text->ResetClip();
    EXPECT_EQ(surface.GetDrawnVertexCount(), surface.GetVertexCount());
}
