// A word-wrapped text box: its style setters, splitting its text into lines, fitting the font size and
// building one layered string per line.
#include "engine/font/bakedstringbox.h"

#include "engine/debug/debugreport.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/font/linesplitter.h"
#include "engine/types/utf8string.h"
#include "engine/unicode/linebreak.h"
#include "engine/unicode/textdirection.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Vellum
{
namespace
{
constexpr float kSmallestShrinkSize = 5.0f; // the size loops stop at the first size at or below it
constexpr float kSmallestHeightFitSize = 6.0f;
constexpr s32 kNoWidthLimit = -1;

// The left-to-right split: lines cut one after the other from the start of the text, each line's start
// counted from firstChar. Appends to lines and lineStarts (either may be null).
bool SplitLeftToRight(FontCacheObjectTTF* font, float size, const std::string& text, s32 letterSpacing, s32 width,
                      s32 firstChar, std::vector<std::string>* lines, std::vector<s32>* lineStarts)
{
    LineSplitter splitter;
    splitter.SetText(text.c_str());
    splitter.Measure(font, size, letterSpacing);
    return splitter.Split(width, firstChar, lines, lineStarts, nullptr);
}

// One word of a right-to-left paragraph: its bytes in the paragraph and the index of its first character in
// the whole text.
struct Word
{
    size_t begin;
    size_t end;
    s32 firstChar;
};

// The words of a paragraph (the runs between break spaces); firstChar is the paragraph's first character.
std::vector<Word> SplitIntoWords(const std::string& paragraph, s32 firstChar)
{
    std::vector<Word> words;
    bool inWord = false;
    s32 index = firstChar;
    for (Utf8StringIterator it(paragraph.c_str()); !it.IsAtEnd(); it.Advance(), ++index)
    {
        const size_t at = size_t(it.GetPosition() - paragraph.c_str());
        const size_t next = size_t(it.GetNextPosition() - paragraph.c_str());
        if (IsBreakSpace(it.GetCodePoint()))
        {
            inWord = false;
            continue;
        }
        if (!inWord)
        {
            words.push_back(Word{at, next, index});
            inWord = true;
        }
        words.back().end = next;
    }
    return words;
}

// A right-to-left text holds its characters in visual order, as the shaper left it: the sentence runs
// backwards, its first word at the right-hand end, and its paragraphs come last first. So each paragraph's
// words are wrapped in reading order (last word first), and each line then takes its words back in visual
// order: the top line holds the right-hand end of the paragraph, the reader's first words. A paragraph with
// a word wider than the width is cut left to right as it stands.
bool SplitRightToLeft(FontCacheObjectTTF* font, float size, const std::string& text, s32 letterSpacing, s32 width,
                      std::vector<std::string>* lines, std::vector<s32>* lineStarts)
{
    struct Paragraph
    {
        std::string text;
        s32 firstChar;
    };
    std::vector<Paragraph> paragraphs(1, Paragraph{std::string(), 0});
    s32 index = 0;
    for (Utf8StringIterator it(text.c_str()); !it.IsAtEnd(); it.Advance(), ++index)
    {
        if (IsNewline(it.GetCodePoint()))
        {
            paragraphs.push_back(Paragraph{std::string(), index + 1});
            continue;
        }
        paragraphs.back().text.append(it.GetPosition(), size_t(it.GetNextPosition() - it.GetPosition()));
    }
    bool forced = false;
    std::vector<std::string> readingLines;
    for (auto paragraph = paragraphs.rbegin(); paragraph != paragraphs.rend(); ++paragraph)
    {
        const std::vector<Word> words = SplitIntoWords(paragraph->text, paragraph->firstChar);
        if (words.empty())
        {
            if (lines != nullptr)
            {
                lines->push_back(std::string());
            }
            if (lineStarts != nullptr)
            {
                lineStarts->push_back(paragraph->firstChar);
            }
            continue;
        }
        std::string reading;
        for (auto word = words.rbegin(); word != words.rend(); ++word)
        {
            reading += (reading.empty() ? "" : " ") + paragraph->text.substr(word->begin, word->end - word->begin);
        }
        readingLines.clear();
        if (SplitLeftToRight(font, size, reading, letterSpacing, width, 0, &readingLines, nullptr))
        {
            forced = true;
            SplitLeftToRight(font, size, paragraph->text, letterSpacing, width, paragraph->firstChar, lines,
                             lineStarts);
            continue;
        }
        size_t last = words.size(); // one past the last word still to place
        for (const std::string& readingLine : readingLines)
        {
            const size_t count = std::min(SplitIntoWords(readingLine, 0).size(), last);
            if (count == 0)
            {
                continue;
            }
            const Word& first = words[last - count];
            const Word& end = words[last - 1];
            if (lines != nullptr)
            {
                lines->push_back(paragraph->text.substr(first.begin, end.end - first.begin));
            }
            if (lineStarts != nullptr)
            {
                lineStarts->push_back(first.firstChar);
            }
            last -= count;
        }
    }
    return forced;
}
} // namespace

bool SplitTextIntoLines(FontCacheObjectTTF* font, float size, const char* text, s32 letterSpacing, s32 width,
                        std::vector<std::string>* lines, std::vector<s32>* lineStarts)
{
    if (lines != nullptr)
    {
        lines->clear();
    }
    if (lineStarts != nullptr)
    {
        lineStarts->clear();
    }
    const std::string whole = text != nullptr ? text : "";
    if (width != kNoWidthLimit && IsRightToLeftText(whole.c_str()))
    {
        return SplitRightToLeft(font, size, whole, letterSpacing, width, lines, lineStarts);
    }
    return SplitLeftToRight(font, size, whole, letterSpacing, width, 0, lines, lineStarts);
}

float ComputeTextHeight(float size, s32 lineCount, s32 lineSpacing)
{
    if (lineCount == 0)
    {
        return 0.0f;
    }
    return float(lineCount) * size + float(lineCount - 1) * float(lineSpacing);
}

float FitFontSizeToLines(FontCacheObjectTTF* font, float size, const char* text, s32 letterSpacing, s32 width,
                         s32 maxLines)
{
    const size_t limit = maxLines < 1 ? 999999u : size_t(maxLines);
    const bool rightToLeft = width != kNoWidthLimit && IsRightToLeftText(text != nullptr ? text : "");
    LineSplitter splitter;
    splitter.SetText(text);
    std::vector<std::string> lines;
    float fitted = size;
    for (;;)
    {
        bool fits = false;
        if (rightToLeft)
        {
            const bool forced = SplitTextIntoLines(font, fitted, text, letterSpacing, width, &lines, nullptr);
            fits = lines.size() <= limit && !forced;
        }
        else
        {
            splitter.Measure(font, fitted, letterSpacing);
            fits = splitter.Fits(width, limit);
        }
        if (fits || fitted <= kSmallestShrinkSize)
        {
            return fitted;
        }
        fitted -= 1.0f;
    }
}

BakedStringBox::BakedStringBox(FontCacheObjectTTF* font, float size, s32 width, s32 height, s32 alignment,
                               s32 maxLines, s32 lineSpacing)
{
    Init(font, size, width, height, alignment, maxLines, lineSpacing);
}

BakedStringBox::BakedStringBox(FontCacheObjectTTF* font, float size, s32 width, s32 height, s32 alignment,
                               s32 maxLines, s32 lineSpacing, const std::vector<float>* permittedSizes)
{
    Init(font, size, width, height, alignment, maxLines, lineSpacing);
    m_permittedFontSizes = permittedSizes;
}

BakedStringBox::~BakedStringBox()
{
    Release();
}

void BakedStringBox::Init(FontCacheObjectTTF* font, float size, s32 width, s32 height, s32 alignment,
                          s32 maxLines, s32 lineSpacing)
{
    DEBUG_ASSERT_MSG(width > 0, "BakedStringBox: width is too small! width=%i", width);
    m_font = font;
    m_letterSpacing = Manager().GetDefaultLetterSpacing();
    for (Colour& colour : m_strokeColours)
    {
        colour = Colour::White;
    }
    for (Colour& colour : m_textColours)
    {
        colour = Colour::White;
    }
    m_innerGlowColour = Colour::White;
    m_dropShadowColour = Colour::White;
    m_bevelColourA = Colour::White;
    m_bevelColourB = Colour::White;
    m_fontSize = size;
    m_fittedFontSize = size;
    m_width = width;
    m_height = height;
    m_alignment = alignment;
    m_maxLines = maxLines;
    m_lineSpacing = lineSpacing;
}

void BakedStringBox::Release()
{
    m_lines.clear();
    m_lineTexts.clear();
    m_lineStarts.clear();
    delete[] m_text;
    m_text = nullptr;
    m_textCapacity = 0;
    m_colouriser.reset();
}

FontInterface& BakedStringBox::Manager() const
{
    FontInterface* owner = m_font != nullptr ? m_font->GetOwner() : nullptr;
    return owner != nullptr ? *owner : FontInterface::GetInstance();
}

void BakedStringBox::MarkRestyled()
{
    m_contentDirty = true;
    m_restyled = true;
}

// ---- content ----------------------------------------------------------------------------------------------

void BakedStringBox::SetText(const char* text)
{
    if (text == nullptr || (m_text != nullptr && std::strcmp(m_text, text) == 0))
    {
        return;
    }
    m_contentDirty = true;
    const size_t bytes = std::strlen(text) + 1;
    if (bytes > m_textCapacity)
    {
        delete[] m_text;
        m_text = new (std::nothrow) char[bytes];
        m_textCapacity = m_text != nullptr ? bytes : 0;
        DEBUG_ASSERT(m_text);
        if (m_text == nullptr)
        {
            return;
        }
    }
    std::memcpy(m_text, text, bytes);
    if (m_colouriser)
    {
        m_colouriser->Colourise(m_text);
    }
    m_rightToLeft = IsRightToLeftText(m_text);
}

void BakedStringBox::SetFontSize(float size)
{
    if (size != m_fontSize)
    {
        m_fontSize = size;
        MarkRestyled();
    }
}

void BakedStringBox::SetMaxLines(s32 maxLines)
{
    m_maxLines = maxLines;
    MarkRestyled();
}

void BakedStringBox::SetLetterSpacing(s32 spacing)
{
    m_letterSpacing = spacing;
    MarkRestyled();
}

void BakedStringBox::SetSingleLine()
{
    m_singleLine = true;
}

void BakedStringBox::SetColourisation(ColourisationMode mode)
{
    if (mode == COLOURISATION_NONE)
    {
        if (m_colouriser)
        {
            // The lines' main layers point at it: they go with it and are built again.
            m_lines.clear();
            m_colouriser.reset();
            MarkRestyled();
        }
    }
    else if (!m_colouriser)
    {
        m_colouriser = std::make_unique<FontColouriser>();
        MarkRestyled();
    }
}

void BakedStringBox::SetDimensions(s32 width, s32 height, s32 maxLines, s32 lineSpacing)
{
    m_width = width;
    m_height = height;
    m_maxLines = maxLines;
    m_lineSpacing = lineSpacing;
    MarkRestyled();
}

// ---- colours and effects
// ------------------------------------------------------------------------------------

void BakedStringBox::SetColour(const Colour& colour, bool applyNow)
{
    if (m_textColourCount == 1 && !m_metallic && m_textColours[0] == colour)
    {
        return;
    }
    m_textColours[0] = colour;
    m_textColourCount = 1;
    m_metallic = false;
    if (!applyNow)
    {
        MarkRestyled();
        return;
    }
    m_linesRecoloured = m_linesRecoloured || !m_lines.empty();
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->SetColour(colour);
    }
}

void BakedStringBox::SetGradientColours(const Colour& top, const Colour& bottom, bool applyNow)
{
    if (m_textColourCount == 2 && !m_metallic && m_textColours[0] == top && m_textColours[1] == bottom)
    {
        return;
    }
    m_textColours[0] = top;
    m_textColours[1] = bottom;
    m_textColourCount = 2;
    m_metallic = false;
    if (!applyNow)
    {
        MarkRestyled();
        return;
    }
    m_linesRecoloured = m_linesRecoloured || !m_lines.empty();
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->SetGradientColours(top, bottom);
    }
}

void BakedStringBox::SetThreeColourGradient(const Colour& top, const Colour& middle, const Colour& bottom,
                                            bool applyNow)
{
    if (m_textColourCount == 3 && !m_metallic && m_textColours[0] == top && m_textColours[1] == middle &&
        m_textColours[2] == bottom)
    {
        return;
    }
    m_textColours[0] = top;
    m_textColours[1] = middle;
    m_textColours[2] = bottom;
    m_textColourCount = 3;
    m_metallic = false;
    if (!applyNow)
    {
        MarkRestyled();
        return;
    }
    m_linesRecoloured = m_linesRecoloured || !m_lines.empty();
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->SetThreeColourGradient(top, middle, bottom);
    }
}

void BakedStringBox::SetMetallicGradient(const Colour& a, const Colour& b, const Colour& c, const Colour& d,
                                         bool applyNow)
{
    if (m_textColourCount == 4 && m_metallic && m_textColours[0] == a && m_textColours[1] == b &&
        m_textColours[2] == c && m_textColours[3] == d)
    {
        return;
    }
    m_textColours[0] = a;
    m_textColours[1] = b;
    m_textColours[2] = c;
    m_textColours[3] = d;
    m_textColourCount = 4;
    m_metallic = true;
    if (!applyNow)
    {
        MarkRestyled();
        return;
    }
    m_linesRecoloured = m_linesRecoloured || !m_lines.empty();
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->SetMetallicGradient(a, b, c, d);
    }
}

void BakedStringBox::SetAlpha(u8 alpha)
{
    for (Colour& colour : m_textColours)
    {
        colour.a = alpha;
    }
    m_linesRecoloured = m_linesRecoloured || !m_lines.empty();
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->SetAlpha(alpha);
    }
}

void BakedStringBox::SetStroke(float size, const Colour& colour)
{
    if (m_strokeColourCount == 1 && m_strokeSize == size && m_strokeColours[0] == colour)
    {
        return;
    }
    m_strokeColourCount = 1;
    m_strokeSize = size;
    m_strokeColours[0] = colour;
    MarkRestyled();
}

void BakedStringBox::SetStrokeGradient(float size, const Colour& top, const Colour& bottom)
{
    if (m_strokeColourCount == 2 && m_strokeSize == size && m_strokeColours[0] == top &&
        m_strokeColours[1] == bottom)
    {
        return;
    }
    m_strokeColourCount = 2;
    m_strokeSize = size;
    m_strokeColours[0] = top;
    m_strokeColours[1] = bottom;
    MarkRestyled();
}

void BakedStringBox::SetStrokeThreeColourGradient(float size, const Colour& top, const Colour& middle,
                                                  const Colour& bottom)
{
    if (m_strokeColourCount == 3 && m_strokeSize == size && m_strokeColours[0] == top &&
        m_strokeColours[1] == middle && m_strokeColours[2] == bottom)
    {
        return;
    }
    m_strokeColourCount = 3;
    m_strokeSize = size;
    m_strokeColours[0] = top;
    m_strokeColours[1] = middle;
    m_strokeColours[2] = bottom;
    MarkRestyled();
}

void BakedStringBox::SetInnerGlow(float size, const Colour& colour)
{
    if (m_innerGlowSize != size || m_innerGlowColour != colour)
    {
        m_innerGlowSize = size;
        m_innerGlowColour = colour;
        MarkRestyled();
    }
}

void BakedStringBox::SetDropShadow(float size, const Colour& colour, const Vector3& offset, s32 style)
{
    if (m_dropShadowSize != size || m_dropShadowColour != colour || m_dropShadowOffset != offset ||
        m_dropShadowStyle != style)
    {
        m_dropShadowSize = size;
        m_dropShadowColour = colour;
        m_dropShadowOffset = offset;
        m_dropShadowStyle = style;
        MarkRestyled();
    }
}

void BakedStringBox::SetDropShadowOffset(const Vector3& offset)
{
    if (offset == m_dropShadowOffset)
    {
        return;
    }
    m_dropShadowOffset = offset;
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->m_dropShadowOffset = offset;
    }
}

void BakedStringBox::SetBevel(float size, float depth, float azimuth, float zenith, const Colour& colourA,
                              const Colour& colourB)
{
    if (m_bevelSize != size || m_bevelDepth != depth || m_bevelAzimuth != azimuth ||
        m_bevelZenith != zenith || m_bevelColourA != colourA || m_bevelColourB != colourB)
    {
        m_bevelSize = size;
        m_bevelDepth = depth;
        m_bevelAzimuth = azimuth;
        m_bevelZenith = zenith;
        m_bevelColourA = colourA;
        m_bevelColourB = colourB;
        MarkRestyled();
    }
}

// ---- building ---------------------------------------------------------------------------------------------

void BakedStringBox::Update()
{
    Rebuild();
    // Lines whose glyphs a font reload dropped have no bounds to lay out (or to be found on screen by).
    BakeDroppedLines();
    LayOutLines();
}

bool BakedStringBox::SplitAt(float size)
{
    const s32 width = m_singleLine ? kNoWidthLimit : m_width;
    if (m_rightToLeft && width != kNoWidthLimit)
    {
        return SplitTextIntoLines(m_font, size, m_text, m_letterSpacing, width, &m_lineTexts, &m_lineStarts);
    }
    m_lineTexts.clear();
    m_lineStarts.clear();
    m_splitter.Measure(m_font, size, m_letterSpacing);
    return m_splitter.Split(width, 0, &m_lineTexts, &m_lineStarts, nullptr);
}

bool BakedStringBox::FitsAt(float size)
{
    const s32 width = m_singleLine ? kNoWidthLimit : m_width;
    const size_t limit = size_t(LineLimit());
    if (m_rightToLeft && width != kNoWidthLimit)
    {
        const bool forced = SplitAt(size);
        return m_lineTexts.size() <= limit && !forced;
    }
    m_splitter.Measure(m_font, size, m_letterSpacing);
    return m_splitter.Fits(width, limit);
}

bool BakedStringBox::CountLinesAt(float size, size_t& count)
{
    const s32 width = m_singleLine ? kNoWidthLimit : m_width;
    if (m_rightToLeft && width != kNoWidthLimit)
    {
        const bool forced = SplitAt(size);
        count = m_lineTexts.size();
        return forced;
    }
    m_splitter.Measure(m_font, size, m_letterSpacing);
    return m_splitter.Split(width, 0, nullptr, nullptr, &count);
}

void BakedStringBox::Rebuild()
{
    if (!m_contentDirty)
    {
        return;
    }
    DEBUG_ASSERT_MSG(m_text != NULL,
                     "Text not set! Please set the text before attempting to rebuild the mesh!");
    m_fittedFontSize = m_fontSize;
    if (m_text == nullptr)
    {
        m_lines.clear();
        m_lineTexts.clear();
        m_lineStarts.clear();
        m_contentDirty = false;
        m_layoutDirty = true;
        return;
    }
    // The sizes are tried by counting lines alone; the lines are made once, at the size chosen.
    if (m_permittedFontSizes != nullptr)
    {
        m_fittedFontSize = FitFontSizeFromList();
    }
    else
    {
        m_splitter.SetText(m_text);
        for (;;)
        {
            if (FitsAt(m_fittedFontSize) || m_fittedFontSize <= kSmallestShrinkSize || m_singleLine)
            {
                break;
            }
            m_fittedFontSize -= 1.0f;
        }
    }
    SplitAt(m_fittedFontSize);

    const bool sameShape = m_lines.size() == m_lineTexts.size() && m_linesFontSize == m_fittedFontSize;
    if (!m_restyled && (sameShape || !m_linesRecoloured))
    {
        // Only the text changed: the lines there are keep their style and are baked again with their new
        // texts; a longer text makes the lines it adds, a shorter one drops the rest.
        const size_t kept = std::min(m_lines.size(), m_lineTexts.size());
        m_lines.resize(kept);
        for (size_t i = 0; i < kept; ++i)
        {
            if (m_linesFontSize != m_fittedFontSize)
            {
                m_lines[i]->SetSize(m_fittedFontSize);
            }
            m_lines[i]->SetText(m_lineTexts[i].c_str(), m_lineStarts[i]);
        }
        for (size_t i = kept; i < m_lineTexts.size(); ++i)
        {
            m_lines.push_back(MakeLine(i));
        }
        m_linesFontSize = m_fittedFontSize;
        m_contentDirty = false;
        m_layoutDirty = true;
        return;
    }
    m_lines.clear();
    m_restyled = false;
    m_linesRecoloured = false;
    m_linesFontSize = m_fittedFontSize;
    for (size_t i = 0; i < m_lineTexts.size(); ++i)
    {
        m_lines.push_back(MakeLine(i));
    }
    m_contentDirty = false;
    m_layoutDirty = true;
}

std::unique_ptr<FancyBakedString> BakedStringBox::MakeLine(size_t index) const
{
    std::unique_ptr<FancyBakedString> line = std::make_unique<FancyBakedString>(
        m_font, m_lineTexts[index].c_str(), m_fittedFontSize, m_textColours[0], m_letterSpacing, 0.0f,
        m_strokeSize, m_strokeColours[0], m_dropShadowSize, m_dropShadowColour, m_innerGlowSize,
        m_innerGlowColour, m_dropShadowStyle, m_bevelSize, m_bevelDepth, m_bevelAzimuth, m_bevelZenith,
        m_bevelColourA, m_bevelColourB, m_colouriser.get(), m_lineStarts[index]);
    if (m_metallic)
    {
        line->SetMetallicGradient(m_textColours[0], m_textColours[1], m_textColours[2], m_textColours[3]);
    }
    else if (m_textColourCount == 2)
    {
        line->SetGradientColours(m_textColours[0], m_textColours[1]);
    }
    else if (m_textColourCount == 3)
    {
        line->SetThreeColourGradient(m_textColours[0], m_textColours[1], m_textColours[2]);
    }
    if (m_strokeColourCount == 2)
    {
        line->SetStrokeGradientColours(m_strokeColours[0], m_strokeColours[1]);
    }
    else if (m_strokeColourCount == 3)
    {
        line->SetStrokeThreeColourGradient(m_strokeColours[0], m_strokeColours[1], m_strokeColours[2]);
    }
    line->m_dropShadowOffset = m_dropShadowOffset;
    return line;
}

float BakedStringBox::FitFontSizeFromList()
{
    const std::vector<float>& sizes = *m_permittedFontSizes;
    float fitted = m_fontSize;
    // Walked from the largest size down, past every size at or above the requested one.
    size_t next = sizes.size();
    while (next > 0 && sizes[next - 1] >= m_fontSize)
    {
        --next;
    }
    m_splitter.SetText(m_text);
    for (;;)
    {
        if (FitsAt(fitted) || fitted <= kSmallestShrinkSize || m_singleLine || next == 0)
        {
            return fitted;
        }
        fitted = sizes[--next];
    }
}

void BakedStringBox::ShrinkToFitHeight()
{
    float size = m_fontSize;
    if (m_text != nullptr)
    {
        m_splitter.SetText(m_text);
        for (;;)
        {
            size_t count = 0;
            CountLinesAt(size, count);
            if (float(m_height) > ComputeTextHeight(size, s32(count), m_lineSpacing))
            {
                break;
            }
            size -= 1.0f;
            if (size <= kSmallestHeightFitSize)
            {
                break;
            }
        }
    }
    SetFontSize(size);
}
} // namespace Vellum
