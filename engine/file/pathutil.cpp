// Path helpers: splitting at either separator, joining with '\' and the canonical form.
#include "engine/file/pathutil.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Drops empty pieces, so leading, doubled and trailing separators leave no trace: "/a//b\" gives
// "a" and "b". The helpers below rely on this to see real components only.
std::vector<AsciiString> SplitPath(const AsciiString& path)
{
    return SplitString(path, GetPathSeparators().data(), kPathSeparatorCount, false);
}
} // namespace

std::vector<AsciiString> SplitString(const AsciiString& input, const AsciiString* separators,
                                     u32 separatorCount, bool keepEmpty)
{
    std::vector<AsciiString> pieces;
    const char* text = input.c_str();
    const u32 length = input.Length();
    AsciiString piece;
    // Starts true so that an empty input counts as ending in a separator; with keepEmpty it then
    // gives one empty piece.
    bool lastWasSeparator = true;
    u32 i = 0;
    while (i < length)
    {
        u32 matched = 0;
        for (u32 s = 0; s < separatorCount && separators != nullptr; ++s)
        {
            const u32 separatorLength = separators[s].Length();
            // The length test must come before memcmp, which would otherwise read past the end of
            // the text. i < length keeps length - i from wrapping.
            if (separatorLength > 0 && separatorLength <= length - i &&
                std::memcmp(text + i, separators[s].c_str(), separatorLength) == 0)
            {
                matched = separatorLength;
                // The first match wins, not the longest: with "-" listed before "->", "a->b"
                // splits into "a" and ">b".
                break;
            }
        }
        if (matched > 0)
        {
            i += matched;
            if (!piece.IsEmpty() || keepEmpty)
            {
                pieces.push_back(piece);
                piece = AsciiString();
                lastWasSeparator = true;
            }
        }
        else
        {
            piece.Append(text[i]);
            lastWasSeparator = false;
            ++i;
        }
    }
    // The last piece has no separator after it to push it. With keepEmpty, "a\" gives "a" and an
    // empty piece, while "a" gives just one.
    if (!piece.IsEmpty() || (keepEmpty && lastWasSeparator))
    {
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<AsciiString> SplitString(const AsciiString& input, const std::vector<AsciiString>& separators,
                                     bool keepEmpty)
{
    return SplitString(input, separators.data(), u32(separators.size()), keepEmpty);
}

AsciiString JoinPath(const std::vector<AsciiString>& parts, u32 first, u32 count)
{
    AsciiString result;
    const u32 total = u32(parts.size());
    if (first >= total || count == 0)
    {
        return result;
    }
    // Compares with the parts left instead of adding first, since first + count would wrap for the
    // default count: with first 1 of 3 parts, 0xFFFFFFFF exceeds 2, so last is 3.
    const u32 last = (count > total - first) ? total : first + count;
    for (u32 i = first; i < last; ++i)
    {
        if (i > first)
        {
            result.Append('\\');
        }
        result.Append(parts[i]);
    }
    return result;
}

bool IsDot(const AsciiString& part)
{
    return part.Equals(".");
}

bool IsDotDot(const AsciiString& part)
{
    return part.Equals("..");
}

// Works as a stack of kept parts: in "a\..\..\b" the first ".." removes "a", the second finds
// nothing to remove and stays, giving "..\b".
AsciiString NormalisePath(const AsciiString& path)
{
    std::vector<AsciiString> kept;
    for (const AsciiString& piece : SplitPath(path))
    {
        if (IsDot(piece))
        {
            continue;
        }
        // A ".." already kept must not be removed by the next one, or "..\.." would fold to
        // nothing instead of climbing two folders.
        if (IsDotDot(piece) && !kept.empty() && !IsDotDot(kept.back()))
        {
            kept.pop_back();
            continue;
        }
        kept.push_back(piece);
    }
    return JoinPath(kept, 0);
}

// An empty folder is fine, as the separator it leaves in front is dropped. "a\b" with "..\c" gives
// "a\c".
AsciiString CombinePath(const AsciiString& folder, const AsciiString& name)
{
    AsciiString joined(folder);
    joined.Append('\\');
    joined.Append(name);
    return NormalisePath(joined);
}

AsciiString MakeRelativePath(const AsciiString& path, const AsciiString& base)
{
    // Both sides are normalised first so that the part by part comparison is not misled by "." or
    // "x\..". "a\b\c" relative to "A\d" shares one part, leaves one of base, and gives "..\b\c".
    // Equal paths give an empty string.
    const std::vector<AsciiString> pathParts = SplitPath(NormalisePath(path));
    const std::vector<AsciiString> baseParts = SplitPath(NormalisePath(base));
    const size_t shorter = pathParts.size() < baseParts.size() ? pathParts.size() : baseParts.size();
    size_t common = 0;
    while (common < shorter && pathParts[common].EqualsNoCase(baseParts[common]))
    {
        ++common;
    }
    AsciiString result;
    for (size_t i = common; i < baseParts.size(); ++i)
    {
        result.Append("..\\");
    }
    result.Append(JoinPath(pathParts, u32(common)));
    return result;
}

AsciiString GetParentPath(const AsciiString& path)
{
    const std::vector<AsciiString> parts = SplitPath(path);
    if (parts.size() < 2)
    {
        return AsciiString();
    }
    return JoinPath(parts, 0, u32(parts.size() - 1));
}

AsciiString PathParts::GetExtension() const
{
    return extensionStart < path.Length() ? path.Substring(int(extensionStart)) : AsciiString();
}

AsciiString PathParts::GetPathWithoutExtension() const
{
    return path.Substring(0, int(extensionStart));
}

namespace PathUtil
{
// Scans back from the end and stops at whichever comes first, a separator or a dot. "dir\a.b.c"
// gives extensionStart 7 and nameStart 4; "dir.x\file" meets the separator first, so it has no
// extension.
PathParts Split(const AsciiString& path)
{
    PathParts parts;
    parts.path = path;
    const u32 length = path.Length();
    parts.nameStart = 0;
    parts.extensionStart = length;
    const char* text = path.c_str();
    for (u32 i = length; i > 0; --i)
    {
        const char c = text[i - 1];
        if (IsPathSeparator(c))
        {
            parts.nameStart = i;
            return parts;
        }
        if (c == '.')
        {
            parts.extensionStart = i - 1;
            break;
        }
    }
    // The scan stopped at the dot, so the start of the name is still to be found. A dot at index 0
    // has nothing before it, and nameStart stays 0.
    if (parts.extensionStart < length && parts.extensionStart > 0)
    {
        for (u32 i = parts.extensionStart; i > 0; --i)
        {
            if (IsPathSeparator(text[i - 1]))
            {
                parts.nameStart = i;
                break;
            }
        }
    }
    return parts;
}
} // namespace PathUtil
} // namespace Vellum
