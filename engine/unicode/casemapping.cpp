// Upper-casing UTF-8 text code point by code point through ICU.
#include "engine/unicode/casemapping.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstring>

namespace Vellum
{
void ToUpperUtf8InPlace(char* text)
{
    if (text == nullptr)
    {
        return;
    }
    const int32_t length = int32_t(std::strlen(text));
    const uint8_t* in = reinterpret_cast<const uint8_t*>(text);
    uint8_t* out = reinterpret_cast<uint8_t*>(text);
    int32_t read = 0;
    int32_t written = 0;
    while (read < length)
    {
        const int32_t start = read;
        UChar32 c = 0;
        U8_NEXT(in, read, length, c);
        if (c < 0)
        {
            // Not UTF-8 from here on: the rest moves down unchanged.
            std::memmove(out + written, in + start, size_t(length - start));
            written += length - start;
            break;
        }
        const UChar32 upper = u_toupper(c);
        const int32_t size = read - start;
        if (U8_LENGTH(upper) <= size)
        {
            // Written behind the reading position (never ahead of it), so no byte still to read is touched.
            UBool failed = false;
            U8_APPEND(out, written, length, upper, failed);
            (void)failed;
        }
        else
        {
            std::memmove(out + written, in + start, size_t(size));
            written += size;
        }
    }
    text[written] = '\0';
}
} // namespace Vellum
