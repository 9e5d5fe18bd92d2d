// Cuts UTF-8 text into the lines that fit a width, left to right, the way BakedStringTTF::SplitLine cuts one
// line after another: the text's characters and break points are read once (SetText) and its glyph steps
// once per size (Measure, through this thread's GlyphMetricsCache), so a text box that tries several sizes
// reads no character twice and measures no word twice at one size.
//
//   LineSplitter splitter;
//   splitter.SetText("Slice three melons");
//   splitter.Measure(font, 24.0f, 0);
//   size_t count = 0;
//   const bool cutApart = splitter.Split(200, 0, nullptr, nullptr, &count);   // counts, makes no strings
//
// Lengths are in the font's logical units. Any thread; one object is not shared between threads.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <vector>

namespace Vellum
{
class FontCacheObjectTTF;

class LineSplitter
{
public:
    // Where one line ends, as SplitLine cuts the text from a character on.
    struct Cut
    {
        size_t end = 0;      // one past the line's last character (whole: every character left)
        size_t next = 0;     // the first character of the next line (after a dropped break character)
        float width = 0.0f;  // the line's width, when hasWidth
        bool hasWidth = false; // false when the first character alone is wider than the limit, or no font
        bool forced = false; // a word wider than the limit was cut apart
        bool whole = false;  // the line is all the text left, its bytes to the end (nothing follows)
    };

    // Copies text (null: empty) and reads its characters and where a line may break.
    void SetText(const char* text);
    // The glyph steps of every character with font (null: every text stays on one line, reported) at size
    // with letterSpacing extra pixels (plus the manager's letter-spacing offset). Measuring again at the same
    // font, size and spacing costs nothing until the text or the fonts' metrics change.
    void Measure(FontCacheObjectTTF* font, float size, s32 letterSpacing);

    // The line that starts at character from (below GetCharacterCount) within maxWidth (-1: no limit).
    Cut CutLine(size_t from, s32 maxWidth) const;
    // Cuts the whole text one line after the other, as SplitTextIntoLines does left to right: appends each
    // line to lines and its first character's index (counted from firstChar) to lineStarts, and sets
    // lineCount; any may be null. True when some word was cut apart.
    bool Split(s32 maxWidth, s32 firstChar, std::vector<std::string>* lines, std::vector<s32>* lineStarts,
               size_t* lineCount) const;

    // Whether Split would make at most maxLines lines with no word cut apart; stops at the first line that
    // decides it.
    bool Fits(s32 maxWidth, size_t maxLines) const;

    size_t GetCharacterCount() const { return m_codes.size(); }
    const std::string& GetText() const { return m_text; }
    // The first byte of character index (the text's length for the count itself, 0 for index 0).
    size_t GetByteOffset(size_t index) const;

private:
    // Whether a line that starts at character from may break before character at (from < at < count).
    bool BreakBefore(size_t from, size_t at) const;
    // The break test itself, run with the line's own start.
    bool BreakBeforeInLine(size_t from, size_t at) const;

    std::string m_text;
    std::vector<u32> m_codes;
    std::vector<u32> m_offsets;   // each character's first byte, then the byte after the last character
    std::vector<u8> m_kinds;      // break character, newline
    std::vector<u8> m_breakBefore; // a break before the character, for a line starting at the text's start
    std::vector<float> m_firstSteps; // the width a character adds at a line's start
    std::vector<float> m_nextSteps;  // the width it adds after the character before it (kerned)
    bool m_haveFont = false;
    bool m_measured = false;
    FontCacheObjectTTF* m_measuredFont = nullptr;
    float m_measuredSize = 0.0f;
    float m_measuredSpacing = 0.0f;
    u32 m_measuredEpoch = 0;
};
} // namespace Vellum
