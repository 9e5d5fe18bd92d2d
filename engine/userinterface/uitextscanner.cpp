// Checked, locale-independent number scanning for the UI's value texts.
#include "engine/userinterface/uitextscanner.h"

#include <cmath>

namespace Vellum
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

const char* UITextScanner::NumberStart()
{
    // A scanner made from null text fails here and in Expect, so neither dereferences the null
    // cursor.
    if (m_cursor == nullptr)
    {
        return nullptr;
    }
    while (IsBlank(*m_cursor))
    {
        ++m_cursor;
    }
    const char* start = m_cursor;
    // The plus is passed only in the local start, so after a failed read the cursor still stands
    // on it.
    if (*start == '+')
    {
        ++start;
        // Without this test "+-5" would read as -5, since from_chars accepts the minus.
        if (*start == '-')
        {
            return nullptr;
        }
    }
    return start;
}

bool UITextScanner::ReadFloat(float& out)
{
    const char* start = NumberStart();
    if (start == nullptr)
    {
        return false;
    }
    float value = 0.0f;
    const std::from_chars_result result = std::from_chars(start, start + std::strlen(start), value);
    // from_chars also accepts "inf" and "nan" as floats, which isfinite turns away.
    if (result.ec != std::errc() || !std::isfinite(value))
    {
        return false;
    }
    out = value;
    m_cursor = result.ptr;
    return true;
}

bool UITextScanner::Expect(char c)
{
    // Refusing 0 keeps the cursor from stepping past the terminator.
    if (m_cursor == nullptr || c == 0 || *m_cursor != c)
    {
        return false;
    }
    ++m_cursor;
    return true;
}
} // namespace Vellum
