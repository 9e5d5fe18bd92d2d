// Where a line of text may be broken: the character classes of the line splitters (break spaces, newline,
// breakable CJK characters), the kinsoku flags of characters that may not start or end a line, and the break
// test itself. Pure functions over code points; the kinsoku table is constant data.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class Utf8StringIterator;

constexpr u32 kZeroWidthSpace = 0x200B;

// Tab, carriage return, space and the ideographic space U+3000.
bool IsBreakSpace(u32 codePoint);
// Line feed only.
bool IsNewline(u32 codePoint);
// U+200B: a break point that the line splitters treat like a break space.
bool IsZeroWidthSpace(u32 codePoint);
// Characters a line may be broken before or after on their own: Hangul jamo (U+1100-U+11FF), the CJK
// symbols, kana, ideographs and Hangul syllables (U+3000-U+D7AF), the compatibility ideographs
// (U+F900-U+FAFF) and the fullwidth and halfwidth forms (U+FF00-U+FFDC).
bool IsCJKBreakable(u32 codePoint);

// Kinsoku flags, by exact code point (a character outside the table has neither): closing punctuation,
// small kana and the like may not start a line; opening brackets and currency signs may not end one.
bool IsNoBreakBefore(u32 codePoint);
bool IsNoBreakAfter(u32 codePoint);

// Whether a line may be broken just before the character at it, in the text that starts at start (both
// iterate the same text; start is on its first character). Never before the first character; a space is
// no break point in front of a character that may not start a line; a straight quote (U+0022) stays with
// the word it opens or closes. Otherwise a break is allowed before a break space, before or after a CJK
// breakable character and after a hyphen, unless the kinsoku flags of the two characters forbid it.
// The characters before it are found by stepping back over the bytes, so a call costs the same anywhere in
// the text. An iterator without text, or one before start, gives false.
bool IsLineBreakOpportunity(const Utf8StringIterator& it, const Utf8StringIterator& start);
// The same test without an iterator: the character codePoint starts at position and the next one at next, in
// the text that starts at begin (all in one NUL-terminated text).
bool IsLineBreakOpportunity(const char* begin, const char* position, u32 codePoint, const char* next);

// The process-wide option word of the break rules. It starts at 1, the only value with defined rules; it is
// stored and returned, and the rules above do not read it.
void SetLineBreakFlags(int flags);
int GetLineBreakFlags();

// Moves the iterator past the tabs, carriage returns, spaces and U+3000 at its position, then past one line
// feed when one follows. Returns the position reached (the first byte of the character the next line
// starts with, or the terminator).
const char* SkipLineStartSpace(Utf8StringIterator& it);
} // namespace Vellum
