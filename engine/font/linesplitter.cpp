// Line splitting over a text read once: the characters, their break points and glyph steps in arrays, and the
// cut of one line as BakedStringTTF::SplitLine makes it.
#include "engine/font/linesplitter.h"

#include "engine/debug/debugreport.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/font/glyphmetricscache.h"
#include "engine/types/utf8string.h"
#include "engine/unicode/linebreak.h"

#include <algorithm>

namespace Vellum
{
namespace
{
constexpr u8 kBreakCharacter = 1; // a break space or U+200B
constexpr u8 kNewlineCharacter = 2;
constexpr u8 kStartsWithLeadByte = 4; // its first byte is no continuation byte (not a stray one)
constexpr u32 kQuote = 0x22;
} // namespace

void LineSplitter::SetText(const char* text)
{
    m_text = text != nullptr ? text : "";
    m_codes.clear();
    m_offsets.clear();
    m_kinds.clear();
    m_breakBefore.clear();
    m_measured = false;
    const char* begin = m_text.c_str();
    const char* cursor = begin;
    for (;;)
    {
        const char* at = cursor;
        const u32 code = DecodeUtf8(cursor);
        if (code == 0)
        {
            break; // the terminator, or a sequence it cuts
        }
        m_codes.push_back(code);
        m_offsets.push_back(u32(at - begin));
        m_kinds.push_back(u8((IsBreakSpace(code) || IsZeroWidthSpace(code) ? kBreakCharacter : 0) |
                             (IsNewline(code) ? kNewlineCharacter : 0) |
                             ((u8(*at) & 0xC0) != 0x80 ? kStartsWithLeadByte : 0)));
    }
    const size_t count = m_codes.size();
    m_offsets.push_back(count == 0 ? 0u : u32(cursor - begin));
    m_breakBefore.assign(count, 0);
    for (size_t i = 1; i < count; ++i)
    {
        m_breakBefore[i] =
            IsLineBreakOpportunity(begin, begin + m_offsets[i], m_codes[i], begin + m_offsets[i + 1]) ? 1 : 0;
    }
}

size_t LineSplitter::GetByteOffset(size_t index) const
{
    if (index < m_codes.size())
    {
        return size_t(m_offsets[index]);
    }
    // Without a whole character (bytes of a sequence the terminator cuts) the first line still starts at
    // the text's first byte.
    return index == 0 ? 0 : m_text.size();
}

void LineSplitter::Measure(FontCacheObjectTTF* font, float size, s32 letterSpacing)
{
    m_haveFont = font != nullptr;
    if (font == nullptr)
    {
        DEBUG_LOG("LineSplitter::Measure> Error: no font; the text is kept on one line");
        m_measured = false;
        return;
    }
    const FontInterface* manager = font->GetOwner();
    const s32 offset = manager != nullptr ? manager->GetLetterSpacingOffset() : 0;
    const float spacing = font->GetInverseScale() * float(offset + letterSpacing);
    const u32 epoch = FontCacheObjectTTF::GetMetricsEpoch();
    if (m_measured && m_measuredFont == font && m_measuredSize == size && m_measuredSpacing == spacing &&
        m_measuredEpoch == epoch)
    {
        return;
    }
    const size_t count = m_codes.size();
    m_firstSteps.resize(count);
    m_nextSteps.resize(count);
    GlyphMetricsCache& metrics = GlyphMetricsCache::ForThisThread();
    metrics.Select(font, size);
    metrics.MeasureSteps(m_codes.data(), count, spacing, m_firstSteps.data(), m_nextSteps.data());
    m_measured = true;
    m_measuredFont = font;
    m_measuredSize = size;
    m_measuredSpacing = spacing;
    m_measuredEpoch = epoch;
}

bool LineSplitter::BreakBefore(size_t from, size_t at) const
{
    // The break test looks back over the two characters before at, each found by stepping back over
    // continuation bytes to its lead byte, and asks whether the character before at is the line's first.
    // With lead bytes there, the line's start changes one thing only: a quote that opens the line has no
    // space before it, where in the whole text it may have one.
    const bool leadBefore = (m_kinds[at - 1] & kStartsWithLeadByte) != 0;
    if (at == from + 1 ? leadBefore && m_codes[from] != kQuote
                       : leadBefore && (m_kinds[at - 2] & kStartsWithLeadByte) != 0)
    {
        return m_breakBefore[at] != 0;
    }
    return BreakBeforeInLine(from, at);
}

bool LineSplitter::BreakBeforeInLine(size_t from, size_t at) const
{
    const char* begin = m_text.c_str();
    return IsLineBreakOpportunity(begin + m_offsets[from], begin + m_offsets[at], m_codes[at],
                                  begin + m_offsets[at + 1]);
}

LineSplitter::Cut LineSplitter::CutLine(size_t from, s32 maxWidth) const
{
    Cut cut;
    const size_t count = m_codes.size();
    cut.end = count;
    cut.next = count;
    if (!m_haveFont)
    {
        cut.whole = true;
        return cut;
    }
    const float limit = float(maxWidth);
    const u8* kinds = m_kinds.data();
    const u8* breaks = m_breakBefore.data();
    const float* firstSteps = m_firstSteps.data();
    const float* nextSteps = m_nextSteps.data();
    float lineWidth = 0.0f;
    size_t i = 0; // characters of the line looked at
    s64 lastBreak = -1;
    float lastBreakWidth = 0.0f;
    bool skipBreakCharacter = true;
    bool breakPending = false;
    bool reachedEnd = true;
    for (size_t at = from; at < count; ++at, ++i)
    {
        if (breakPending)
        {
            lastBreakWidth = lineWidth;
            lastBreak = s64(i);
            skipBreakCharacter = false;
            breakPending = false;
        }
        if (at + 1 < count)
        {
            // The break before the next character: from the whole text's table unless this line's start
            // may change it (two characters in, with lead bytes, the table holds).
            breakPending = at >= from + 2 && (kinds[at] & kinds[at - 1] & kStartsWithLeadByte) != 0
                               ? breaks[at + 1] != 0
                               : BreakBefore(from, at + 1);
        }
        const u8 kind = kinds[at];
        if ((kind & kBreakCharacter) != 0)
        {
            lastBreakWidth = lineWidth;
            lastBreak = s64(i);
            skipBreakCharacter = true;
        }
        if ((kind & kNewlineCharacter) != 0)
        {
            skipBreakCharacter = true;
            if (i == 0)
            {
                i = 1; // a line of its own newline
                skipBreakCharacter = false;
            }
            lastBreakWidth = lineWidth;
            lastBreak = s64(i);
            reachedEnd = false;
            break;
        }
        const float before = lineWidth;
        lineWidth += i == 0 ? firstSteps[at] : nextSteps[at];
        if (maxWidth != -1 && lineWidth > limit)
        {
            if (lastBreak == -1)
            {
                cut.forced = true;
                lastBreakWidth = before;
                lastBreak = s64(i);
                skipBreakCharacter = false;
            }
            reachedEnd = false;
            break;
        }
    }

    if (reachedEnd && (maxWidth == -1 || lineWidth <= limit))
    {
        cut.whole = true;
        cut.hasWidth = true;
        cut.width = lineWidth;
        return cut;
    }
    if (i == 0)
    {
        // The first character alone is wider than the limit: no endless wrapping.
        cut.whole = true;
        return cut;
    }
    cut.hasWidth = true;
    cut.width = lastBreakWidth;
    cut.end = std::min(from + size_t(lastBreak), count);
    cut.next = cut.end + (skipBreakCharacter && cut.end < count ? 1 : 0);
    return cut;
}

bool LineSplitter::Split(s32 maxWidth, s32 firstChar, std::vector<std::string>* lines,
                         std::vector<s32>* lineStarts, size_t* lineCount) const
{
    bool forced = false;
    size_t made = 0;
    s32 start = firstChar;
    size_t from = 0;
    // Bytes past the last character (a sequence the terminator cuts) still make a line of their own.
    while (GetByteOffset(from) < m_text.size())
    {
        const Cut cut = CutLine(from, maxWidth);
        forced |= cut.forced;
        ++made;
        const size_t begin = GetByteOffset(from);
        if (lines != nullptr)
        {
            const size_t end = cut.whole ? m_text.size() : GetByteOffset(cut.end);
            lines->emplace_back(m_text, begin, end - begin);
        }
        if (lineStarts != nullptr)
        {
            lineStarts->push_back(start);
        }
        // Every cut takes at least one character; this only guards against a cut that took none.
        if (cut.whole || cut.next <= from)
        {
            break;
        }
        start += s32(cut.next - from);
        from = cut.next;
    }
    if (lineCount != nullptr)
    {
        *lineCount = made;
    }
    return forced;
}

bool LineSplitter::Fits(s32 maxWidth, size_t maxLines) const
{
    size_t made = 0;
    size_t from = 0;
    while (GetByteOffset(from) < m_text.size())
    {
        const Cut cut = CutLine(from, maxWidth);
        if (cut.forced || ++made > maxLines)
        {
            return false;
        }
        if (cut.whole || cut.next <= from)
        {
            break;
        }
        from = cut.next;
    }
    return true;
}
} // namespace Vellum
