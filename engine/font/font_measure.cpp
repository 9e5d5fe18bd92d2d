// Bitmap fonts: measuring text and deciding where its lines wrap.
#include "engine/file/stringfunctions_common.h"
#include "engine/font/font.h"
#include "engine/unicode/linebreak.h"

#include <cstring>

namespace Vellum
{
namespace
{
void AdvancePast(Utf8StringIterator& it, const char* end)
{
    while (!it.IsAtEnd() && it.GetPosition() < end)
    {
        it.Advance();
    }
}
} // namespace

const char* Font::TagEnd(const char* text)
{
    if (StrCompareNoCaseN(text, "<font ", 6) != 0 && StrCompareNoCaseN(text, "</font", 6) != 0)
    {
        return nullptr;
    }
    const char* close = std::strchr(text, '>');
    return close != nullptr ? close + 1 : nullptr;
}

// The word is the text from it to the next break opportunity, the next newline or the end. When pen x plus
// the word (each letter's advance and extra spacing, times scale) passes width, the line breaks before the
// word, unless the word alone is wider than a line: it then stays, and a later call from inside the word
// breaks it where the rest fits a whole line.
const char* Font::FindWrapPosition(const Utf8StringIterator& it, float penX, float width, float scale,
                                   float extra) const
{
    if (width <= 0.0f)
    {
        return nullptr;
    }
    float x = penX;
    Utf8StringIterator walk = it;
    while (!walk.IsAtEnd())
    {
        const u32 c = walk.GetCodePoint();
        if (IsNewline(c) || IsLineBreakOpportunity(walk, it))
        {
            break;
        }
        if (c == '<')
        {
            if (const char* end = TagEnd(walk.GetPosition()))
            {
                AdvancePast(walk, end);
                continue;
            }
        }
        if (const FontChar* letter = FindChar(s32(c)))
        {
            x += (GetKerning(0, c) + letter->xadvance + extra * (c == ' ' ? 3.0f : 1.0f)) * scale;
        }
        walk.Advance();
    }
    // A justified line is stretched to exactly the width; the slack keeps rounding from wrapping it.
    const float limit = width * (1.0f + 1e-5f);
    if (x <= limit)
    {
        return nullptr;
    }
    return x - penX <= limit ? it.GetPosition() : nullptr;
}

float Font::MeasureTextWidth(const char* text) const
{
    return MeasureLineWidth(text, 0.0f, nullptr);
}

float Font::MeasureLineWidth(Utf8StringIterator it, float width, float* extra) const
{
    if (extra != nullptr)
    {
        *extra = 0.0f;
    }
    float x = 0.0f;
    float units = 0.0f; // spacing units of the letters so far: 3 for a space, 1 for any other
    while (!it.IsAtEnd())
    {
        const u32 c = it.GetCodePoint();
        if (IsNewline(c))
        {
            break;
        }
        if (c == '<')
        {
            if (const char* end = TagEnd(it.GetPosition()))
            {
                AdvancePast(it, end);
                continue;
            }
        }
        if (width > 0.0f && FindWrapPosition(it, x, width, 1.0f, 0.0f) == it.GetPosition())
        {
            if (extra != nullptr && units > 0.0f && x > 0.75f * width)
            {
                *extra = (width - x) / units;
                return width;
            }
            return x;
        }
        if (const FontChar* letter = FindChar(s32(c)))
        {
            x += GetKerning(0, c) + letter->xadvance;
            units += c == ' ' ? 3.0f : 1.0f;
        }
        it.Advance();
    }
    return x;
}

float Font::MeasureTextHeight(const char* text, float pixelSize, float width) const
{
    Utf8StringIterator it(text);
    float height = pixelSize;
    if (width <= 0.0f)
    {
        for (; !it.IsAtEnd(); it.Advance())
        {
            height += IsNewline(it.GetCodePoint()) ? pixelSize : 0.0f;
        }
        return height;
    }
    float x = 0.0f;
    const char* wrapAt = nullptr;
    while (!it.IsAtEnd())
    {
        const u32 c = it.GetCodePoint();
        const char* here = it.GetPosition();
        if (IsNewline(c) || here == wrapAt)
        {
            if (IsNewline(c) || c == ' ')
            {
                it.Advance(); // the newline, or the space the line broke at
            }
            height += pixelSize;
            x = 0.0f;
            wrapAt = nullptr;
            continue;
        }
        if (c == '<')
        {
            if (const char* end = TagEnd(here))
            {
                AdvancePast(it, end);
                continue;
            }
        }
        if (wrapAt == nullptr)
        {
            wrapAt = FindWrapPosition(it, x, width, pixelSize, 0.0f);
            if (wrapAt == here)
            {
                continue;
            }
        }
        if (const FontChar* letter = FindChar(s32(c)))
        {
            x += letter->xadvance * pixelSize;
        }
        it.Advance();
    }
    return height;
}
} // namespace Vellum
