// Colour tags: stripping, the colours recorded per character of the tag-free text, nested and unbalanced
// tags, a tag that is never closed, and the colourisation mode names.
#include "engine/font/fontcolouriser.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
const Colour kRedColour(255, 0, 0, 255);
const Colour kGold(255, 200, 0, 128);
const std::string kNested = "FontColouriser::Colourise> Font colourisation does not support nested tags.";
const std::string kMismatched = "FontColouriser::Colourise> Font colourisation mismatched tag count.";

std::string Colourise(FontColouriser& colouriser, const std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    colouriser.Colourise(buffer.data());
    return buffer.data();
}

// The colour of every character index up to count, '-' where there is none, 'r' red, 'g' gold.
std::string ColourMap(const FontColouriser& colouriser, long count)
{
    std::string map;
    for (long i = 0; i < count; ++i)
    {
        Colour c;
        map += !colouriser.GetColour(i, c) ? '-' : c == kRedColour ? 'r' : c == kGold ? 'g' : '?';
    }
    return map;
}
} // namespace

TEST(FontColouriser, StripsTagsAndColoursTheCharactersBetweenThem)
{
    struct Case
    {
        const char* text;
        const char* stripped;
        const char* colours; // per character of the stripped text
        size_t nested;
        size_t mismatched;
    };
    const Case cases[] = {
        {"<red>A</red>B", "AB", "r-", 0, 0},
        {"x<gold>\xC3\xA9\xE6\xBC\xA2</>y<red>z", "x\xC3\xA9\xE6\xBC\xA2yz", "-gg-r", 0, 0}, // indices count code points
        {"<red>a</anything>b<gold>c</red>d", "abcd", "r-g-", 0, 0}, // any closing tag ends the colour
        {"<blue>a</blue>b", "ab", "--", 0, 0},                      // a name never added colours nothing
        {"<Red>a", "a", "-", 0, 0},                                 // names are case-sensitive
        {"a<>b", "ab", "--", 0, 0},                                 // an empty tag is dropped
        {"a<b<c>>d", "ad", "--", 1, 0},
        {"a>b", "a>b", "---", 0, 1},
        {"<red>a<gold", "a<gold", "rrrrrr", 0, 0}, // never closed: kept as text
        {"a<<red>b", "a<<red>b", "--------", 1, 0},
    };
    FontColouriser colouriser;
    colouriser.AddNamedColour("red", kRedColour);
    colouriser.AddNamedColour("gold", kGold);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ReportCapture capture;
        EXPECT_EQ(Colourise(colouriser, c.text), c.stripped);
        EXPECT_EQ(ColourMap(colouriser, long(std::string(c.colours).size()) + 1), std::string(c.colours) + "-");
        size_t nested = 0;
        size_t mismatched = 0;
        for (const VellumTest::CapturedReport& report : capture.Reports())
        {
            nested += report.message == kNested ? 1 : 0;
            mismatched += report.message == kMismatched ? 1 : 0;
        }
        EXPECT_EQ(nested, c.nested);
        EXPECT_EQ(mismatched, c.mismatched);
    }
}

TEST(FontColouriser, ColoursDescribeTheLastTextAndNamesLastUntilCleared)
{
    FontColouriser colouriser;
    colouriser.AddNamedColour("red", kRedColour);
    EXPECT_EQ(Colourise(colouriser, "<red>ab</red>"), "ab");
    EXPECT_EQ(ColourMap(colouriser, 2), "rr");
    // An empty text changes nothing, not even the colours of the last text.
    EXPECT_EQ(Colourise(colouriser, ""), "");
    EXPECT_EQ(ColourMap(colouriser, 2), "rr");
    colouriser.Colourise(nullptr);
    EXPECT_EQ(Colourise(colouriser, "cd"), "cd");
    EXPECT_EQ(ColourMap(colouriser, 2), "--");

    colouriser.AddNamedColour("red", kGold); // a second colour replaces the first
    Colourise(colouriser, "<red>a");
    EXPECT_EQ(ColourMap(colouriser, 1), "g");
    colouriser.ClearNamedColours();
    Colourise(colouriser, "<red>a");
    EXPECT_EQ(ColourMap(colouriser, 1), "-");

    // A tag naming opaque black is the same as no colour.
    colouriser.AddNamedColour("black", Colour());
    Colourise(colouriser, "<black>a");
    EXPECT_EQ(ColourMap(colouriser, 1), "-");
}

TEST(FontColouriser, ModeNamesAreExact)
{
    EXPECT_EQ(ParseColourisationMode("Colourise"), COLOURISATION_COLOURISE);
    EXPECT_EQ(ParseColourisationMode("StripTagsOnly"), COLOURISATION_STRIP_TAGS_ONLY);
    for (const char* other : {"", "colourise", "Colourise ", "StripTags", "None"})
    {
        EXPECT_EQ(ParseColourisationMode(other), COLOURISATION_NONE) << other;
    }
}
