// Path helpers: the canonical form that caches key on, and splitting paths into folders, names and
// extensions.
#include "engine/file/pathutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// Brackets make empty pieces visible: one empty piece gives "[]", while no pieces at all give "".
std::string Joined(const std::vector<AsciiString>& pieces)
{
    std::string text;
    for (const AsciiString& piece : pieces)
    {
        text += "[";
        text += piece.c_str();
        text += "]";
    }
    return text;
}
} // namespace

TEST(PathUtil, NormaliseGivesTheCanonicalForm)
{
    struct Case
    {
        const char* path;
        const char* canonical;
    };
    // A ".." removes the name before it only when there is one. In "a/../.." the first ".."
    // cancels "a", the second finds nothing to cancel and stays, so the result is "..". Separators
    // at the start, at the end or doubled leave no empty names behind.
    const Case cases[] = {
        {"textures/ui/./a.tex", "textures\\ui\\a.tex"},
        {"a/b/../c", "a\\c"},
        {"../a", "..\\a"},
        {"a/../..", ".."},
        {"../../a/../b", "..\\..\\b"},
        {"/a//b/", "a\\b"},
        {"\\Textures\\UI\\A.tex", "Textures\\UI\\A.tex"}, // case is kept
        {".", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(NormalisePath(c.path).c_str(), c.canonical) << c.path;
    }
}

TEST(PathUtil, CombineRelateAndParent)
{
    // The joined path is normalised as well, so the ".." of the second part cancels "models".
    EXPECT_STREQ(CombinePath("models", "../meshes/x.mmd").c_str(), "meshes\\x.mmd");
    EXPECT_STREQ(CombinePath("models/", "fruit/apple.mmd").c_str(), "models\\fruit\\apple.mmd");
    EXPECT_STREQ(CombinePath("", "a.tex").c_str(), "a.tex");

    // The second argument is the base. "a" and "A" match because case is ignored, the "d" left in
    // the base becomes one "..", and "b\c" is what remains of the target.
    EXPECT_STREQ(MakeRelativePath("a/b/c", "A/d").c_str(), "..\\b\\c");
    // With nothing left of the target, the result is the climb alone and keeps its trailing
    // separator.
    EXPECT_STREQ(MakeRelativePath("a", "a/b").c_str(), "..\\");
    EXPECT_STREQ(MakeRelativePath("x/y", "").c_str(), "x\\y");
    EXPECT_STREQ(MakeRelativePath("a/b", "a/b").c_str(), "");

    EXPECT_STREQ(GetParentPath("textures/ui/a.tex").c_str(), "textures\\ui");
    EXPECT_STREQ(GetParentPath("a.tex").c_str(), "");
    // The last name is cut off without resolving the "..", so the parent here is "a\.." and not an
    // empty path.
    EXPECT_STREQ(GetParentPath("a/../b.tex").c_str(), "a\\..");
}

TEST(PathUtil, SplitFindsOnlyTheLastExtensionOfTheName)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* withoutExtension;
        u32 nameStart;
    };
    // nameStart is the index just after the last separator, or 0 without one. In "dir.v/file" the
    // dot at index 3 lies before nameStart 6, so it belongs to the folder and the extension is
    // empty.
    const Case cases[] = {
        {"dir/file.tex", ".tex", "dir/file", 4},
        {"dir.v/file", "", "dir.v/file", 6},
        {"a.b.c", ".c", "a.b", 0},
        {"file.", ".", "file", 0},
        {"x\\y\\z.png", ".png", "x\\y\\z", 4},
        {"noext", "", "noext", 0},
        {"", "", "", 0},
    };
    for (const Case& c : cases)
    {
        const PathParts parts = PathUtil::Split(c.path);
        EXPECT_STREQ(parts.GetExtension().c_str(), c.extension) << c.path;
        EXPECT_STREQ(parts.GetPathWithoutExtension().c_str(), c.withoutExtension) << c.path;
        EXPECT_EQ(parts.nameStart, c.nameStart) << c.path;
    }
}

TEST(PathUtil, SplitStringKeepsEmptyPiecesOnlyWhenAsked)
{
    // The empty separator must be passed over: it would match at every position without moving
    // forward.
    const std::vector<AsciiString> separators = {AsciiString("/"), AsciiString("")};
    EXPECT_EQ(Joined(SplitString("a//b", separators, true)), "[a][][b]");
    EXPECT_EQ(Joined(SplitString("a//b", separators, false)), "[a][b]");
    EXPECT_EQ(Joined(SplitString("", separators, true)), "[]");
    EXPECT_EQ(Joined(SplitString("", separators, false)), "");
    EXPECT_EQ(Joined(SplitString("a/", separators, true)), "[a][]");

    // This form takes a pointer and a count. Empty pieces are dropped, so "::" gives the same
    // pieces whether it is taken as one separator or as two.
    const AsciiString words[] = {AsciiString("::"), AsciiString(":")};
    EXPECT_EQ(Joined(SplitString("x::y:z", words, 2, false)), "[x][y][z]");
}

TEST(PathUtil, JoinTakesARangeOfParts)
{
    const std::vector<AsciiString> parts = {AsciiString("a"), AsciiString("b"), AsciiString("c")};
    EXPECT_STREQ(JoinPath(parts, 0).c_str(), "a\\b\\c");
    // The third argument is a count, not an end index. A count past the end is cut to what is
    // there, and a start equal to the size gives an empty path.
    EXPECT_STREQ(JoinPath(parts, 1, 1).c_str(), "b");
    EXPECT_STREQ(JoinPath(parts, 1, 99).c_str(), "b\\c");
    EXPECT_STREQ(JoinPath(parts, 3).c_str(), "");
    EXPECT_STREQ(JoinPath(parts, 0, 0).c_str(), "");
    EXPECT_TRUE(IsDot("."));
    EXPECT_FALSE(IsDot(".."));
    EXPECT_TRUE(IsDotDot(".."));
    EXPECT_FALSE(IsDotDot("..."));
}
