// Key names, state names and the character filter of action-map files.
#include "engine/file/stringfunctions_common.h"
#include "engine/input/inputmanager.h"
#include "engine/input/keycodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Vellum;

// Checks fixed entries at both ends of the table, then walks every entry to verify the order, the
// uniqueness of names and the lookup from name back to code.
TEST(KeyNames, TableHoldsTheNamesInCodeOrderWithAliasesAfterTheirFirstName)
{
    EXPECT_STREQ(GetKeyNameEntry(0).name, "Esc");
    EXPECT_STREQ(GetKeyNameEntry(1).name, "Escape");
    EXPECT_STREQ(GetKeyNameEntry(2).name, "Pause");
    EXPECT_STREQ(GetKeyNameEntry(kKeyNameCount - 1).name, "Pointer");
    EXPECT_EQ(GetKeyNameEntry(kKeyNameCount - 1).key, 219u);

    std::set<std::string> names;
    for (u32 i = 0; i < kKeyNameCount; ++i)
    {
        const KeyNameEntry& entry = GetKeyNameEntry(i);
        // An assertion, not an expectation, because the lines below build a std::string from the
        // name and hash it, which a null pointer would not survive.
        ASSERT_NE(entry.name, nullptr) << i;
        // Code 0 is what the lookup returns for an unknown name, so no entry may use it.
        EXPECT_NE(entry.key, 0u) << entry.name;
        if (i > 0)
        {
            // Equal neighbours are allowed because aliases share a code: Esc and Escape are both
            // 1. The guard on i keeps the unsigned i - 1 from wrapping at the first entry.
            EXPECT_LE(GetKeyNameEntry(i - 1).key, entry.key) << entry.name;
        }
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        // Every name finds its own code.
        EXPECT_EQ(InputManager::KeyCodeFromNameHash(HashStringNoCase(entry.name)), entry.key) << entry.name;
    }
}

TEST(KeyNames, NamesMatchTheirCodes)
{
    struct Case
    {
        const char* name;
        KCKey key;
    };
    // The spellings vary in case on purpose, since the hash ignores it, and alias pairs such as
    // pgup and PageUp must both give 96.
    const Case cases[] = {
        {"Escape", 1},
        {"1", 3},
        {"0", 12},
        {"Back", 15},
        {"BACKSPACE", 15},
        {"Q", 17},
        {"Enter", 29},
        {"A", 31},
        {"Tilde", 42},
        {"Z", 45},
        {"Space", 58},
        {"F10", 69},
        {"NumpadDot", 84},
        {"F15", 89},
        {"RightAlt", 93},
        {"pgup", 96},
        {"PageUp", 96},
        {"PgDn", 101},
        {"pagedown", 101},
        {"Del", 103},
        {"SysRq", 107},
        {"MouseButton1", 126},
        {"MouseButton8", 133},
        {"MouseAxisZ", 136},
        {"Touch16", 152},
        {"TouchAxisX1", 153},
        {"TouchAxisY16", 184},
        {"AccelAxisZ", 187},
        {"pointer", 219},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(InputManager::KeyCodeFromNameHash(HashStringNoCase(c.name)), c.key) << c.name;
    }
    EXPECT_EQ(InputManager::KeyCodeFromNameHash(HashStringNoCase("Jump")), 0u);
    EXPECT_EQ(InputManager::KeyCodeFromNameHash(0), 0u);
    // Code 101 has two names, and the reverse lookup gives PgDn, not PageDown. The std::string
    // makes this compare text, not pointers.
    EXPECT_EQ(GetKeyName(KC_PAGEDOWN), std::string("PgDn"));
    // 108 lies in the gap between SysRq at 107 and MouseButton1 at 126, so it has no name.
    EXPECT_EQ(GetKeyName(108), nullptr);
}

TEST(KeyNames, StateNamesGiveTheirBits)
{
    EXPECT_EQ(InputManager::StateBitsFromNameHash(HashStringNoCase("pressed")), InputEvent::PRESSED);
    EXPECT_EQ(InputManager::StateBitsFromNameHash(HashStringNoCase("Released")), InputEvent::RELEASED);
    EXPECT_EQ(InputManager::StateBitsFromNameHash(HashStringNoCase("DOWN")), InputEvent::DOWN);
    EXPECT_EQ(InputManager::StateBitsFromNameHash(HashStringNoCase("up")), InputEvent::UP);
    EXPECT_EQ(InputManager::StateBitsFromNameHash(HashStringNoCase("move")), InputEvent::MOVED);
    // The file word is "move", although the constant is MOVED; an unknown word gives no bits.
    EXPECT_EQ(InputManager::StateBitsFromNameHash(HashStringNoCase("moved")), 0u);
}

// Both limits are inclusive, so each is tested with its outside neighbour. A carriage return,
// 0x0D, falls below the range.
TEST(KeyNames, AcceptableCharactersRunFromSpaceTo0xAF)
{
    EXPECT_FALSE(InputManager::IsAcceptableChar(0x1F));
    EXPECT_TRUE(InputManager::IsAcceptableChar(0x20));
    EXPECT_TRUE(InputManager::IsAcceptableChar(0xAF));
    EXPECT_FALSE(InputManager::IsAcceptableChar(0xB0));
    EXPECT_FALSE(InputManager::IsAcceptableChar('\r'));
}
