// The SVG path data tokenizer: character classes as bit masks, numbers copied into a fixed buffer.
#include "engine/texture/fileformats/svgparser/svgpathtokenizer.h"

#include "engine/debug/debugreport.h"

#include <cstdlib>
#include <cstring>

namespace Vellum
{
namespace
{
void BuildSet(u8 (&set)[32], const char* members)
{
    std::memset(set, 0, sizeof(set));
    for (const char* c = members; *c != '\0'; ++c)
    {
        const u8 byte = u8(*c);
        set[byte >> 3] |= u8(1u << (byte & 7));
    }
}
} // namespace

SVGPathTokenizer::SVGPathTokenizer()
{
    BuildSet(m_separators, " ,\t\n\r");
    BuildSet(m_commands, "+-MmZzLlHhVvCcSsQqTtAaFfPp");
    BuildSet(m_numbers, ".Ee0123456789");
}

void SVGPathTokenizer::SetPath(const char* text)
{
    m_text = text;
    m_lastNumber = 0.0;
    m_lastCommand = 0;
}

bool SVGPathTokenizer::next()
{
    if (m_text == nullptr)
    {
        return false;
    }
    for (;;)
    {
        const char c = *m_text;
        if (c == '\0')
        {
            return false;
        }
        if (InSet(m_commands, c) || InSet(m_numbers, c))
        {
            break;
        }
        if (InSet(m_separators, c))
        {
            ++m_text;
            continue;
        }
        DEBUG_PANIC("SVGPathTokenizer::next : Invalid Character %c", c);
        return false;
    }
    const char c = *m_text;
    if (InSet(m_commands, c) && c != '-' && c != '+')
    {
        m_lastCommand = c;
        ++m_text;
        while (*m_text != '\0' && InSet(m_separators, *m_text))
        {
            ++m_text;
        }
        if (*m_text == '\0')
        {
            return true;
        }
    }
    ReadNumber();
    return true;
}

void SVGPathTokenizer::ReadNumber()
{
    // sign? digits? ('.' digits?)? (('e' | 'E') sign? digits?)?: a second '.' or a sign that does not follow
    // an exponent starts the next number ("1.5.5" is 1.5 and 0.5, "1e-3" one number). At least one character
    // is always taken, so reading moves on even over a stray 'e'.
    char buffer[256];
    size_t count = 0;
    auto take = [&]() { buffer[count++] = *m_text++; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if ((*m_text == '-' || *m_text == '+'))
    {
        take();
    }
    while (isDigit(*m_text) && count < 255)
    {
        take();
    }
    if (*m_text == '.' && count < 255)
    {
        take();
        while (isDigit(*m_text) && count < 255)
        {
            take();
        }
    }
    if ((*m_text == 'e' || *m_text == 'E') && count < 255)
    {
        take();
        if ((*m_text == '-' || *m_text == '+') && count < 255)
        {
            take();
        }
        while (isDigit(*m_text) && count < 255)
        {
            take();
        }
    }
    buffer[count] = '\0';
    m_lastNumber = std::strtod(buffer, nullptr);
}

double SVGPathTokenizer::parse_path(char command)
{
    if (!next())
    {
        DEBUG_PANIC("parse_path: Unexpected end of path");
        return 0.0;
    }
    if (m_lastCommand != command)
    {
        DEBUG_PANIC("parse_path: Command %c: bad or missing parameters", command);
        return 0.0;
    }
    return m_lastNumber;
}
} // namespace Vellum
