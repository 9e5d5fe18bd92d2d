// Line splitting over a text read once and measured once per size, against a straightforward splitter
// written here that measures every glyph and kerning pair through the font and tests every break point with
// the line's own start: the same lines, starts, widths, cut flags and fitted sizes over a table of texts
// (Latin, CJK with its punctuation rules, shaped Arabic, colour tags, newlines, broken UTF-8), sizes, widths
// and spacings; and the per-thread metrics following a change of the font's metrics.
#include "engine/font/bakedstringbox.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/glyphmetricscache.h"
#include "engine/font/linesplitter.h"
#include "engine/types/utf8string.h"
#include "engine/unicode/textdirection.h"
#include "engine/unicode/linebreak.h"
#include "tests/engine/font/fontfixture.h"

#include <thread>

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::ReportCapture;

namespace
{
// One cut as BakedStringTTF::SplitLine makes it, glyph by glyph through the font.
struct ReferenceCut
{
    std::string line;
    std::string rest;
    float width = -1.0f;
    bool forced = false;
    s32 consumed = -1;
};

ReferenceCut ReferenceSplitLine(FontCacheObjectTTF* font, const std::string& text, float size, s32 letterSpacing,
                                s32 maxWidth)
{
    ReferenceCut cut;
    cut.line = text;
    const FontInterface* manager = font->GetOwner();
    const float spacing =
        font->GetInverseScale() * float((manager != nullptr ? manager->GetLetterSpacingOffset() : 0) + letterSpacing);
    const Utf8StringIterator start(text.c_str());
    Utf8StringIterator it = start;
    float lineWidth = 0.0f;
    s32 i = 0;
    s32 lastBreakIndex = -1;
    float lastBreakWidth = 0.0f;
    bool skip = true;
    bool pending = false;
    bool reachedEnd = true;
    u32 previous = 0;
    while (it.GetCodePoint() != 0)
    {
        const u32 code = it.GetCodePoint();
        float advance = 0.0f;
        font->MeasureAdvance(code, size, advance);
        it.Advance();
        if (pending)
        {
            lastBreakWidth = lineWidth;
            lastBreakIndex = i;
            skip = false;
            pending = false;
        }
        pending = !it.IsAtEnd() && IsLineBreakOpportunity(it, start);
        if (IsBreakSpace(code) || IsZeroWidthSpace(code))
        {
            lastBreakWidth = lineWidth;
            lastBreakIndex = i;
            skip = true;
        }
        if (IsNewline(code))
        {
            skip = i != 0;
            i = i == 0 ? 1 : i;
            lastBreakWidth = lineWidth;
            lastBreakIndex = i;
            reachedEnd = false;
            break;
        }
        const float before = lineWidth;
        lineWidth += i == 0 ? advance + spacing + 1.0f
                            : advance + font->GetKerning(previous, code, size) + spacing + 1.0f;
        previous = code;
        if (maxWidth != -1 && lineWidth > float(maxWidth))
        {
            if (lastBreakIndex == -1)
            {
                cut.forced = true;
                lastBreakWidth = before;
                lastBreakIndex = i;
                skip = false;
            }
            reachedEnd = false;
            break;
        }
        ++i;
    }
    if (reachedEnd && (maxWidth == -1 || lineWidth <= float(maxWidth)))
    {
        cut.width = lineWidth;
        return cut;
    }
    if (i == 0)
    {
        return cut;
    }
    cut.width = lastBreakWidth;
    Utf8StringIterator at = start;
    s32 taken = 0;
    for (; taken < lastBreakIndex && !at.IsAtEnd(); ++taken)
    {
        at.Advance();
    }
    cut.line = text.substr(0, size_t(at.GetPosition() - text.c_str()));
    cut.consumed = taken;
    if (skip && !at.IsAtEnd())
    {
        at.Advance();
        ++cut.consumed;
    }
    cut.rest = text.substr(size_t(at.GetPosition() - text.c_str()));
    return cut;
}

struct ReferenceLines
{
    std::vector<std::string> lines;
    std::vector<s32> starts;
    bool forced = false;
};

// The whole text cut one line after the other, each rest cut as a text of its own.
ReferenceLines ReferenceSplit(FontCacheObjectTTF* font, const std::string& text, float size, s32 letterSpacing,
                              s32 maxWidth)
{
    ReferenceLines out;
    std::string working = text;
    s32 start = 0;
    while (!working.empty())
    {
        const ReferenceCut cut = ReferenceSplitLine(font, working, size, letterSpacing, maxWidth);
        out.forced |= cut.forced;
        out.lines.push_back(cut.line);
        out.starts.push_back(start);
        if (cut.rest.size() >= working.size() || cut.rest.empty())
        {
            break;
        }
        start += cut.consumed;
        working = cut.rest;
    }
    return out;
}

// Every size from size down in steps of 1 (or down the permitted sizes below it), the first at which the
// text fits maxLines lines without a word cut apart.
float ReferenceFit(FontCacheObjectTTF* font, const std::string& text, float size, s32 maxWidth, size_t maxLines,
                   const std::vector<float>* permitted)
{
    size_t next = permitted != nullptr ? permitted->size() : 0;
    while (next > 0 && (*permitted)[next - 1] >= size)
    {
        --next;
    }
    for (float fitted = size;;)
    {
        const ReferenceLines split = ReferenceSplit(font, text, fitted, 0, maxWidth);
        if ((split.lines.size() <= maxLines && !split.forced) || fitted <= 5.0f ||
            (permitted != nullptr && next == 0))
        {
            return fitted;
        }
        fitted = permitted != nullptr ? (*permitted)[--next] : fitted - 1.0f;
    }
}

// Shaped Arabic ("the fresh fruit is very delicious", then the same with a newline before its last word) as
// a right-to-left string table holds it: presentation forms in visual order.
constexpr const char* kShapedArabic =
    "\xEF\xBA\x8D\xEF\xBA\xAA\xEF\xBA\x9F\x20\xEF\xBA\x93\xEF\xBA\xAC\xEF\xBB\xB3\xEF\xBA\xAC\xEF\xBB\x9F\x20\xEF\xBA\x94"
    "\xEF\xBA\x9F\xEF\xBA\xAF\xEF\xBA\x8E\xEF\xBB\x84\xEF\xBB\x9F\xEF\xBA\x8D\x20\xEF\xBA\x94\xEF\xBB\xAC\xEF\xBB\x9B\xEF\xBA"
    "\x8E\xEF\xBB\x94\xEF\xBB\x9F\xEF\xBA\x8D";
constexpr const char* kShapedArabicParagraphs =
    "\xEF\xBA\x8D\xEF\xBA\xAA\xEF\xBA\x9F\x0A\xEF\xBA\x93\xEF\xBA\xAC\xEF\xBB\xB3\xEF\xBA\xAC\xEF\xBB\x9F\x20\xEF\xBA\x94"
    "\xEF\xBA\x9F\xEF\xBA\xAF\xEF\xBA\x8E\xEF\xBB\x84\xEF\xBB\x9F\xEF\xBA\x8D\x20\xEF\xBA\x94\xEF\xBB\xAC\xEF\xBB\x9B\xEF\xBA"
    "\x8E\xEF\xBB\x94\xEF\xBB\x9F\xEF\xBA\x8D";

// Left-to-right texts: every rule of the break test and of the cut somewhere in them.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = {
        "Slice three melons in one stroke",
        "AVATAR Toward LAVA Yield Tower fiji office WAVE",
        "Pineapplepineapplepineapple",
        "Kiwi\nWatermelon\n\nBanana  split",
        "\nLeading newline and trailing space ",
        "well-known state-of-the-art combo-breaker",
        "He said \"slice it\" and \"\xE6\xBC\xA2\xE5\xAD\x97\" went",   // quotes around words and ideographs
        "\xE6\xB0\xB4\xE6\x9E\x9C\xE3\x82\x92\xE5\x88\x87\xE3\x82\x8B\xE3\x80\x82\xE3\x80\x8C\xE3\x82\xB9"
        "\xE3\x82\xA4\xE3\x82\xAB\xE3\x80\x8D\xE3\x81\xA8\xE3\x83\xA1\xE3\x83\xAD\xE3\x83\xB3\xEF\xBC\x81",
        "Combo\xE2\x80\x8Bmultiplier\tbonus\r\nend",                 // U+200B, a tab, a carriage return
        "[RED]Bonus[/RED] stars [GOLD]double[/GOLD] score",          // colour tags as they stand
        "Stray \x80\x80 bytes and a cut sequence \xE6\xBC",
        // Bytes that hold no whole character still make one line.
        "\xE6", "\xE6\xBC", "\xC3", "\xF0\x9F\x8D",
        "\xEF\xBF\xBD\xC3\xA9t\xC3\xA9 \xC3\xA0 la plage, \xC3\xA7" "a gla\xC3\xA7" "ante",
    };
    return texts;
}

using LineSplitting = FontTest;

TEST_F(LineSplitting, EveryCutMatchesTheGlyphByGlyphSplitter)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    ASSERT_NE(font, nullptr);
    const auto compare = [&](const std::string& text, float size, s32 width, s32 spacing)
    {
        SCOPED_TRACE(testing::Message() << "'" << text << "' at " << size << ", width " << width << ", spacing "
                                        << spacing);
        const ReferenceCut expected = ReferenceSplitLine(font, text, size, spacing, width);
        std::string line = text;
        std::string rest = "untouched";
        float measured = -1.0f;
        bool forced = false;
        s32 consumed = -1;
        BakedStringTTF::SplitLine(font, line, rest, size, spacing, width, &measured, &forced, &consumed);
        EXPECT_EQ(line, expected.line);
        EXPECT_EQ(rest, expected.rest);
        EXPECT_EQ(measured, expected.width); // bit for bit: the same sums in the same order
        EXPECT_EQ(forced, expected.forced);
        EXPECT_EQ(consumed, expected.consumed);

        // The whole text, as a left-to-right box cuts it.
        const ReferenceLines all = ReferenceSplit(font, text, size, spacing, width);
        LineSplitter splitter;
        splitter.SetText(text.c_str());
        splitter.Measure(font, size, spacing);
        std::vector<std::string> lines;
        std::vector<s32> starts;
        size_t count = 0;
        EXPECT_EQ(splitter.Split(width, 0, &lines, &starts, &count), all.forced);
        EXPECT_EQ(lines, all.lines);
        EXPECT_EQ(starts, all.starts);
        EXPECT_EQ(count, all.lines.size());
        if (!IsRightToLeftText(text.c_str())) // a right-to-left box wraps from the text's other end
        {
            std::vector<std::string> boxLines;
            std::vector<s32> boxStarts;
            EXPECT_EQ(SplitTextIntoLines(font, size, text.c_str(), spacing, width, &boxLines, &boxStarts),
                      all.forced);
            EXPECT_EQ(boxLines, all.lines);
            EXPECT_EQ(boxStarts, all.starts);
        }
        return !HasFailure();
    };
    std::vector<std::string> texts = Texts();
    texts.push_back(kShapedArabic);
    for (const std::string& text : texts)
    {
        for (const float size : {6.0f, 11.5f, 18.0f, 27.0f})
        {
            for (const s32 width : {-1, 1, 25, 60, 120, 300})
            {
                for (const s32 spacing : {0, 3})
                {
                    ASSERT_TRUE(compare(text, size, width, spacing));
                }
            }
        }
    }
    // Where a line starts decides some break points: a line opening with a quote may break after it, where
    // the same quote after a space in the whole text holds on to its word. Every width puts a line start
    // somewhere new.
    for (const char* text : {"Go \"\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\" \"\xE3\x81\x8B\" ok",
                             "Mango \"crush\" and \"\xE3\x81\x8B\xE3\x81\x8B\""})
    {
        for (s32 width = 4; width <= 120; ++width)
        {
            ASSERT_TRUE(compare(text, 18.0f, width, 0));
        }
    }
}

TEST_F(LineSplitting, BoxesChooseTheSizeAndLinesOfTheStepByStepSearch)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    ASSERT_NE(font, nullptr);
    const std::vector<float> permitted = {8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 20.0f, 24.0f};
    for (const std::string& text : Texts())
    {
        for (const s32 width : {30, 90, 160})
        {
            for (const s32 maxLines : {1, 2, 3})
            {
                for (const std::vector<float>* sizes : {static_cast<const std::vector<float>*>(nullptr), &permitted})
                {
                    SCOPED_TRACE(testing::Message() << "'" << text << "' in " << width << ", " << maxLines
                                                    << " lines" << (sizes != nullptr ? ", permitted sizes" : ""));
                    const float expected = ReferenceFit(font, text, 22.0f, width, size_t(maxLines), sizes);
                    if (sizes == nullptr)
                    {
                        ASSERT_EQ(FitFontSizeToLines(font, 22.0f, text.c_str(), 0, width, maxLines), expected);
                    }
                    BakedStringBox box(font, 22.0f, width, 200, 0, maxLines, 0, sizes);
                    box.SetText(text.c_str());
                    {
                        ReportCapture quiet; // glyphs DejaVu Sans lacks
                        box.Update();
                    }
                    ASSERT_EQ(box.GetFittedFontSize(), expected);
                    const ReferenceLines lines = ReferenceSplit(font, text, expected, 0, width);
                    ASSERT_EQ(box.GetLineTexts(), lines.lines);
                    ASSERT_EQ(box.GetLineStarts(), lines.starts);
                    ASSERT_EQ(box.GetLines().size(), lines.lines.size());
                }
            }
        }
    }
}

// A colourising box splits the text with its tags taken out; a right-to-left one wraps the shaped text from
// its right-hand end. Both still fit at the size the line-by-line search gives.
TEST_F(LineSplitting, TaggedAndRightToLeftBoxesFitAsTheirSplitsSay)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    ASSERT_NE(font, nullptr);
    const std::string arabic = kShapedArabicParagraphs;
    struct Case
    {
        std::string text;
        ColourisationMode mode;
    };
    for (const Case& c : {Case{"[RED]Bonus[/RED] stars [GOLD]double score[/GOLD] now", COLOURISATION_COLOURISE},
                          Case{arabic, COLOURISATION_NONE}})
    {
        ASSERT_EQ(IsRightToLeftText(c.text.c_str()), c.mode == COLOURISATION_NONE);
        for (const s32 width : {40, 80, 140})
        {
            SCOPED_TRACE(testing::Message() << "'" << c.text << "' in " << width);
            BakedStringBox box(font, 22.0f, width, 200, 0, 2, 0);
            box.SetColourisation(c.mode);
            box.SetText(c.text.c_str());
            box.Update();
            const std::string stripped = box.GetText();
            float expected = 22.0f;
            std::vector<std::string> lines;
            std::vector<s32> starts;
            for (;; expected -= 1.0f)
            {
                const bool forced = SplitTextIntoLines(font, expected, stripped.c_str(), 0, width, &lines, &starts);
                if ((lines.size() <= 2 && !forced) || expected <= 5.0f)
                {
                    break;
                }
            }
            EXPECT_EQ(box.GetFittedFontSize(), expected);
            EXPECT_EQ(box.GetLineTexts(), lines);
            EXPECT_EQ(box.GetLineStarts(), starts);
        }
    }
}

// The metrics a thread remembers follow the font: a new glyph scale measures anew, and another thread
// measuring the same text at the same time gets the same answers from its own copy.
TEST_F(LineSplitting, RememberedMetricsFollowTheFontAndStayWithTheirThread)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    ASSERT_NE(font, nullptr);
    const std::string text = "AVATAR Toward LAVA Yield";
    const auto widthNow = [&]
    {
        std::string line = text;
        std::string rest;
        float width = 0.0f;
        BakedStringTTF::SplitLine(font, line, rest, 13.0f, 0, -1, &width, nullptr, nullptr);
        return width;
    };
    const float before = widthNow();
    ASSERT_EQ(before, ReferenceSplitLine(font, text, 13.0f, 0, -1).width);
    {
        ReportCapture quiet;
        m_fonts.SetScale(3.0f);
    }
    const float after = widthNow();
    EXPECT_EQ(after, ReferenceSplitLine(font, text, 13.0f, 0, -1).width);
    EXPECT_NE(after, before) << "hinted at three times the pixels, some advance differs";

    float other = 0.0f;
    std::thread thread([&] { other = widthNow(); });
    const float here = widthNow();
    thread.join();
    EXPECT_EQ(other, here);
}
} // namespace
