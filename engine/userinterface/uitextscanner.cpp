// Checked, locale-independent number scanning for the UI's value texts.
#include "engine/userinterface/uitextscanner.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Vellum
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

void UITextScanner::SkipBlanks()
{
    while (IsBlank(*m_cursor))
    {
        ++m_cursor;
    }
}

bool UITextScanner::ReadFloat(float& out)
{
    if (m_cursor == nullptr)
    {
        return false;
    }
    SkipBlanks();
    const char* p = m_cursor;
    // from_chars takes a leading '-' but not a '+'.
    if (*p == '+')
    {
        ++p;
        if (*p == '-')
        {
            return false;
        }
    }
    float value = 0.0f;
    const std::from_chars_result result = std::from_chars(p, p + std::strlen(p), value);
    if (result.ec != std::errc() || !std::isfinite(value))
    {
        return false;
    }
    out = value;
    m_cursor = result.ptr;
    return true;
}

bool UITextScanner::ReadInteger(s64& out, s64 min, s64 max)
{
    if (m_cursor == nullptr)
    {
        return false;
    }
    SkipBlanks();
    const char* p = m_cursor;
    if (*p == '+')
    {
        ++p;
        if (*p == '-')
        {
            return false;
        }
    }
    s64 value = 0;
    const std::from_chars_result result = std::from_chars(p, p + std::strlen(p), value, 10);
    if (result.ec != std::errc() || value < min || value > max)
    {
        return false;
    }
    out = value;
    m_cursor = result.ptr;
    return true;
}

bool UITextScanner::ReadUnsigned(u64& out, u64 max)
{
    if (m_cursor == nullptr)
    {
        return false;
    }
    SkipBlanks();
    const char* p = m_cursor;
    if (*p == '+')
    {
        ++p;
    }
    if (*p == '-')
    {
        return false;
    }
    u64 value = 0;
    const std::from_chars_result result = std::from_chars(p, p + std::strlen(p), value, 10);
    if (result.ec != std::errc() || value > max)
    {
        return false;
    }
    out = value;
    m_cursor = result.ptr;
    return true;
}

bool UITextScanner::Expect(char c)
{
    if (m_cursor == nullptr || *m_cursor != c || c == 0)
    {
        return false;
    }
    ++m_cursor;
    return true;
}
} // namespace Vellum
