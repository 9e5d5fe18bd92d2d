// The Arabic string shaper: letters take ICU's joined presentation forms, right-to-left text comes out in
// the order it is drawn from left to right, embedded left-to-right runs keep their order, and bad input
// leaves the output as it was.
#include "engine/unicode/arabicstringshaper.h"
#include "tests/support/arabicshapingreference.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::CodePoints;
using VellumTest::IcuShapedVisual;
using VellumTest::ReportCapture;

#define MARHABA "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7" // U+0645 U+0631 U+062D U+0628 U+0627, "hello"
#define SALAM "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"           // U+0633 U+0644 U+0627 U+0645, "peace"
#define ARABIC_INDIC_123 "\xD9\xA1\xD9\xA2\xD9\xA3"        // U+0661 U+0662 U+0663

namespace
{
// The shaper's output for text, or "<failed>".
std::string Shaped(const std::string& text)
{
    char* output = nullptr;
    if (!ArabicStringShaper::GetInstance().Shape(text.c_str(), &output))
    {
        return "<failed>";
    }
    std::string result(output);
    delete[] output;
    return result;
}
} // namespace

TEST(ArabicStringShaper, RightToLeftTextMatchesIcuShapingInDrawingOrder)
{
    const char* texts[] = {
        MARHABA,
        SALAM, // lam and alef join into one ligature: the text shrinks
        MARHABA " " SALAM,
        "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9", // book,
                                                                                                     // Arabic
        "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8",                                                          // keheh
        "\xD9\x84\xD8\xA7", // lam alef
    };
    for (const char* text : texts)
    {
        const std::string expected = IcuShapedVisual(text);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(CodePoints(Shaped(text)), CodePoints(expected)) << CodePoints(text);
    }
    // The forms themselves, drawn left to right: alef final, beh medial, hah initial, reh final, meem
    // initial.
    EXPECT_EQ(CodePoints(Shaped(MARHABA)), "U+FE8E U+FE92 U+FEA3 U+FEAE U+FEE3");
    // Meem isolated, lam-alef final ligature, seen initial.
    EXPECT_EQ(CodePoints(Shaped(SALAM)), "U+FEE1 U+FEFC U+FEB3");
}

TEST(ArabicStringShaper, LeftToRightRunsKeepTheirOrderAndBracketsMirror)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string expected; // drawing order; Arabic parts as ICU shapes them
    };
    const Case cases[] = {
        {"Western digits", MARHABA " 123", "123 " + IcuShapedVisual(MARHABA)},
        {"Arabic-Indic digits", MARHABA " " ARABIC_INDIC_123,
         ARABIC_INDIC_123 " " + IcuShapedVisual(MARHABA)},
        // A left-to-right run reaches up to the next Arabic letter, so the space after it stays with it.
        {"Latin words between Arabic words", MARHABA " Pulp Strike " SALAM,
         IcuShapedVisual(SALAM) + "Pulp Strike  " + IcuShapedVisual(MARHABA)},
        {"brackets around Arabic", "(" MARHABA ")", "(" + IcuShapedVisual(MARHABA) + ")"},
        {"trailing neutral", MARHABA "!", "!" + IcuShapedVisual(MARHABA)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CodePoints(Shaped(c.text)), CodePoints(c.expected)) << c.name;
    }
    // In logical order the bracket before the word is U+0028; drawn right to left it comes out as U+0029
    // at the right-hand end.
    const std::string bracketed = Shaped("(" MARHABA);
    EXPECT_EQ(bracketed.back(), ')');
}

TEST(ArabicStringShaper, TextWithoutRightToLeftCharactersIsUnchanged)
{
    for (const char* text : {"Hello, world 123", " (C) 2012", "(Score): 10 ", "caf\xC3\xA9 \xE6\xBC\xA2", ""})
    {
        EXPECT_EQ(Shaped(text), text);
    }
    // Characters outside the Basic Multilingual Plane pass through.
    EXPECT_EQ(CodePoints(Shaped(MARHABA " \xF0\x9F\x98\x80")),
              CodePoints("\xF0\x9F\x98\x80 " + IcuShapedVisual(MARHABA)));
}

TEST(ArabicStringShaper, BadInputLeavesTheOutputAsItWas)
{
    ReportCapture capture;
    char* output = new char[4]{'o', 'l', 'd', 0};
    const ArabicStringShaper& shaper = ArabicStringShaper::GetInstance();
    for (const char* bad : {"\xD9", MARHABA "\xC0\x80", "\xED\xA0\x80", "a\x80", "\xF4\x90\x80\x80"})
    {
        EXPECT_FALSE(shaper.Shape(bad, &output)) << CodePoints(bad);
        EXPECT_STREQ(output, "old");
    }
    EXPECT_TRUE(capture.MessageContains("ArabicStringShaper::Shape> Reading the UTF-8 text failed"));
    EXPECT_FALSE(shaper.Shape(nullptr, &output));
    EXPECT_FALSE(shaper.Shape("a", nullptr));
    EXPECT_STREQ(output, "old");
    // Success replaces (and frees) the previous output.
    EXPECT_TRUE(shaper.Shape("new", &output));
    EXPECT_STREQ(output, "new");
    delete[] output;
}
