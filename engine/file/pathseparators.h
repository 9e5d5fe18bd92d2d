// The characters that separate the parts of a path: the backslash of the engine's canonical paths and the
// forward slash, both accepted wherever a path is split.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <array>
#include <cstddef>

namespace Vellum
{
inline constexpr u32 kPathSeparatorCount = 2;

// Backslash first: it is the separator canonical paths are written with.
inline constexpr char kPathSeparatorChars[kPathSeparatorCount] = {'\\', '/'};

constexpr bool IsPathSeparator(char c)
{
    for (char separator : kPathSeparatorChars)
    {
        if (c == separator)
        {
            return true;
        }
    }
    return false;
}

// One component of a path: the characters between two separators.
struct PathComponent
{
    const char* start;
    size_t length; // 0 when only separators were left
};

// Skips the separators at cursor and returns the component that follows; cursor moves past it.
inline PathComponent NextPathComponent(const char*& cursor)
{
    while (IsPathSeparator(*cursor))
    {
        ++cursor;
    }
    const char* start = cursor;
    while (*cursor != 0 && !IsPathSeparator(*cursor))
    {
        ++cursor;
    }
    return PathComponent{start, size_t(cursor - start)};
}

// The separators as strings, "\\" then "/". Built on first use, so it is ready even for code running
// during static initialisation; lives until process exit.
const std::array<AsciiString, kPathSeparatorCount>& GetPathSeparators();
} // namespace Vellum
