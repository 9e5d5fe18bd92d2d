// Reads numbers and separators from the UI's value texts the way formatted scanning does ("%f", "%d",
// "%u" and literal characters), but locale-independently and with checked conversions: a number that does
// not fit its type, or a float that is not finite, is not read. For the UI's own text parsers only.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class UITextScanner
{
public:
    // text may be null (nothing can be read); it must outlive the scanner.
    explicit UITextScanner(const char* text) : m_cursor(text) {}

    // Each Read skips blanks (space, \t, \n, \v, \f, \r) and then reads one number with an optional sign;
    // on failure it returns false and the cursor stays where the number should have begun.
    bool ReadFloat(float& out);
    // A decimal integer from min to max.
    bool ReadInteger(s64& out, s64 min, s64 max);
    // A decimal integer from 0 to max ("-" is refused; "%u" would wrap it).
    bool ReadUnsigned(u64& out, u64 max);
    // The next character must be c (no blanks skipped); consumed on success.
    bool Expect(char c);

private:
    void SkipBlanks();

    const char* m_cursor;
};
} // namespace Vellum
