// The desktop keyboard: its US key tables with and without Shift, the printable filter, the growth of its
// buffer, deletion by whole code points, and the process-wide instance.
#include "engine/keyboard/keyboarddesktop.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Keeps each report in order, so tests can check how many calls were made as well as their
// content.
struct TextsListener
{
    void OnTextChanged(const char* text) { texts.push_back(text); }
    std::vector<std::string> texts;
};

// A desktop keyboard being edited, with a device whose held keys the test sets (Shift among them).
class KeyboardDesktopTest : public InputTest::InputManagerTest
{
protected:
    void SetUp() override
    {
        InputManagerTest::SetUp();
        // OnKey receives only the key. Whether Shift is held is taken from the input devices, so
        // the tests set it through keysDown.
        device = new InputTest::FakeDevice();
        Manager().AddDevice(device);
        keyboard.SetTextChangedDelegate(
            KeyboardTextChangedDelegate(&listener, &TextsListener::OnTextChanged));
    }
    // Sends the keys one by one and returns a copy of the text, which stays valid when later
    // typing makes the buffer grow.
    std::string Type(std::initializer_list<KCKey> keys)
    {
        for (KCKey key : keys)
        {
            keyboard.OnKey(key);
        }
        return keyboard.GetText();
    }

    KeyboardDesktop keyboard;
    TextsListener listener;
    InputTest::FakeDevice* device = nullptr; // owned by the manager
};

struct KeyCase
{
    KCKey key;
    char plain;
    char shifted;
};
} // namespace

TEST_F(KeyboardDesktopTest, KeysGiveTheirUsCharactersWithAndWithoutEitherShift)
{
    const KeyCase cases[] = {
        {KC_A, 'a', 'A'},           {KC_M, 'm', 'M'},
        {KC_1, '1', '!'},           {KC_2, '2', '@'},
        {KC_0, '0', ')'},           {KC_MINUS, '-', '_'},
        {KC_EQUALS, '=', '+'},      {KC_TILDE, '`', '~'},
        {KC_APOSTROPHE, '\'', '"'}, {KC_SEMICOLON, ';', ':'},
        {KC_COMMA, ',', '<'},       {KC_DOT, '.', '>'},
        {KC_SLASH, '/', '?'},       {KC_SPACE, ' ', ' '},
        {KC_OPENBRACKET, '(', '('}, {KC_CLOSEBRACKET, ')', ')'},
        {KC_BACKSLASH, '\\', '\\'}, {KC_NUMPAD7, '7', '7'},
        {KC_NUMPAD0, '0', '0'},     {KC_NUMPADDOT, '.', '.'},
        {KC_NUMPADPLUS, '+', '+'},  {KC_NUMPADMINUS, '-', '-'},
        {KC_KEYPADSTAR, '*', '*'},  {KC_KEYPADSLASH, '/', '/'},
    };
    for (const KeyCase& c : cases)
    {
        // Caps Lock is tried as a held key to show that it does not act as Shift: with it down, A
        // still gives 'a'.
        for (const std::vector<KCKey>& held :
             {std::vector<KCKey>{}, std::vector<KCKey>{KC_CAPSLOCK}, std::vector<KCKey>{KC_LEFTSHIFT},
              std::vector<KCKey>{KC_RIGHTSHIFT}})
        {
            device->keysDown = held;
            // Empties the text so that each round leaves exactly one character. On this keyboard
            // SetText does not call the text callback.
            keyboard.SetText("");
            const bool shift = !held.empty() && held[0] != KC_CAPSLOCK;
            EXPECT_EQ(Type({c.key}), std::string(1, shift ? c.shifted : c.plain))
                << "key " << c.key << " held " << (held.empty() ? 0u : held[0]);
        }
    }
}

TEST_F(KeyboardDesktopTest, KeysWithoutACharacterAddNothingAndCallNothing)
{
    for (KCKey key : std::initializer_list<KCKey>{
             KC_ESCAPE, KC_PAUSE, KC_LEFTCTRL, KC_LEFTSHIFT, KC_LEFTALT, KC_CAPSLOCK, KC_F1, KC_NUMLOCK,
             KC_KEYPADENTER, KC_HOME, KC_LEFT, KC_INSERT, KC_LEFTWIN, KC_SYSRQ, KCKey(108), KC_MOUSEBUTTON1})
    {
        // Zero means no character. OnKey has to stop there, since appending a zero would end the
        // string early and report an edit that never happened.
        EXPECT_EQ(KeyboardDesktop::CharacterForKey(key, false), 0) << key;
        EXPECT_EQ(KeyboardDesktop::CharacterForKey(key, true), 0) << key;
        keyboard.OnKey(key);
    }
    EXPECT_STREQ(keyboard.GetText(), "");
    EXPECT_TRUE(listener.texts.empty());
}

TEST_F(KeyboardDesktopTest, TabAndEnterAreRefusedByThePrintableFilterWithALog)
{
    keyboard.SetText("ab");
    ReportCapture capture;
    Type({KC_TAB, KC_ENTER});
    // Tab and Enter do have characters in the table, 9 and 10, so they get past the zero check and
    // are stopped, with a log line, by the later filter.
    EXPECT_EQ(capture.Output(), "Unacceptable character 9\nUnacceptable character 10\n");
    EXPECT_STREQ(keyboard.GetText(), "ab");
    EXPECT_TRUE(listener.texts.empty());

    KeyboardDesktop fresh; // a refused character still makes room for one more
    fresh.OnKey(KC_TAB);
    // The buffer grows before the character is filtered, to 2 bytes: one character and the
    // terminating zero.
    EXPECT_EQ(fresh.GetCapacity(), 2u);
    EXPECT_STREQ(fresh.GetText(), "");
}

TEST_F(KeyboardDesktopTest, EachEditReportsTheWholeTextAndBeginEditingReportsNothing)
{
    keyboard.BeginEditing("xyz", 120);
    EXPECT_TRUE(keyboard.IsActive());
    EXPECT_TRUE(listener.texts.empty());
    Type({KC_Q, KC_BACKSPACE, KC_DELETE});
    // One report for each key, carrying the text after the edit. Backspace and Delete both take
    // from the end, as there is no cursor.
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"xyzq", "xyz", "xy"}));

    keyboard.EndEditing();
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_STREQ(keyboard.GetText(), "xy"); // kept until the next editing
    // A null text starts an empty edit, and the "xy" kept from the last one is dropped.
    keyboard.BeginEditing(nullptr, 0);
    EXPECT_STREQ(keyboard.GetText(), "");
}

TEST_F(KeyboardDesktopTest, DeletingFromEmptyTextDoesNothing)
{
    Type({KC_BACKSPACE, KC_DELETE});
    EXPECT_STREQ(keyboard.GetText(), "");
    EXPECT_TRUE(listener.texts.empty());
}

TEST_F(KeyboardDesktopTest, BackAndDelRemoveWholeCodePoints)
{
    // a, e-acute (2 bytes), euro sign (3 bytes), a musical symbol (4 bytes), then the same taken off again
    keyboard.SetText("a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E");
    // The text is 1 + 2 + 3 + 4 = 10 bytes long. The four deletions leave 6, 3, 1 and 0 bytes, and
    // the two keys take turns to show that they behave alike.
    Type({KC_BACKSPACE, KC_DELETE, KC_BACKSPACE, KC_DELETE});
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9", "a", ""}));

    // Bytes that belong to no character go one at a time, and a cut-off sequence goes with its lead byte.
    listener.texts.clear();
    // Two continuation bytes with no lead byte before them: the backward search finds no start of
    // a character, so just the last byte goes.
    keyboard.SetText("\x80\x80");
    Type({KC_BACKSPACE});
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"\x80"}));
    // The first two bytes of a three-byte character. One deletion takes both, and the b before
    // them stays.
    keyboard.SetText("b\xE2\x82");
    Type({KC_DELETE});
    EXPECT_STREQ(keyboard.GetText(), "b");
}

TEST_F(KeyboardDesktopTest, BufferGrowsByHalfPlusOneAndKeepsItsText)
{
    EXPECT_EQ(keyboard.GetCapacity(), 0u);
    std::string typed;
    std::vector<u32> capacities;
    for (int i = 0; i < 100; ++i)
    {
        keyboard.OnKey(i % 2 == 0 ? KC_A : KC_B);
        typed += i % 2 == 0 ? 'a' : 'b';
        // Records a capacity only when it changes, so the list shows each step of growth once.
        if (capacities.empty() || capacities.back() != keyboard.GetCapacity())
        {
            capacities.push_back(keyboard.GetCapacity());
        }
    }
    // Each size is the last one plus half of it, rounded down, plus 1: 7 + 3 + 1 = 11, then 11 + 5
    // + 1 = 17. The first is 2 because from 0 the rule gives 1, too little for a character and its
    // terminating zero.
    EXPECT_EQ(capacities, (std::vector<u32>{2, 4, 7, 11, 17, 26, 40, 61, 92, 139}));
    EXPECT_EQ(keyboard.GetText(), typed);
    EXPECT_EQ(keyboard.GetLength(), 100u);
    EXPECT_EQ(listener.texts.back(), typed);

    // The argument points into the keyboard's own buffer, so source and destination overlap.
    // SetText must not clear or free the buffer before the text has been moved.
    keyboard.SetText(keyboard.GetText() + 10); // its own text, moved down
    EXPECT_EQ(keyboard.GetText(), typed.substr(10));
}

TEST_F(KeyboardDesktopTest, TypingWithoutACallbackStillEdits)
{
    KeyboardDesktop silent;
    silent.OnKey(KC_H);
    silent.OnKey(KC_I);
    silent.OnKey(KC_BACKSPACE);
    EXPECT_STREQ(silent.GetText(), "h");
}

TEST(KeyboardDelegate, RemovingTheTextCallbackTakesOnlyTheOneSet)
{
    KeyboardDesktop keyboard;
    TextsListener first;
    TextsListener second;
    const KeyboardTextChangedDelegate mine(&first, &TextsListener::OnTextChanged);
    const KeyboardTextChangedDelegate theirs(&second, &TextsListener::OnTextChanged);
    EXPECT_FALSE(keyboard.RemoveTextChangedDelegate(mine)); // none set

    keyboard.SetTextChangedDelegate(theirs);
    // Another listener's delegate is set, so the removal is refused and leaves it in place. The X
    // typed next still reaches second.
    EXPECT_FALSE(keyboard.RemoveTextChangedDelegate(mine));
    keyboard.OnKey(KC_X);
    EXPECT_EQ(second.texts.size(), 1u);

    keyboard.SetTextChangedDelegate(mine);
    // Built afresh from the same object and method: delegates match by what they call, so a caller
    // need not keep the one it set.
    EXPECT_TRUE(keyboard.RemoveTextChangedDelegate(
        KeyboardTextChangedDelegate(&first, &TextsListener::OnTextChanged)));
    // With the callback gone the key still edits the text, to "xy", but nobody is told.
    keyboard.OnKey(KC_Y);
    EXPECT_TRUE(first.texts.empty());
    EXPECT_STREQ(keyboard.GetText(), "xy");
}

TEST(KeyboardInstance, IsOneDesktopKeyboardForTheProcess)
{
    Keyboard& keyboard = Keyboard::GetInstance();
    // Both calls must give the same object, since text and callback set through one reference have
    // to be seen through the other.
    EXPECT_EQ(&keyboard, &Keyboard::GetInstance());
    EXPECT_NE(dynamic_cast<KeyboardDesktop*>(&keyboard), nullptr);
}
