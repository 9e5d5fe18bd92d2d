// The vector parser.
#include "game/utils/vectorparse.h"

#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// The number at text, 0 when there is none.
float NumberAt(const char* text)
{
    // strtof skips leading spaces and stops at the first character that cannot belong to the
    // number, so " 2.5, 7" gives 2.5.
    return std::strtof(text, nullptr);
}
} // namespace

void ParseVector3(Vector3& out, const char* text)
{
    // All parts are zeroed first, so each early return below leaves the missing ones at 0.
    out = Vector3(0.0f, 0.0f, 0.0f);
    if (text == nullptr || *text == '\0')
    {
        return;
    }
    out.x = NumberAt(text);
    const char* first = std::strchr(text, ',');
    if (first == nullptr || first[1] == '\0')
    {
        return;
    }
    out.y = NumberAt(first + 1);
    // The search starts right after the first comma, so an empty middle part keeps its place:
    // "1,,3" gives (1, 0, 3).
    const char* second = std::strchr(first + 1, ',');
    if (second != nullptr && second[1] != '\0')
    {
        out.z = NumberAt(second + 1);
    }
}

// True means only that there was text: "abc" also returns true, with (0, 0, 0).
bool TryParseVector3(const char* text, Vector3& out)
{
    if (text == nullptr || *text == '\0')
    {
        return false;
    }
    ParseVector3(out, text);
    return true;
}
} // namespace Pulpstrike
