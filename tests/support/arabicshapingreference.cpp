// ICU's letter shaping applied to a reversed line, straight through ICU's C interface.
#include "tests/support/arabicshapingreference.h"

#include "engine/types/utf8string.h"

#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace VellumTest
{
// ICU calls do nothing once status holds a failure, so the conversions are chained and status is
// checked once at the end. The line is reversed as UTF-32, since reversing UTF-16 would split
// surrogate pairs.
std::string IcuShapedVisual(const std::string& utf8)
{
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar32> codePoints(utf8.size() + 1);
    std::vector<UChar> utf16(utf8.size() * 2 + 2);
    int32_t utf16Length = 0;
    u_strFromUTF8(utf16.data(), int32_t(utf16.size()), &utf16Length, utf8.data(), int32_t(utf8.size()),
                  &status);
    int32_t length = 0;
    u_strToUTF32(codePoints.data(), int32_t(codePoints.size()), &length, utf16.data(), utf16Length, &status);
    std::reverse(codePoints.begin(), codePoints.begin() + length);
    u_strFromUTF32(utf16.data(), int32_t(utf16.size()), &utf16Length, codePoints.data(), length, &status);
    std::vector<UChar> shaped(size_t(utf16Length) * 2 + 1);
    // The visual direction flag tells ICU that the text is already reversed, so it looks for each
    // letter's joining neighbours on the correct side.
    const int32_t shapedLength =
        u_shapeArabic(utf16.data(), utf16Length, shaped.data(), int32_t(shaped.size()),
                      U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_VISUAL_LTR, &status);
    // One UTF-16 unit takes at most three bytes in UTF-8, and the extra byte leaves room for the
    // terminator.
    std::string result(size_t(shapedLength) * 3 + 1, '\0');
    int32_t resultLength = 0;
    u_strToUTF8(result.data(), int32_t(result.size()), &resultLength, shaped.data(), shapedLength, &status);
    if (U_FAILURE(status))
    {
        return std::string();
    }
    result.resize(size_t(resultLength));
    return result;
}

// Decoding stops at the first zero, so text after an embedded NUL is not shown. "a" followed by
// U+0628 gives "U+0061 U+0628".
std::string CodePoints(const std::string& utf8)
{
    std::string out;
    const char* cursor = utf8.c_str();
    for (Vellum::u32 cp = Vellum::DecodeUtf8(cursor); cp != 0; cp = Vellum::DecodeUtf8(cursor))
    {
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%sU+%04X", out.empty() ? "" : " ", unsigned(cp));
        out += buffer;
    }
    return out;
}
} // namespace VellumTest
