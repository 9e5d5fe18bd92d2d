// UI message type names both ways, validity and stepping through the valid types.
#include "engine/userinterface/uimessagetype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;

// Pins the numbering of UI message types from both sides: names read as values, values printed as
// names, and the valid range walked with ++. Several names share a value, so reading and printing
// are not inverses: "UpdateComponent" reads as 4, which prints as "RealtimeMax". Invalid, -1, is
// both the answer to an unknown name and the end of a walk.
TEST(UIMessageType, EveryNameGivesItsValueAndCaseMatters)
{
    struct Case
    {
        const char* name;
        s32 value;
    };
    const Case cases[] = {
        {"Invalid", -1},
        {"None", 0},
        {"FirstValid", 1},
        {"RealtimeMin", 1},
        {"Draw", 1},
        {"DrawComponent", 2},
        {"Update", 3},
        {"UpdateComponent", 4},
        {"RealtimeMax", 4},
        {"InputMin", 5},
        {"TouchDown", 5},
        {"TouchUp", 6},
        {"HandleInput", 7},
        {"InputMax", 7},
        {"AnimationMin", 8},
        {"AnimationDispatchEvent", 8},
        {"AnimationMax", 8},
        {"Command", 9},
        {"draw", -1},
        {"DRAW", -1},
        {"", -1},
        {"Draw ", -1},
        {"SendMessage", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(s32(UIMessageType::FromString(AsciiString(c.name))), c.value) << '"' << c.name << '"';
    }
}

// Among names with the same value, the one latest in the table above is printed: 5 is InputMin and
// TouchDown and prints as TouchDown. A number without a name prints as Invalid.
TEST(UIMessageType, ValuePrintsAsItsLastName)
{
    struct Case
    {
        s32 value;
        const char* name;
    };
    const Case cases[] = {
        {-1, "Invalid"},    {0, "None"},      {1, "Draw"},     {2, "DrawComponent"},    {3, "Update"},
        {4, "RealtimeMax"}, {5, "TouchDown"}, {6, "TouchUp"},  {7, "InputMax"},         {8, "AnimationMax"},
        {9, "Command"},     {10, "Invalid"},  {-2, "Invalid"}, {0x7FFFFFFF, "Invalid"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(UIMessageType::ToString(c.value).c_str(), c.name) << c.value;
        EXPECT_STREQ(UIMessageType::ToStringCopy(c.value).c_str(), c.name) << c.value;
    }
}

TEST(UIMessageType, ValidTypesAreOneToNine)
{
    EXPECT_EQ(UIMessageType::GetFirstValid(), 1);
    // The count is one past the highest valid value, not the number of valid types, which is nine.
    EXPECT_EQ(UIMessageType::GetCount(), 10);
    for (s32 value = -2; value <= 11; ++value)
    {
        EXPECT_EQ(UIMessageType::IsValid(value), value >= 1 && value <= 9) << value;
    }
}

TEST(UIMessageType, IncrementVisitsTheValidTypesThenInvalid)
{
    std::vector<s32> visited;
    for (UIMessageType type = UIMessageType::FirstValid; type != UIMessageType::Invalid; ++type)
    {
        visited.push_back(type);
    }
    EXPECT_EQ(visited, (std::vector<s32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    struct Case
    {
        s32 before;
        s32 after;
    };
    // Any listed start outside 1 to 9 steps to Invalid. Even None, 0, does not step to 1, so a
    // walk has to begin at FirstValid.
    const Case cases[] = {{9, -1}, {-1, -1}, {0, -1}, {10, -1}, {1, 2}, {8, 9}};
    for (const Case& c : cases)
    {
        UIMessageType prefix = c.before;
        EXPECT_EQ(s32(++prefix), c.after) << c.before;
        EXPECT_EQ(s32(prefix), c.after);
        UIMessageType postfix = c.before;
        // The postfix form returns the old value, yet the variable has moved on, even when it
        // moved to Invalid.
        EXPECT_EQ(s32(postfix++), c.before);
        EXPECT_EQ(s32(postfix), c.after);
    }
}
