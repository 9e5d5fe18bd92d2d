// SVG attribute values: numbers, viewBox, colours, paints, transform lists, style declarations, style
// properties and gradient stops, with the reports each bad value gives.
#include "engine/texture/vectorrenderers/svgattributevalues.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vellum;
using namespace Vellum::SVGParser;
using namespace Vellum::VectorImageDOM;
using VellumTest::ReportCapture;

namespace
{
// Feeds short attribute texts straight to the value readers, without an XML document around them,
// and checks the result, the return value and the reports. Output variables mostly start with a
// value the reader would not produce, so a test can tell "written", "reset" and "left alone"
// apart. Where reports matter, a ReportCapture is created before the call and cleared between
// calls whose counts are checked separately. Apply maps a point through a matrix, so transform
// lists can be judged by their effect instead of by their matrix entries.
Vector2 Apply(const Matrix32& m, Vector2 p)
{
    return Vector2(m.TransformX(p.x, p.y), m.TransformY(p.x, p.y));
}
} // namespace

TEST(SvgAttributeValues, NumbersReadUnitsAndPercentages)
{
    struct Case
    {
        const char* text;
        bool ok;
        float value;
    };
    // Percentages are divided by 100, with or without a space before the sign, and a unit such as
    // px is dropped. 1e39 fails because it exceeds the largest float, about 3.4e38.
    const Case cases[] = {{"2px", true, 2.0f},   {"50%", true, 0.5f},    {"50 %", true, 0.5f},
                          {"abc", false, 0.0f},  {"  -1.5e1", true, -15.0f}, {"nan", false, 0.0f},
                          {"inf", false, 0.0f},  {"1e39", false, 0.0f}};
    for (const Case& c : cases)
    {
        ReportCapture capture;
        // Starting at 99 shows that text which fails to parse still writes 0. A null text, checked
        // after the loop, is different: it leaves the variable as it was.
        float value = 99.0f;
        EXPECT_EQ(c.ok, ParseNumber(c.text, value)) << c.text;
        EXPECT_FLOAT_EQ(c.value, value) << c.text;
    }
    float untouched = 7.0f;
    EXPECT_FALSE(ParseNumber(nullptr, untouched));
    EXPECT_EQ(7.0f, untouched);
}

TEST(SvgAttributeValues, ViewBoxNeedsFourNumbers)
{
    float box[4] = {};
    EXPECT_TRUE(ParseViewBox("0 0 100 50", box));
    EXPECT_EQ(100.0f, box[2]);
    EXPECT_TRUE(ParseViewBox("1,2,3,4", box));
    EXPECT_EQ(4.0f, box[3]);
    EXPECT_TRUE(ParseViewBox("1 2, 3 4", box));
    EXPECT_FALSE(ParseViewBox("1 2 3", box));
    // Four entries are not enough: a nan among them is refused as well.
    EXPECT_FALSE(ParseViewBox("1 2 3 nan", box));
    EXPECT_FALSE(ParseViewBox(nullptr, box));
}

TEST(SvgAttributeValues, ColoursReadHexRgbAndNames)
{
    struct Case
    {
        const char* text;
        Colour colour;
    };
    // Three hex digits are doubled, so #F0A gives ff, 00, aa, which is 255, 0, 170. Longer forms
    // are read in pairs: the last pair of #00FF8040 does not reach alpha, and #abcd supplies ab
    // and cd and leaves blue at 0. In rgb(300, -5, 12.9) the parts are limited to 0..255 and the
    // fraction is cut, giving 255, 0, 12.
    const Case cases[] = {
        {"#F0A", Colour(255, 0, 170, 255)},         {"#00FF80", Colour(0, 255, 128, 255)},
        {"#00FF8040", Colour(0, 255, 128, 255)},    {"#abcd", Colour(0xab, 0xcd, 0, 255)},
        {"rgb(255, 0, 0)", Colour(255, 0, 0, 255)}, {"RGB(100%, 0%, 0%)", Colour(255, 0, 0, 255)},
        {"rgb(300, -5, 12.9)", Colour(255, 0, 12, 255)}, {"Red", Colour(255, 0, 0, 255)},
        {"red", Colour(255, 0, 0, 255)},            {"grey", Colour(128, 128, 128, 255)},
        {"gray", Colour(128, 128, 128, 255)},       {"aliceblue", Colour(240, 248, 255, 255)},
        {"yellowgreen", Colour(154, 205, 50, 255)}, {"  teal", Colour(0, 128, 128, 255)},
    };
    for (const Case& c : cases)
    {
        Colour colour(1, 2, 3, 4);
        EXPECT_TRUE(ParseColour(c.text, colour)) << c.text;
        EXPECT_EQ(c.colour, colour) << c.text;
    }
}

TEST(SvgAttributeValues, UnreadableColoursReportAndLeaveTheColour)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Names accept leading blanks, as "  teal" shows in the test above, but a trailing blank is
    // part of the name, so "red " is unknown.
    const Case cases[] = {
        {"rgb(1, 2)", "Unexpected end of string for 'rgb(...)' colour value while parsing: \"rgb(1, 2)\""},
        {"rgb(1;2;3)", "Invalid formatting for 'rgb(...)' colour value while parsing: \"rgb(1;2;3)\""},
        {"red ", "Unknown colour name: \"red \""},
        {"notacolour", "Unknown colour name: \"notacolour\""},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        Colour colour(1, 2, 3, 4);
        EXPECT_FALSE(ParseColour(c.text, colour)) << c.text;
        EXPECT_EQ(Colour(1, 2, 3, 4), colour) << c.text;
        EXPECT_EQ(1u, capture.Panics()) << c.text;
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.text;
    }
}

TEST(SvgAttributeValues, PaintsReadNoneUrlsAndColours)
{
    PaintMethod none;
    EXPECT_TRUE(ParsePaint("NONE", none));
    EXPECT_EQ(u32(PT_NONE), none.type);

    PaintMethod url;
    EXPECT_TRUE(ParsePaint("url(#g)", url));
    EXPECT_EQ(u32(PT_COMPLEX), url.type);
    EXPECT_STREQ("g", url.complexId.c_str());
    // The id runs up to the closing bracket, so the blank in "#g )" stays in it, and the fallback
    // colour after the bracket does not change the paint type.
    EXPECT_TRUE(ParsePaint("url(#g ) red", url));
    EXPECT_STREQ("g ", url.complexId.c_str());

    ReportCapture capture;
    PaintMethod unknown;
    // The trailing blank stops "none " from matching the keyword, so it is read as a colour name.
    // That fails, yet the paint becomes opaque black.
    EXPECT_TRUE(ParsePaint("none ", unknown)) << "an unknown colour still sets a colour paint";
    EXPECT_EQ(u32(PT_COLOUR), unknown.type);
    EXPECT_EQ(Colour(0, 0, 0, 255), unknown.colour);

    PaintMethod external;
    // PT_NONE is set first so that the check after the call can show that a refused url leaves the
    // type alone.
    external.type = PT_NONE;
    EXPECT_FALSE(ParsePaint("url(other.svg#g)", external));
    EXPECT_EQ(u32(PT_NONE), external.type);
    EXPECT_TRUE(capture.HasMessage(
        "the colour url 'url(other.svg#g)' seems to reference an external document. This is currently unsupported"));
}

TEST(SvgAttributeValues, TransformListsApplyRightToLeft)
{
    struct Case
    {
        const char* text;
        Vector2 in;
        Vector2 out;
    };
    // The function written last acts on the point first. For "translate(10) scale(2)", (1,1) is
    // scaled to (2,2) and then moved to (12,2). For "scale(2) matrix(1,0,0,1,5,6)", it is moved to
    // (6,7) and then doubled to (12,14). One argument to translate leaves y at 0, and one argument
    // to scale serves both axes.
    const Case cases[] = {
        {"translate(10)", {0, 0}, {10, 0}},
        {"scale(2)", {1, 1}, {2, 2}},
        {"translate(10) scale(2)", {1, 1}, {12, 2}},
        {"scale(2) matrix(1,0,0,1,5,6)", {1, 1}, {12, 14}},
        {"matrix(1,0,0,1,5,6) scale(2)", {1, 1}, {7, 8}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"translate(3, 4),scale(2 3)", {1, 1}, {5, 7}},
    };
    for (const Case& c : cases)
    {
        Matrix32 m;
        EXPECT_TRUE(ParseTransform(c.text, m)) << c.text;
        // The tolerance is for rotate(90), whose cosine is not exactly zero in floating point.
        EXPECT_TRUE(Apply(m, c.in).Equals(c.out, 1e-5f)) << c.text;
    }
    Matrix32 m;
    ASSERT_TRUE(ParseTransform("translate(10)", m));
    EXPECT_EQ(Matrix32(1, 0, 0, 1, 10, 0), m);
}

TEST(SvgAttributeValues, BadTransformListsFailOrReport)
{
    ReportCapture capture;
    Matrix32 m;
    EXPECT_FALSE(ParseTransform("rotate(30, 5, 5)", m));
    EXPECT_TRUE(capture.HasMessage("Arbitrary rotation not implemented!"));
    // An unsupported skew counts as success and contributes the identity, unlike rotation about a
    // point, which fails the whole list.
    EXPECT_TRUE(ParseTransform("skewX(30)", m));
    EXPECT_EQ(Matrix32::Identity(), m);
    EXPECT_TRUE(capture.HasMessage("SkewX not implemented!"));
    EXPECT_FALSE(ParseTransform("translate(1 ,2)", m)) << "a space before the comma";
    EXPECT_FALSE(ParseTransform("", m));
    EXPECT_FALSE(ParseTransform("   ", m));
    EXPECT_FALSE(ParseTransform("wobble(1)", m));
    EXPECT_FALSE(ParseTransform("matrix(1 2 3)", m));
    EXPECT_FALSE(ParseTransform("rotate(1 2)", m));
    // Both matrix cases are refused for values that are not finite: nan directly, and 1e30 times
    // 1e30, where each factor fits a float but 1e60 does not.
    EXPECT_FALSE(ParseTransform("scale(nan)", m));
    EXPECT_FALSE(ParseTransform("scale(1e30) scale(1e30)", m)) << "the product overflows a float";
    EXPECT_TRUE(ParseTransform("translate(5) scale(", m)) << "text ending inside a function keeps the earlier ones";
    EXPECT_EQ(Matrix32(1, 0, 0, 1, 5, 0), m);
}

TEST(SvgAttributeValues, StyleDeclarationsSplitIntoNamesAndValues)
{
    std::vector<std::pair<std::string, std::string>> seen;
    auto collect = [&seen](const char* name, const char* value) { seen.emplace_back(name, value); };
    // A length of -1 reads up to the terminator. Blanks around the name and before the value are
    // dropped, but "blue " keeps the one before its semicolon, and "novalue" is skipped for lack
    // of a colon.
    ParseStyleDeclarations("fill:red;stroke : blue ;novalue; x:1", -1, collect);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"fill", "red"}, {"stroke", "blue "}, {"x", "1"}}),
              seen);

    seen.clear();
    // Eight characters cover exactly "fill:red", so the stroke is not reached.
    ParseStyleDeclarations("fill:red;stroke:blue", 8, collect);
    EXPECT_EQ(1u, seen.size()) << "length limits the text";

    seen.clear();
    // The 300-character value makes its own declaration disappear, while the one after it is still
    // delivered.
    const std::string longValue = "fill:" + std::string(300, 'a') + ";stroke:red";
    ParseStyleDeclarations(longValue.c_str(), -1, collect);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"stroke", "red"}}), seen);
}

TEST(SvgAttributeValues, StylePropertiesAreSupportedIgnoredOrUnsupported)
{
    // One Style serves the whole test, since later checks rely on values set earlier. A return of
    // 1 means the name is a known style property, even if its value was ignored or rejected; 0
    // means the name does not belong to a style.
    Style style;
    {
        // This capture ends with its block, before the next one is created, so the two do not
        // overlap.
        ReportCapture capture;
        EXPECT_EQ(1, ApplyStyleProperty("fill", "red", style));
        EXPECT_EQ(1, ApplyStyleProperty("stroke-width", "2.5", style));
        EXPECT_EQ(1, ApplyStyleProperty("fill-rule", "EvenOdd", style));
        EXPECT_EQ(1, ApplyStyleProperty("fill-opacity", "0.25", style));
        EXPECT_EQ(0u, capture.Reports().size());
    }
    EXPECT_EQ(Colour(255, 0, 0, 255), style.fill.Get().colour);
    EXPECT_EQ(2.5f, style.strokeWidth.Get());
    EXPECT_EQ(u32(FR_EVENODD), style.fillRule.Get());
    EXPECT_EQ(0.25f, style.fillOpacity.Get());

    ReportCapture capture;
    EXPECT_EQ(1, ApplyStyleProperty("opacity", "0.5", style));
    EXPECT_EQ(1u, capture.Warnings());
    EXPECT_TRUE(capture.HasMessage("Failed to parse style attribute 'opacity', value: 0.5"));
    EXPECT_TRUE(capture.HasMessage("Using an attribute in svg that is unsupported"));
    capture.Clear();
    EXPECT_EQ(1, ApplyStyleProperty("clip", "auto", style));
    EXPECT_EQ(1u, capture.Warnings());
    EXPECT_EQ(0u, capture.Panics());
    capture.Clear();
    EXPECT_EQ(1, ApplyStyleProperty("fill-rule", "sometimes", style));
    EXPECT_EQ(u32(FR_EVENODD), style.fillRule.Get()) << "a rejected value leaves the field";
    capture.Clear();
    // Property names are matched with case, so "Fill" is unknown, although the value "EvenOdd" was
    // accepted above. Unknown names produce no report.
    for (const char* name : {"id", "d", "transform", "Fill"})
    {
        EXPECT_EQ(0, ApplyStyleProperty(name, "1", style)) << name;
    }
    EXPECT_EQ(0u, capture.Reports().size());
}

TEST(SvgAttributeValues, StopOpacityCountsOnlyAfterTheColour)
{
    ReportCapture capture;
    ComplexPaintMethod::ColourStop after{0, Colour(255, 255, 255, 255)};
    ApplyStopProperty("stop-color", "red", after);
    // Half of 255 is 127.5, and the fraction is cut to give alpha 127.
    ApplyStopProperty("stop-opacity", "0.5", after);
    EXPECT_EQ(Colour(255, 0, 0, 127), after.colour);

    ComplexPaintMethod::ColourStop before{0, Colour(255, 255, 255, 255)};
    ApplyStopProperty("STOP-OPACITY", "0.5", before);
    // Setting the colour replaces all four channels, so the earlier opacity is lost and alpha
    // returns to 255.
    ApplyStopProperty("stop-color", "red", before);
    EXPECT_EQ(Colour(255, 0, 0, 255), before.colour);

    ComplexPaintMethod::ColourStop stop{0, Colour(255, 255, 255, 255)};
    ApplyStopProperty("offset", "50%", stop);
    EXPECT_EQ(0.5f, stop.offset);
    // Offsets are stored as read, without limiting them to 0..1.
    ApplyStopProperty("offset", "1.5", stop);
    EXPECT_EQ(1.5f, stop.offset);
    // An unreadable opacity counts as 0 and makes the stop fully transparent.
    ApplyStopProperty("stop-opacity", "junk", stop);
    EXPECT_EQ(0, stop.colour.a);
}
