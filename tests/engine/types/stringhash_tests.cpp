// The engine's name, data and path hashes against their known values.
#include "engine/types/stringhash.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;

TEST(StringHash, KnownValues)
{
    EXPECT_EQ(HashStringNoCase("abc"), 0x41356EC8u);
    EXPECT_EQ(HashStringNoCase("ABC"), 0x41356EC8u);
    EXPECT_EQ(HashData("abc", 3), 0x41356EC8u);
    EXPECT_EQ(HashFileName("abc"), 0x41356EC8u);
    EXPECT_EQ(HashFileName("ABC"), 0x41356EC8u);
    EXPECT_EQ(HashStringNoCase("abcdefghijklmnop"), 0xEB1C371Au);
    EXPECT_EQ(HashData("abcdefghijklmnop", 16), 0xEB1C371Au);
}

TEST(StringHash, HighBytesAreSignExtendedInNameHashes)
{
    const char text[] = "a\xE9"
                        "bcdefghijklmn";
    ASSERT_EQ(sizeof(text) - 1, 15u);
    EXPECT_EQ(HashStringNoCase(text), 0x40863A40u);
    EXPECT_EQ(HashData(text, 15), 0x7EC7B96Eu);
    EXPECT_EQ(HashFileName("Tex\\Fr\xE9.t"), 0x60CA48F5u);
}

TEST(StringHash, PathsHashAlikeAcrossCaseAndSeparators)
{
    EXPECT_EQ(HashFileName("Textures\\Fruit.tex"), HashFileName("textures/fruit.tex"));
    EXPECT_EQ(dsstofile('\\'), '/');
    EXPECT_EQ(dsstofile('Q'), 'q');
    EXPECT_EQ(dsstofile(0xC9), 0xC9);
}

TEST(StringHash, EmptyAndNullInputs)
{
    VellumTest::ReportCapture capture;
    EXPECT_EQ(HashStringNoCase("", 10), 0u);
    EXPECT_EQ(capture.Assertions(), 0u);
    EXPECT_EQ(HashStringNoCase(nullptr), 0u);
    EXPECT_TRUE(capture.HasCondition("string"));
    EXPECT_EQ(HashData(nullptr, 4), 0u);
    EXPECT_TRUE(capture.HasCondition("data"));
    EXPECT_EQ(HashFileName(nullptr), 0u);
    EXPECT_TRUE(capture.HasCondition("k"));
    EXPECT_NE(HashData("", 0), 0u);
}
