// Path helpers for caches and loaders: split, join, normalise, combine and relate paths in the engine's
// canonical form, in which '\' is the only separator and there are no empty, "." or resolvable ".."
// components and no leading or trailing separator. Both separators are accepted on input. Nothing here
// touches the disk. Every helper splits at GetPathSeparators().
#pragma once

#include "engine/file/pathseparators.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
// Pieces of input between separators (exact byte matches, tried in order; an empty separator never matches).
// With keepEmpty, empty pieces are kept, and an empty input or a trailing separator gives a final empty
// piece.
std::vector<AsciiString> SplitString(const AsciiString& input, const AsciiString* separators,
                                     u32 separatorCount, bool keepEmpty);
std::vector<AsciiString> SplitString(const AsciiString& input, const std::vector<AsciiString>& separators,
                                     bool keepEmpty);

// At most count parts from first on, joined with '\'; count 0xFFFFFFFF takes all remaining parts. Empty when
// first is past the parts or count is 0.
AsciiString JoinPath(const std::vector<AsciiString>& parts, u32 first, u32 count = 0xFFFFFFFFu);
// The canonical form: "." dropped, "x\.." folded away, leading ".." kept. Letter case is kept.
AsciiString NormalisePath(const AsciiString& path);
// NormalisePath of folder + '\' + name.
AsciiString CombinePath(const AsciiString& folder, const AsciiString& name);
// path relative to the folder base (both normalised; common leading parts compared without regard to case):
// one "..\" per remaining part of base, then the rest of path.
AsciiString MakeRelativePath(const AsciiString& path, const AsciiString& base);
// Every part but the last, joined with '\'; empty for fewer than two parts. "." and ".." are not resolved.
AsciiString GetParentPath(const AsciiString& path);

bool IsDot(const AsciiString& part);
bool IsDotDot(const AsciiString& part);

// A path split into its name and extension; indices into the stored copy of the path.
struct PathParts
{
    u32 nameStart = 0;      // first character after the last separator, 0 without one
    u32 extensionStart = 0; // the dot of the extension, or the length when there is none
    AsciiString path;

    // From the dot to the end (".tex"); empty without an extension.
    AsciiString GetExtension() const;
    // Everything before the extension, folders included.
    AsciiString GetPathWithoutExtension() const;
};

namespace PathUtil
{
// Only the last dot of the last component begins an extension; a dot in a folder name never does.
PathParts Split(const AsciiString& path);
} // namespace PathUtil
} // namespace Vellum
