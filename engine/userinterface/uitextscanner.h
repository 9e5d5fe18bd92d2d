// Reads numbers and separators from the UI's value texts the way formatted scanning does ("%f", "%d",
// "%u" and literal characters), but locale-independently and with checked conversions: a number that does
// not fit its type, or a float that is not finite, is not read. For the UI's own text parsers only.
#pragma once

#include "engine/types/basictypes.h"

#include <charconv>
#include <cstring>
#include <type_traits>

namespace Vellum
{
class UITextScanner
{
public:
    // text may be null (nothing can be read); it must outlive the scanner.
    explicit UITextScanner(const char* text) : m_cursor(text) {}

    // Each Read skips blanks (space, \t, \n, \v, \f, \r) and then reads one number with an optional sign;
    // on failure it returns false, leaves out alone and the cursor where the number should have begun.
    bool ReadFloat(float& out);
    // A decimal integer within the range of N; an unsigned N refuses a "-" ("%u" would wrap it).
    template <typename N>
    requires std::is_integral_v<N>
    bool ReadInteger(N& out)
    {
        const char* start = NumberStart();
        if (start == nullptr)
        {
            return false;
        }
        N value{};
        const std::from_chars_result result = std::from_chars(start, start + std::strlen(start), value, 10);
        if (result.ec != std::errc())
        {
            return false;
        }
        out = value;
        m_cursor = result.ptr;
        return true;
    }
    // The next character must be c (no blanks skipped); consumed on success.
    bool Expect(char c);

private:
    // Skips blanks and a '+' (which from_chars does not take); where the digits or a '-' start, or null
    // when no number can start here.
    const char* NumberStart();

    const char* m_cursor;
};
} // namespace Vellum
