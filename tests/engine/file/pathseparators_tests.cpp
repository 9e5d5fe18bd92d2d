// The path separators: backslash then slash, as characters and as strings.
#include "engine/file/pathseparators.h"

#include <gtest/gtest.h>

using namespace Vellum;

namespace
{
// Read from a static initialiser of this file, whatever order the program's files initialise in.
const AsciiString s_firstSeparatorAtStartup = GetPathSeparators()[0];
} // namespace

TEST(PathSeparators, BackslashThenSlash)
{
    const auto& separators = GetPathSeparators();
    ASSERT_EQ(separators.size(), 2u);
    EXPECT_STREQ(separators[0].c_str(), "\\");
    EXPECT_STREQ(separators[1].c_str(), "/");
    EXPECT_EQ(separators[0].Length(), 1u);
    EXPECT_EQ(kPathSeparatorChars[0], '\\');
    EXPECT_EQ(kPathSeparatorChars[1], '/');
    EXPECT_STREQ(s_firstSeparatorAtStartup.c_str(), "\\");
}

TEST(PathSeparators, OnlyTheTwoSeparatorsSeparate)
{
    EXPECT_TRUE(IsPathSeparator('\\'));
    EXPECT_TRUE(IsPathSeparator('/'));
    for (char c : {':', '.', ' ', '\0', '|'})
    {
        EXPECT_FALSE(IsPathSeparator(c)) << int(c);
    }
}
