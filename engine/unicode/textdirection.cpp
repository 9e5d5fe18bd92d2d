// The right-to-left character classes and the test of a whole text.
#include "engine/unicode/textdirection.h"

#include "engine/types/utf8string.h"

#include <unicode/uchar.h>

namespace Vellum
{
bool IsArabicLetter(u32 codePoint)
{
    // The blocks do not adjoin: U+0700-U+074F, for one, lies between the first two and gives
    // false.
    const bool arabic = (codePoint >= 0x0600 && codePoint <= 0x06FF) || (codePoint >= 0x0750 && codePoint <= 0x077F) ||
                        (codePoint >= 0x08A0 && codePoint <= 0x08FF);
    // Both digit runs lie inside the first block: U+0665 passes the range test and is taken out
    // again here.
    const bool digit = (codePoint >= 0x0660 && codePoint <= 0x0669) || (codePoint >= 0x06F0 && codePoint <= 0x06F9);
    return arabic && !digit;
}

bool IsArabicPresentationForm(u32 codePoint)
{
    return (codePoint >= 0xFB50 && codePoint <= 0xFDFF) || (codePoint >= 0xFE70 && codePoint <= 0xFEFF);
}

bool JoinsToItsLeft(u32 codePoint)
{
    // The tatweel lies outside the presentation forms, so the range test below would reject it.
    if (codePoint == 0x0640)
    {
        return true;
    }
    if (!IsArabicPresentationForm(codePoint))
    {
        return false;
    }
    // U+FE91 is an initial form and gives true; U+FE90, a final form, gives false.
    const s32 form = u_getIntPropertyValue(UChar32(codePoint), UCHAR_DECOMPOSITION_TYPE);
    return form == U_DT_INITIAL || form == U_DT_MEDIAL;
}

bool IsRightToLeftText(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    // Plain ASCII (most texts) holds no Arabic: only its bytes are looked at.
    const unsigned char* byte = reinterpret_cast<const unsigned char*>(text);
    // The bytes are unsigned: as signed chars, UTF-8 lead bytes would be negative and pass for
    // ASCII.
    while (*byte != 0 && *byte < 0x80)
    {
        ++byte;
    }
    if (*byte == 0)
    {
        return false;
    }
    // Decoding restarts at the beginning; the first match ends it.
    for (Utf8StringIterator it(text); !it.IsAtEnd(); it.Advance())
    {
        if (IsArabicLetter(it.GetCodePoint()) || IsArabicPresentationForm(it.GetCodePoint()))
        {
            return true;
        }
    }
    return false;
}
} // namespace Vellum
