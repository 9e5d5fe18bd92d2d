// The Arabic string shaper: UTF-8 in, logical to visual reordering over code points, letter shaping and
// UTF-8 out through ICU.
#include "engine/unicode/arabicstringshaper.h"

#include "engine/debug/debugreport.h"
#include "engine/types/utf8string.h"
#include "engine/unicode/textdirection.h"

#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Vellum
{
namespace
{
// Letters are shaped as they would join when the line is read right to left, the code units being in
// visual left-to-right order; the text may shrink (lam-alef ligatures).
constexpr uint32_t kShapeOptions = U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_VISUAL_LTR;
static_assert(kShapeOptions == 12);

bool IsRightToLeft(UChar32 c)
{
    return c >= 0 && IsArabicLetter(u32(c));
}

// Characters that go with the right-to-left text around them unless they sit inside a left-to-right run.
bool IsShaperNeutral(UChar32 c)
{
    switch (c)
    {
    case 0x0A:
    case 0x0D:
    case 0x20:
    case 0x21:
    case 0x3A:
    case 0x3D:
    case 0x5F:
    case 0x28:
    case 0x29:
        return true;
    default:
        return false;
    }
}

// A bracket in right-to-left text is drawn mirrored.
UChar32 Mirrored(UChar32 c)
{
    return c == 0x28 ? 0x29 : c == 0x29 ? 0x28 : c;
}

// Logical to visual order for a right-to-left line: each left-to-right run is reversed in place, then the
// whole line is reversed, which restores the runs' own order and reverses everything else.
void ReorderToVisual(std::vector<UChar32>& text)
{
    if (std::none_of(text.begin(), text.end(), IsRightToLeft))
    {
        return; // a left-to-right line: already in visual order
    }
    std::vector<UChar32> work(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        if (IsRightToLeft(text[i]) || IsShaperNeutral(text[i]))
        {
            work[i] = Mirrored(text[i]);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !IsRightToLeft(text[end]))
        {
            ++end;
        }
        std::reverse_copy(text.begin() + i, text.begin() + end, work.begin() + i);
        i = end;
    }
    std::reverse_copy(work.begin(), work.end(), text.begin());
}

void LogIcuError(const char* step, UErrorCode status)
{
    DEBUG_LOG("ArabicStringShaper::Shape> %s failed (%s); the text is left unshaped.", step,
              u_errorName(status));
}

// The code points of well-formed UTF-8, through UTF-16. False (logged) when ICU refuses the text.
bool DecodeText(const char* input, std::vector<UChar32>& codePoints)
{
    const int32_t byteLength = int32_t(std::strlen(input));
    std::vector<UChar> utf16(size_t(byteLength) + 1); // never more UTF-16 units than UTF-8 bytes
    UErrorCode status = U_ZERO_ERROR;
    int32_t utf16Length = 0;
    u_strFromUTF8(utf16.data(), int32_t(utf16.size()), &utf16Length, input, byteLength, &status);
    if (U_FAILURE(status))
    {
        LogIcuError("Reading the UTF-8 text", status);
        return false;
    }
    codePoints.resize(size_t(utf16Length) + 1);
    int32_t length = 0;
    u_strToUTF32(codePoints.data(), int32_t(codePoints.size()), &length, utf16.data(), utf16Length, &status);
    if (U_FAILURE(status))
    {
        LogIcuError("Converting the text to code points", status);
        return false;
    }
    codePoints.resize(size_t(length));
    return true;
}

// Shapes the letters of text (visual order). False (logged) on an ICU error.
bool ShapeLetters(const std::vector<UChar32>& text, std::vector<UChar>& shaped)
{
    std::vector<UChar> utf16(text.size() * 2 + 1); // a code point takes at most two UTF-16 units
    UErrorCode status = U_ZERO_ERROR;
    int32_t utf16Length = 0;
    u_strFromUTF32(utf16.data(), int32_t(utf16.size()), &utf16Length, text.data(), int32_t(text.size()),
                   &status);
    if (U_FAILURE(status))
    {
        LogIcuError("Converting the code points to UTF-16", status);
        return false;
    }
    shaped.resize(size_t(utf16Length) * 2 + 1);
    int32_t length = u_shapeArabic(utf16.data(), utf16Length, shaped.data(), int32_t(shaped.size()),
                                   kShapeOptions, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        shaped.resize(size_t(length) + 1);
        status = U_ZERO_ERROR;
        length = u_shapeArabic(utf16.data(), utf16Length, shaped.data(), int32_t(shaped.size()),
                               kShapeOptions, &status);
    }
    if (U_FAILURE(status))
    {
        LogIcuError("Shaping the letters", status);
        return false;
    }
    shaped.resize(size_t(length));
    return true;
}
} // namespace

ArabicStringShaper& ArabicStringShaper::GetInstance()
{
    static ArabicStringShaper instance;
    return instance;
}

bool ArabicStringShaper::Shape(const char* input, char** output) const
{
    if (input == nullptr || output == nullptr)
    {
        DEBUG_LOG("ArabicStringShaper::Shape> No text or no output given; nothing is shaped.");
        return false;
    }
    std::vector<UChar32> codePoints;
    if (!DecodeText(input, codePoints))
    {
        return false;
    }
    ReorderToVisual(codePoints);
    std::vector<UChar> shaped;
    if (!ShapeLetters(codePoints, shaped))
    {
        return false;
    }
    // Three UTF-8 bytes per UTF-16 unit cover every character, a surrogate pair taking four for two units.
    const size_t capacity = shaped.size() * 3 + 1;
    char* result = new char[capacity];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8WithSub(result, int32_t(capacity), &length, shaped.data(), int32_t(shaped.size()),
                       UChar32(kUnicodeReplacement), nullptr, &status);
    if (U_FAILURE(status))
    {
        delete[] result;
        LogIcuError("Writing the shaped text as UTF-8", status);
        return false;
    }
    result[length] = 0;
    delete[] * output;
    *output = result;
    return true;
}
} // namespace Vellum
