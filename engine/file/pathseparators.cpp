// The path separators as strings, built on first use.
#include "engine/file/pathseparators.h"

namespace Vellum
{
const std::array<AsciiString, kPathSeparatorCount>& GetPathSeparators()
{
    static const std::array<AsciiString, kPathSeparatorCount> s_separators = {
        AsciiString(&kPathSeparatorChars[0], 1), AsciiString(&kPathSeparatorChars[1], 1)};
    return s_separators;
}
} // namespace Vellum
