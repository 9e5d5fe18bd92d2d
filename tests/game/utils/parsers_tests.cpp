// The attribute parsers of the game's data files: modes, vectors, colours, float lists, names and masks,
// and comma lists.
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/utils/attributeparse.h"
#include "game/utils/gamemodemask.h"
#include "game/utils/stringhelpers.h"
#include "game/utils/vectorparse.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pulpstrike;

TEST(ParseGameModeMask, NamesAddTheirModesBitAndAStrangerMeansEveryMode)
{
    struct Case
    {
        const char* list;
        int mask;
    };
    // CLASSIC is bit 0 and NEW_MODE bit 1, so both together give 1 | 2 = 3. No list, or one
    // unknown name among known ones, gives -1, which has every bit set. Empty pieces are skipped,
    // as in "CLASSIC,,".
    const Case cases[] = {
        {nullptr, -1},
        {"", -1},
        {"CLASSIC", 1},
        {"NEW_MODE", 2},
        {"classic, NEW_MODE", 3},
        {"  new_mode,CLASSIC", 3},
        {"CLASSIC,,", 1},
        {"CLASSIC, ARCADE", -1},
        {"CLASSIC ", -1}, // a trailing space stays in the name
        {"ALL", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseGameModeMask(c.list), c.mask) << (c.list != nullptr ? c.list : "(null)");
    }
}

TEST(ParseVector3, ReadsUpToThreeNumbersAndZeroesTheRest)
{
    struct Case
    {
        const char* text;
        Vector3 expected;
    };
    // An empty or unreadable field counts as 0 but still takes its place, so ",,7" puts 7 in z. A
    // fourth number is ignored.
    const Case cases[] = {
        {nullptr, Vector3(0, 0, 0)},   {"", Vector3(0, 0, 0)},
        {"1,2,3", Vector3(1, 2, 3)},   {"1, -2.5, 3e1", Vector3(1, -2.5f, 30)},
        {"1,", Vector3(1, 0, 0)},      {"1,2", Vector3(1, 2, 0)},
        {",,7", Vector3(0, 0, 7)},     {"x, y, z", Vector3(0, 0, 0)},
        {"4,5,6,7", Vector3(4, 5, 6)},
    };
    for (const Case& c : cases)
    {
        // Filled with 9 so that the expected zeroes prove each component was written.
        Vector3 out(9, 9, 9);
        ParseVector3(out, c.text);
        EXPECT_EQ(out, c.expected) << (c.text != nullptr ? c.text : "(null)");
    }
}

TEST(ParseVector3, TryLeavesTheVectorAloneWithoutText)
{
    Vector3 out(9, 9, 9);
    EXPECT_FALSE(TryParseVector3(nullptr, out));
    EXPECT_FALSE(TryParseVector3("", out));
    EXPECT_EQ(out, Vector3(9, 9, 9));
    // Any text at all replaces the whole vector: "1," sets x and turns the old 9s in y and z into
    // 0.
    EXPECT_TRUE(TryParseVector3("1,", out));
    EXPECT_EQ(out, Vector3(1, 0, 0));
}

TEST(ParseColour, MissingChannelsAre255AndEachKeepsItsLowByte)
{
    struct Case
    {
        const char* text;
        Colour expected;
    };
    // Only the low byte is kept: 256 becomes 0 and -1 becomes 255. A field that is empty between
    // commas or is not a number reads as 0, while channels past the end of the text are 255, so
    // "5," gives 5, 255, 255, 255.
    const Case cases[] = {
        {"1,2", Colour(1, 2, 255, 255)},        {"255,0,0", Colour(255, 0, 0, 255)},
        {"256", Colour(0, 255, 255, 255)},      {"10,20,30,40", Colour(10, 20, 30, 40)},
        {"-1,,x,7", Colour(255, 0, 0, 7)},      {"1,2,3,4,5", Colour(1, 2, 3, 4)},
        {" 12 , 34", Colour(12, 34, 255, 255)}, {"5,", Colour(5, 255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        Colour out(9, 9, 9, 9);
        ParseColour(out, c.text);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    // Unlike ParseVector3, a missing or empty text leaves the output as it was.
    for (const char* nothing : {static_cast<const char*>(nullptr), ""})
    {
        Colour out(9, 9, 9, 9);
        ParseColour(out, nothing);
        EXPECT_EQ(out, Colour(9, 9, 9, 9));
    }
}

TEST(ParseFloatList, TheLastNumberRepeatsOnceTheListRunsOut)
{
    float values[4] = {9, 9, 9, 9};
    ParseFloatList("1,2", values, 4);
    EXPECT_EQ(std::vector<float>(values, values + 4), (std::vector<float>{1, 2, 2, 2}));
    // The unreadable x becomes 0 rather than repeating -3, and the fifth number is dropped because
    // the count is 4.
    ParseFloatList("0.5, -3,x,4e1,6", values, 4);
    EXPECT_EQ(std::vector<float>(values, values + 4), (std::vector<float>{0.5f, -3, 0, 40}));
    // None of these three calls writes anything: empty text, null text and a null array. The first
    // value stays 0.5 from the call before.
    ParseFloatList("", values, 4);
    ParseFloatList(nullptr, values, 4);
    ParseFloatList("7", nullptr, 4);
    EXPECT_EQ(values[0], 0.5f);
}

TEST(FindNameIndex, FirstMatchByHashAndZeroForAStranger)
{
    const Vellum::u32 names[] = {Vellum::HashStringNoCase("apple"), Vellum::HashStringNoCase("kiwi"),
                                 Vellum::HashStringNoCase("lime"), Vellum::HashStringNoCase("kiwi")};
    // "kiwi" is stored at 1 and 3 and the first one wins. A result of 0 can mean either the first
    // entry or no match, so callers cannot tell "apple" from "pear".
    EXPECT_EQ(FindNameIndex("KIWI", names, 4), 1);
    EXPECT_EQ(FindNameIndex("lime", names, 4), 2);
    EXPECT_EQ(FindNameIndex("apple", names, 4), 0);
    EXPECT_EQ(FindNameIndex("pear", names, 4), 0);
    EXPECT_EQ(FindNameIndex("lime", names, 2), 0); // only the first count entries
    EXPECT_EQ(FindNameIndex("", names, 4), 0);
    EXPECT_EQ(FindNameIndex(nullptr, names, 4), 0);
}

TEST(ParseNameMask, EachKnownNameSetsItsBit)
{
    // One name more than the mask has bits, to show what happens at index 32.
    Vellum::u32 names[33];
    for (int i = 0; i < 33; ++i)
    {
        names[i] = Vellum::HashStringNoCase(("n" + std::to_string(i)).c_str());
    }
    struct Case
    {
        const char* list;
        int mask;
    };
    // Bits add up: "N2, n0" is 4 + 1 = 5. An unknown name is skipped, so "n1,pear,n3" is 2 + 8 =
    // 10, unlike the mode mask, where it means everything. Index 31 sets the sign bit, and index
    // 32 wraps round to bit 0.
    const Case cases[] = {
        {nullptr, 0},       {"", 0},       {"n0", 1},     {"N2, n0", 5},
        {"n1,pear,n3", 10}, {"n1 ", 0},    {",,n4,", 16}, {"n31", int(0x80000000u)},
        {"n32", 1},         {"   n5", 32},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseNameMask(c.list, names, 33), c.mask) << (c.list != nullptr ? c.list : "(null)");
    }
}

TEST(StringsEqual, OnlyTwoEqualNonEmptyTexts)
{
    EXPECT_TRUE(StringsEqual("gb_game", "gb_game"));
    EXPECT_FALSE(StringsEqual("gb_game", "GB_GAME"));
    // Two empty texts, or two nulls, do not count as equal.
    EXPECT_FALSE(StringsEqual("", ""));
    EXPECT_FALSE(StringsEqual("a", nullptr));
    EXPECT_FALSE(StringsEqual(nullptr, nullptr));
}

TEST(SplitString, AppendsTheNonEmptyPiecesWithoutTheSpacesAfterCommas)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Spaces are dropped only after a comma: " x" keeps its leading space and "c " its trailing
    // one. A piece made up of such spaces alone is empty and is left out.
    const Case cases[] = {
        {"a, b,,c ,", {"a", "b", "c "}},
        {" x,y", {" x", "y"}},
        {",,,", {}},
        {"one", {"one"}},
        {",  , z", {"z"}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases)
    {
        // The vector starts with an entry to show that pieces are appended, and the returned count
        // covers only the new ones.
        std::vector<std::string> out = {"kept"};
        const int added = SplitString(c.text, out);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << (c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(added, int(c.pieces.size()));
    }
}
