// The text helpers.
#include "game/utils/stringhelpers.h"

#include "engine/debug/debugreport.h"
#include "engine/unicode/casemapping.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Moves the letters first..last by offset in place; a null text is reported and ignored.
void ShiftLetters(char* text, char first, char last, int offset)
{
    // The assertion reports a null text, and the test below still returns when execution goes on
    // after it.
    DEBUG_ASSERT(text);
    if (text == nullptr)
    {
        return;
    }
    for (char* c = text; *c != '\0'; ++c)
    {
        // Every byte of a multi-byte UTF-8 character is 0x80 or above, outside A to Z, so accented
        // letters pass through whole.
        if (*c >= first && *c <= last)
        {
            *c = char(*c + offset);
        }
    }
}
} // namespace

void StringToUpper(char* text)
{
    DEBUG_ASSERT(text);
    Vellum::ToUpperUtf8InPlace(text);
}

void StringToLower(char* text)
{
    ShiftLetters(text, 'A', 'Z', 'a' - 'A');
}

bool StartsWith(const char* text, const char* prefix)
{
    if (text == nullptr || prefix == nullptr)
    {
        return false;
    }
    const size_t length = std::strlen(prefix);
    // A text shorter than the prefix differs at its terminator, so the comparison never reads past
    // its end.
    return std::strncmp(text, prefix, length) == 0;
}

// Works from comma to comma: "a, b,,c" appends "a", "b" and "c" and returns 3. What out already
// holds is kept and not counted.
int SplitString(const char* text, std::vector<std::string>& out)
{
    if (text == nullptr)
    {
        return 0;
    }
    int added = 0;
    const char* start = text;
    while (*start != '\0')
    {
        const char* comma = std::strchr(start, ',');
        const size_t length = comma != nullptr ? size_t(comma - start) : std::strlen(start);
        if (length > 0)
        {
            out.emplace_back(start, length);
            ++added;
        }
        if (comma == nullptr)
        {
            break;
        }
        start = comma + 1;
        // Text that ends in a comma and spaces leaves start on the terminator, which ends the
        // outer loop without another piece.
        while (*start == ' ')
        {
            ++start;
        }
    }
    return added;
}
} // namespace Pulpstrike
