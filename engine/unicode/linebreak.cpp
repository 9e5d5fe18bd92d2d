// The line-break rules over UTF-8 text: character classes and the break test before a character.
#include "engine/unicode/linebreak.h"

#include "engine/types/utf8string.h"

#include <atomic>

namespace Vellum
{
namespace
{
constexpr u32 kQuote = 0x22;
constexpr u32 kHyphen = 0x2D;
constexpr u32 kLineFeed = 0x0A;

// A lead byte takes at most five continuation bytes; a longer run holds lone continuation bytes.
constexpr int kMaxContinuations = 5;

std::atomic<int> g_lineBreakFlags{1};

bool IsContinuationByte(char byte)
{
    return (u8(byte) & 0xC0) == 0x80;
}

// The character that ends just before position, in text that begins at begin (position > begin): its code
// point as the forward decoder yields it, and its first byte in start. Every byte that is not a continuation
// byte starts a character of the forward walk, so the walk is resumed from the nearest such byte; when
// there is none within reach, the byte before position is a lone continuation byte, a character of its own.
u32 PreviousCodePoint(const char* begin, const char* position, const char*& start)
{
    const char* boundary = position - 1;
    int steps = 0;
    while (boundary > begin && IsContinuationByte(*boundary) && steps <= kMaxContinuations)
    {
        --boundary;
        ++steps;
    }
    if (IsContinuationByte(*boundary) && boundary != begin)
    {
        start = position - 1;
        return kUnicodeReplacement;
    }
    u32 codePoint = 0;
    const char* cursor = boundary;
    do
    {
        start = cursor;
        codePoint = DecodeUtf8(cursor);
    } while (cursor < position && codePoint != 0);
    return codePoint;
}
} // namespace

bool IsBreakSpace(u32 codePoint)
{
    return codePoint == 0x09 || codePoint == 0x0D || codePoint == 0x20 || codePoint == 0x3000;
}

bool IsNewline(u32 codePoint)
{
    return codePoint == kLineFeed;
}

bool IsZeroWidthSpace(u32 codePoint)
{
    return codePoint == kZeroWidthSpace;
}

bool IsCJKBreakable(u32 codePoint)
{
    return (codePoint >= 0x1100 && codePoint <= 0x11FF) || (codePoint >= 0x3000 && codePoint <= 0xD7AF) ||
           (codePoint >= 0xF900 && codePoint <= 0xFAFF) || (codePoint >= 0xFF00 && codePoint <= 0xFFDC);
}

bool IsLineBreakOpportunity(const Utf8StringIterator& it, const Utf8StringIterator& start)
{
    return IsLineBreakOpportunity(start.GetPosition(), it.GetPosition(), it.GetCodePoint(), it.GetNextPosition());
}

bool IsLineBreakOpportunity(const char* begin, const char* position, u32 codePoint, const char* next)
{
    if (begin == nullptr || position == nullptr || position <= begin)
    {
        return false; // no text, or the first character (or before it)
    }
    const u32 c = codePoint;
    const char* cursor = next;
    const u32 n = DecodeUtf8(cursor); // 0 when c is the last character or the terminator
    const char* previousStart = nullptr;
    const u32 p = PreviousCodePoint(begin, position, previousStart);

    if (IsBreakSpace(c) && IsNoBreakBefore(n))
    {
        return false;
    }
    if (previousStart > begin && p == kQuote && !IsBreakSpace(c))
    {
        const char* ignored = nullptr;
        if (IsBreakSpace(PreviousCodePoint(begin, previousStart, ignored)))
        {
            return false; // an opening quote stays with its word
        }
    }
    if (!IsBreakSpace(p) && c == kQuote && IsBreakSpace(n))
    {
        return false; // a closing quote stays with its word
    }
    const bool breakable = IsBreakSpace(c) || IsCJKBreakable(c) || IsCJKBreakable(p) || p == kHyphen;
    return breakable && !IsNoBreakBefore(c) && !IsNoBreakAfter(p);
}

void SetLineBreakFlags(int flags)
{
    g_lineBreakFlags.store(flags, std::memory_order_relaxed);
}

int GetLineBreakFlags()
{
    return g_lineBreakFlags.load(std::memory_order_relaxed);
}

const char* SkipLineStartSpace(Utf8StringIterator& it)
{
    if (it.GetPosition() == nullptr)
    {
        return nullptr;
    }
    while (!it.IsAtEnd() && IsBreakSpace(it.GetCodePoint()))
    {
        it.Advance();
    }
    if (!it.IsAtEnd() && IsNewline(it.GetCodePoint()))
    {
        it.Advance();
    }
    return it.GetPosition();
}
} // namespace Vellum
