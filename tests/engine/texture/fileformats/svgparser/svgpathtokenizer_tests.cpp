// The path data tokenizer: separators, signs that start numbers, command letters, long numbers and
// invalid characters.
#include "engine/texture/fileformats/svgparser/svgpathtokenizer.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Every token as "<command>:<number>".
std::vector<std::string> Tokens(const char* text)
{
    SVGPathTokenizer tokenizer;
    tokenizer.SetPath(text);
    std::vector<std::string> tokens;
    while (tokenizer.next())
    {
        char number[64];
        // %g keeps six significant digits and drops trailing zeros, so 1e-3 reads "0.001" and 2E5
        // reads "200000".
        std::snprintf(number, sizeof(number), "%g", tokenizer.LastNumber());
        // A command of 0 means no letter has been read yet; it prints as '_', so "5" gives "_:5".
        tokens.push_back(std::string(1, tokenizer.LastCommand() != 0 ? tokenizer.LastCommand() : '_') + ":" + number);
    }
    return tokens;
}
} // namespace

TEST(SvgPathTokenizer, CutsCommandsAndNumbers)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> tokens;
    };
    // A number ends where the next character cannot continue it: in "L1.5.5" the second point
    // starts 0.5, and in "M1e2-3" the minus starts -3. In "L-.5e1e" the first number is -0.5 x 10
    // = -5, and the lone 'e' left over yields a token of 0.
    const Case cases[] = {
        {"M10,10", {"M:10", "M:10"}},
        {"M 10-20", {"M:10", "M:-20"}},
        {"l1e-3", {"l:0.001"}},
        {"L2E5,-1.5e+2", {"L:200000", "L:-150"}},
        {"M1e2-3", {"M:100", "M:-3"}},
        {"L1.5.5", {"L:1.5", "L:0.5"}},
        {"L-.5e1e", {"L:-5", "L:0"}},
        {"\t\r\nz", {"z:0"}},
        {"", {}},
        {"5", {"_:5"}},
        {"M+3", {"M:3"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.tokens, Tokens(c.text)) << c.text;
    }
}

TEST(SvgPathTokenizer, LongNumbersAreCutAt255Characters)
{
    // 255 ones are about 1.1e254, still within a double's range.
    const std::string text = "M" + std::string(255, '1') + "2";
    EXPECT_EQ(2u, Tokens(text.c_str()).size()) << "the 256th digit starts the next number";
}

TEST(SvgPathTokenizer, InvalidCharacterStopsReadingAndStays)
{
    ReportCapture capture;
    SVGPathTokenizer tokenizer;
    // The space after \xA9 also ends the hex escape, which would otherwise take in the digit 2.
    tokenizer.SetPath("M 1 \xC3\xA9 2");
    EXPECT_TRUE(tokenizer.next()); // M with its first number, 1
    EXPECT_FALSE(tokenizer.next());
    EXPECT_FALSE(tokenizer.next());
    // Checked before parse_path below, whose own report must not enter this count.
    EXPECT_EQ(2u, capture.Panics());
    EXPECT_EQ(0.0, SVGPathTokenizer().parse_path('M')) << "no text: a reported unexpected end";
    EXPECT_TRUE(capture.HasMessage("parse_path: Unexpected end of path"));
}
