// The checked fill-in of one integer into a text from a data file.
#include "game/utils/integerformat.h"

#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// Past the digits at at; null when there are more than kMaxIntegerFormatDigits.
const char* SkipDigits(const char* at)
{
    int digits = 0;
    while (*at >= '0' && *at <= '9')
    {
        ++at;
        ++digits;
    }
    // The limit applies to the number of digits, not their value: "99" passes and "100" gives
    // null.
    return digits <= kMaxIntegerFormatDigits ? at : nullptr;
}
} // namespace

bool IsSingleIntegerFormat(const char* format)
{
    if (format == nullptr)
    {
        return false;
    }
    int conversions = 0;
    for (const char* at = format; *at != '\0'; ++at)
    {
        if (*at != '%')
        {
            continue;
        }
        // For a '%' that ends the text this reaches the terminator, and the conversion check below
        // then returns false before the loop can step past it.
        ++at;
        if (*at == '%')
        {
            continue;
        }
        // strchr also finds the terminating zero, so without the first test this loop would run
        // past the end of the text.
        while (*at != '\0' && std::strchr("-+ #0", *at) != nullptr)
        {
            ++at;
        }
        at = SkipDigits(at);
        if (at == nullptr)
        {
            return false;
        }
        if (*at == '.')
        {
            at = SkipDigits(at + 1);
            if (at == nullptr)
            {
                return false;
            }
        }
        if (*at != 'd' && *at != 'i')
        {
            return false;
        }
        // "x%d" counts one and passes; "100%%" counts none and "%d/%d" two, so both are refused.
        ++conversions;
    }
    return conversions == 1;
}

void FormatSingleInteger(char* out, std::size_t size, const char* format, int value)
{
    if (size == 0)
    {
        return;
    }
    if (IsSingleIntegerFormat(format))
    {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(out, size, format, value);
#pragma GCC diagnostic pop
        return;
    }
    // Passed as an argument, the text has its '%' characters printed as they are.
    std::snprintf(out, size, "%s", format != nullptr ? format : "");
}
} // namespace Pulpstrike
