// Line-break rules: where a line may be broken in Latin, CJK and mixed text, the kinsoku flags, the
// character classes and the skipping of spaces at the start of a line, also after malformed bytes.
#include "engine/types/utf8string.h"
#include "engine/unicode/linebreak.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;

#define HAN "\xE6\xBC\xA2"        // U+6F22
#define HAN2 "\xE5\xAD\x97"       // U+5B57
#define FULL_STOP "\xE3\x80\x82"  // U+3002, ideographic full stop
#define OPEN_PAREN "\xEF\xBC\x88" // U+FF08, fullwidth left parenthesis
#define GA "\xEA\xB0\x80"         // U+AC00, Hangul syllable
#define NA "\xEB\x82\x98"         // U+B098, Hangul syllable
#define IDEO_SPACE "\xE3\x80\x80" // U+3000
#define SMALL_TSU "\xE3\x81\xA3"  // U+3063, may not start a line
#define ZERO_WIDTH "\xE2\x80\x8B" // U+200B

namespace
{
// One digit per character of text: 1 when a line may be broken just before it.
std::string Breaks(const char* text)
{
    const Utf8StringIterator start(text);
    std::string marks;
    for (Utf8StringIterator it = start; !it.IsAtEnd(); it.Advance())
    {
        marks += IsLineBreakOpportunity(it, start) ? '1' : '0';
    }
    return marks;
}

struct BreakCase
{
    const char* name;
    const char* text;
    const char* breaks; // as Breaks gives them
};

template <size_t N> void ExpectBreaks(const BreakCase (&cases)[N])
{
    for (const BreakCase& c : cases)
    {
        EXPECT_EQ(Breaks(c.text), c.breaks) << c.name;
    }
}
} // namespace

TEST(LineBreak, BreaksFollowTheRulesInLatinAndCjkText)
{
    const BreakCase cases[] = {
        {"before a space, never before the first character", "a b", "010"},
        {"no space break in front of closing punctuation", "word !", "000000"},
        {"an opening quote stays with its word", "a \"" HAN, "0100"},
        {"a closing quote stays with its word", HAN "\" ", "001"},
        {"between two ideographs", HAN HAN2, "01"},
        {"not before an ideographic full stop", HAN FULL_STOP, "00"},
        {"not after an opening fullwidth bracket", OPEN_PAREN HAN, "00"},
        {"after a hyphen", "well-known", "0000010000"},
        {"between Hangul syllables", GA NA, "01"},
        // U+3000 is both a break space and CJK breakable.
        {"before and after an ideographic space", "a" IDEO_SPACE "b", "011"},
        {"not before a small kana", HAN SMALL_TSU HAN, "001"},
        {"a zero-width space may not start a line", "a" ZERO_WIDTH "b", "000"},
        {"not inside a word of letters and digits", "abc123", "000000"},
        {"a quote between words is no closing quote", "a\"b c", "00010"},
        {"a tab and a carriage return are break spaces", "a\tb\rc", "01010"},
    };
    ExpectBreaks(cases);
}

TEST(LineBreak, CharactersBeforeTheIteratorAreFoundAcrossMalformedBytes)
{
    const BreakCase cases[] = {
        // A lone continuation byte after an ideograph is a replacement character of its own, not part
        // of the ideograph: nothing breakable stands before the 'a'.
        {"lone continuation byte",
         HAN "\x80"
             "a",
         "010"},
        {"a run of lone continuation bytes",
         HAN "\x80\x80\x80\x80\x80\x80\x80"
             "a",
         "010000000"},
        {"cut sequence before an ideograph", "\xE6\xBC" HAN, "01"},
        {"hyphen after a replacement", "\xC0\x80-k", "001"},
        {"text starting with continuation bytes", "\x80\x80" HAN, "001"},
        {"four-byte character before a hyphen", "\xF0\x9F\x98\x80-x", "001"},
    };
    ExpectBreaks(cases);
}

TEST(LineBreak, IteratorsWithoutTextOrBeforeTheStartGiveNoBreak)
{
    const char* text = "a b";
    const Utf8StringIterator start(text);
    const Utf8StringIterator none(static_cast<const char*>(nullptr));
    EXPECT_FALSE(IsLineBreakOpportunity(none, start));
    EXPECT_FALSE(IsLineBreakOpportunity(start.Advanced(1), none));
    EXPECT_FALSE(IsLineBreakOpportunity(start, start.Advanced(1)));
    EXPECT_TRUE(IsLineBreakOpportunity(start.Advanced(1), start));
}

TEST(LineBreak, KinsokuTableHoldsItsFlags)
{
    u32 before = 0;
    u32 after = 0;
    u32 both = 0;
    for (u32 cp = 0; cp <= kUnicodeLast; ++cp)
    {
        before += IsNoBreakBefore(cp);
        after += IsNoBreakAfter(cp);
        both += IsNoBreakBefore(cp) && IsNoBreakAfter(cp);
    }
    EXPECT_EQ(before, 114u);
    EXPECT_EQ(after, 36u);
    EXPECT_EQ(both, 4u);
    for (u32 cp : {0x27u, 0x2Fu, 0xB7u, 0xFFE0u})
    {
        EXPECT_TRUE(IsNoBreakBefore(cp) && IsNoBreakAfter(cp)) << std::hex << cp;
    }
    // The first and last entry of each list, and neighbours that are not in it.
    EXPECT_TRUE(IsNoBreakBefore(0x21));
    EXPECT_TRUE(IsNoBreakBefore(0x3002));
    EXPECT_TRUE(IsNoBreakBefore(0xFF9F));
    EXPECT_FALSE(IsNoBreakBefore(0x22));
    EXPECT_FALSE(IsNoBreakBefore(0x3004));
    EXPECT_TRUE(IsNoBreakAfter(0x24));
    EXPECT_TRUE(IsNoBreakAfter(0x3008));
    EXPECT_TRUE(IsNoBreakAfter(0xFFE6));
    EXPECT_FALSE(IsNoBreakAfter(0x29));
    EXPECT_FALSE(IsNoBreakAfter(0x0));
    EXPECT_FALSE(IsNoBreakAfter(0xFFFFFFFF));
}

TEST(LineBreak, CharacterClassesEndWhereTheirRangesEnd)
{
    struct Case
    {
        u32 codePoint;
        bool cjk;
    };
    const Case cases[] = {
        {0x10FF, false}, {0x1100, true},  {0x11FF, true},  {0x1200, false}, {0x2FFF, false}, {0x3000, true},
        {0xD7AF, true},  {0xD7B0, false}, {0xF8FF, false}, {0xF900, true},  {0xFAFF, true},  {0xFB00, false},
        {0xFEFF, false}, {0xFF00, true},  {0xFFDC, true},  {0xFFDD, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsCJKBreakable(c.codePoint), c.cjk) << std::hex << c.codePoint;
    }
    for (u32 cp : {0x09u, 0x0Du, 0x20u, 0x3000u})
    {
        EXPECT_TRUE(IsBreakSpace(cp)) << std::hex << cp;
    }
    for (u32 cp : {0x0Au, 0x0Bu, 0xA0u, 0x200Bu, 0x2028u})
    {
        EXPECT_FALSE(IsBreakSpace(cp)) << std::hex << cp;
    }
    EXPECT_TRUE(IsNewline(0x0A));
    EXPECT_FALSE(IsNewline(0x0D));
    EXPECT_TRUE(IsZeroWidthSpace(0x200B));
}

TEST(LineBreak, LineStartSkipsSpacesAndOneLineFeed)
{
    struct Case
    {
        const char* text;
        size_t skipped; // bytes
    };
    const Case cases[] = {
        {" \t" IDEO_SPACE "\rabc", 6}, {" \nabc", 2}, {"\n\nb", 1}, {"abc", 0}, {"  ", 2}, {"", 0},
    };
    for (const Case& c : cases)
    {
        Utf8StringIterator it(c.text);
        EXPECT_EQ(SkipLineStartSpace(it), c.text + c.skipped) << c.text;
        EXPECT_EQ(it.GetPosition(), c.text + c.skipped) << c.text;
    }
}

TEST(LineBreak, OptionWordStartsAtOneAndIsKept)
{
    EXPECT_EQ(GetLineBreakFlags(), 1);
    SetLineBreakFlags(3);
    EXPECT_EQ(GetLineBreakFlags(), 3);
    SetLineBreakFlags(1);
}
