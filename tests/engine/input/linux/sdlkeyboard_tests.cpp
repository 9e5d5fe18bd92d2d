// The keyboard device driven by recorded key states: held keys and key changes in poll order, buffered
// changes from the event pump, time stamps, key queries, and the scan-code table.
#include "engine/input/inputmanager.h"
#include "engine/input/inputplatform.h"
#include "engine/input/linux/sdlkeyboard.h"
#include "engine/input/linux/sdlkeycodes.h"
#include "engine/input/recordedkeyboardsource.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using InputTest::EventLog;
using VellumTest::ReportCapture;

namespace
{
// USB usage numbers of the keys these tests press (the window system's scan codes).
constexpr u32 kScanA = 4;
// Scan codes and engine codes are separate numberings: scan code 6 is posted as engine key 47, as
// 4 is posted as 31 and 44 as 58. Tests press by scan code and then check events and queries by
// engine code.
constexpr u32 kScanC = 6;
constexpr u32 kScanBackspace = 42;
constexpr u32 kScanSpace = 44;
constexpr u32 kScanPageUp = 75;
constexpr u32 kScanNonUsBackslash = 100; // the extra key of ISO layouts: no engine key

// Tests feed the device by two independent routes. source.SetKey sets the state a poll reads, and
// keyboard->AddKeyChange buffers a change as the event pump would. Neither route updates the
// other, so a test can make them agree, disagree or use just one.
class SdlKeyboardTest : public InputTest::InputManagerTest
{
protected:
    void SetUp() override
    {
        InputManagerTest::SetUp();
        // The device gets the fixture's own source by address, so a later SetKey is seen at the
        // next poll without registering anything again.
        keyboard = new SdlKeyboard(&source);
        keyboard->Init();
        Manager().AddDevice(keyboard);
    }
    // Runs one manager update and returns the names of what it posted. Taking the names empties
    // the log, so each comparison covers a single poll and leftovers from an earlier one cannot
    // satisfy it.
    std::vector<std::string> Poll(float dt = 0.016f)
    {
        Manager().Update(dt);
        return log.TakeNames();
    }

    RecordedKeyboardSource source;
    SdlKeyboard* keyboard = nullptr; // owned by the manager
    EventLog log;
};
} // namespace

TEST_F(SdlKeyboardTest, PressHoldAndReleasePostTheirEventsInPollOrder)
{
    // No change is buffered in this test, so PRESSED and RELEASED come purely from comparing this
    // poll's state with the last one.
    source.SetKey(kScanA, true);
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 31 DOWN", "BUTTON 31 PRESSED"}));
    EXPECT_TRUE(keyboard->IsKeyPressed(KC_A));
    EXPECT_TRUE(keyboard->IsKeyDown(KC_A));

    // DOWN repeats on each poll while the key is held, but PRESSED belongs to the poll of the
    // transition alone, and IsKeyPressed turns false with it.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 31 DOWN"}));
    EXPECT_FALSE(keyboard->IsKeyPressed(KC_A));
    EXPECT_TRUE(keyboard->IsKeyDown(KC_A));

    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 31 DOWN"}));

    source.SetKey(kScanA, false);
    // The releasing poll posts RELEASED on its own: the key is already up in the state, so there
    // is no DOWN beside it.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 31 RELEASED"}));
    EXPECT_TRUE(keyboard->IsKeyReleased(KC_A));
    EXPECT_FALSE(keyboard->IsKeyDown(KC_A));

    EXPECT_TRUE(Poll().empty()); // no UP events for keys that are up
}

TEST_F(SdlKeyboardTest, HeldKeysComeInScanCodeOrderThenChangesInTheOrderTheyHappened)
{
    source.SetKey(kScanSpace, true);
    source.SetKey(kScanA, true);
    // The buffer takes Space before A, the reverse of their scan codes. The DOWN pass walks the
    // state, giving 4 (key 31) and then 44 (key 58), while the PRESSED events follow the buffer,
    // giving 58 and then 31.
    keyboard->AddKeyChange(kScanSpace, true);
    keyboard->AddKeyChange(kScanA, true);
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 31 DOWN", "BUTTON 58 DOWN", "BUTTON 58 PRESSED",
                                                "BUTTON 31 PRESSED"}));
}

TEST_F(SdlKeyboardTest, KeyTappedBetweenPollsGivesPressAndReleaseButNoDown)
{
    // The source never shows C down, so comparing states would miss the tap altogether. Only the
    // two buffered changes carry it.
    keyboard->AddKeyChange(kScanC, true);
    keyboard->AddKeyChange(kScanC, false);
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 47 PRESSED", "BUTTON 47 RELEASED"}));
    // The polled state never saw it down, but the queries do not lose it either, for that frame.
    EXPECT_TRUE(keyboard->IsKeyPressed(KC_C));
    EXPECT_TRUE(keyboard->IsKeyReleased(KC_C));
    EXPECT_FALSE(keyboard->IsKeyDown(KC_C));
    EXPECT_TRUE(Poll().empty());
    // The pressed and released answers last for one poll. The next poll, with nothing buffered,
    // must clear both, or a single tap would be acted on twice.
    EXPECT_FALSE(keyboard->IsKeyPressed(KC_C));
    EXPECT_FALSE(keyboard->IsKeyReleased(KC_C));
}

// Fast typing of a capital: shift, the letter and both releases between two polls. The letter's handler asks
// whether shift is down and must hear "yes", though the poll's own state has it up.
TEST_F(SdlKeyboardTest, EachChangeIsDispatchedWithTheKeysHeldAtThatMoment)
{
    constexpr u32 kScanLeftShift = 225;
    std::vector<std::string> shiftAtEachChange;
    // The hook runs as each event arrives, so IsKeyDown is asked in the middle of the update.
    // Asking after Poll would only show the final state, where shift is up.
    log.consume = [&](const InputEvent& e)
    {
        shiftAtEachChange.push_back(InputTest::Name(InputTest::Describe(e)) +
                                    (keyboard->IsKeyDown(KC_LEFTSHIFT) ? " shift" : ""));
        return false;
    };
    keyboard->AddKeyChange(kScanLeftShift, true);
    keyboard->AddKeyChange(kScanA, true);
    keyboard->AddKeyChange(kScanLeftShift, false);
    keyboard->AddKeyChange(kScanA, false);
    source.SetKey(kScanC, true); // held across the poll: its DOWN sees the poll's state
    Poll();
    // The DOWN pass comes first and uses the polled state, so key 47 has no shift. The buffered
    // changes then replay: shift goes down at 43 PRESSED, still holds for 31 PRESSED, and is gone
    // from 43 RELEASED on. C had no buffered change, so its PRESSED is found from the state and
    // comes last.
    EXPECT_EQ(shiftAtEachChange, (std::vector<std::string>{"BUTTON 47 DOWN", "BUTTON 43 PRESSED shift",
                                                           "BUTTON 31 PRESSED shift", "BUTTON 43 RELEASED",
                                                           "BUTTON 31 RELEASED", "BUTTON 47 PRESSED"}));
    // Once the changes have been replayed, the queries answer from the polled state again: shift
    // is up, and C, which was never buffered, is down.
    EXPECT_FALSE(keyboard->IsKeyDown(KC_LEFTSHIFT));
    EXPECT_TRUE(keyboard->IsKeyDown(KC_C));
}

TEST_F(SdlKeyboardTest, ChangesTheBufferMissedAreTakenFromTheState)
{
    // The pump saw the press but not the release.
    keyboard->AddKeyChange(kScanC, true);
    // Replaying the buffer leaves C down while the polled state has it up. The device closes the
    // gap with a RELEASED of its own, so a handler that saw the press is not left with a stuck
    // key.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 47 PRESSED", "BUTTON 47 RELEASED"}));

    // Nothing buffered: the state alone tells, once.
    source.SetKey(kScanC, true);
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 47 DOWN", "BUTTON 47 PRESSED"}));
    keyboard->AddKeyChange(kScanC, true); // a duplicate of what the state already showed is kept as given
    // C was already down, so the state gives no new transition. The second PRESSED comes from the
    // buffered change alone, because buffered changes are not checked against the state before
    // they are posted.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 47 DOWN", "BUTTON 47 PRESSED"}));
}

TEST_F(SdlKeyboardTest, TimeStampIsTheClockInWholeSeconds)
{
    // A held key makes each poll post at least one DOWN, so log.events.back() always exists and
    // belongs to the latest poll.
    source.SetKey(kScanSpace, true);
    // The stamp counts seconds that have begun, starting at 1. After 62 polls the clock is at 62 *
    // 0.016 = 0.992 and the stamp is still 1; the 63rd poll brings it to 1.008 and the stamp to 2.
    for (int poll = 1; poll <= 62; ++poll)
    {
        Manager().Update(0.016f);
        ASSERT_EQ(log.events.back().timeStamp, 1u) << poll;
    }
    Manager().Update(0.016f);
    EXPECT_EQ(log.events.back().timeStamp, 2u);
}

TEST_F(SdlKeyboardTest, PollsThatCannotReadPostNothingAndKeepTheLastState)
{
    source.SetKey(kScanSpace, true);
    Poll();
    // Failing to acquire ends the poll before the clock moves, while failing to read, tried
    // further down, ends it after. The two clock checks tell these cases apart.
    source.canAcquire = false;
    source.SetKey(kScanSpace, false);
    keyboard->AddKeyChange(kScanSpace, false);
    const float clock = keyboard->GetClock();
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(keyboard->GetClock(), clock);
    // The source already has Space up, but that state was never read, so the query keeps answering
    // from the last successful poll.
    EXPECT_TRUE(keyboard->IsKeyDown(KC_SPACE));

    source.canAcquire = true;
    source.canRead = false;
    EXPECT_TRUE(Poll().empty());
    EXPECT_GT(keyboard->GetClock(), clock);

    source.canRead = true;
    // The last state kept has Space down, so the first good poll finds the release late but does
    // not lose it. It is posted once, although it was both buffered and visible in the state.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 58 RELEASED"}));
}

TEST_F(SdlKeyboardTest, KeysWithoutAnEngineCodeArePostedAsKeyZeroWithAWarning)
{
    source.SetKey(kScanNonUsBackslash, true);
    // The capture has to exist before the poll, because the warning is raised while the scan code
    // is being translated inside it.
    ReportCapture capture;
    // An untranslatable key is still posted, with both events, under key 0. Handlers must
    // therefore expect key 0 and cannot tell two such keys apart.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 0 DOWN", "BUTTON 0 PRESSED"}));
    EXPECT_TRUE(capture.HasMessage("Unknown key passed to ScancodeToKCKey"));
}

TEST_F(SdlKeyboardTest, QueriesForKeysWithoutAScanCodeWarnAndAnswerFalse)
{
    ReportCapture capture;
    EXPECT_FALSE(keyboard->IsKeyDown(0));
    EXPECT_FALSE(keyboard->IsKeyPressed(KC_MOUSEBUTTON1));
    // One warning for each query. Neither key 0 nor a mouse button has a scan code to look up in
    // the keyboard's state.
    EXPECT_EQ(capture.Warnings(), 2u);
    EXPECT_TRUE(capture.HasMessage("Unknown key passed to KCKeyToScancode"));
}

TEST_F(SdlKeyboardTest, ManagerAnswersNameQueriesThroughTheKeyboard)
{
    source.SetKey(kScanBackspace, true);
    Manager().Update(0.016f);
    // A key can have more than one name, here "Backspace" and "back", and the lookup ignores case.
    // The hash queries need HashStringNoCase for the same reason.
    EXPECT_TRUE(Manager().IsKeyDown("Backspace"));
    EXPECT_TRUE(Manager().IsKeyDown("back"));
    EXPECT_TRUE(Manager().IsKeyDown("BaCkSpAcE"));
    EXPECT_TRUE(Manager().IsKeyPressedByHash(HashStringNoCase("Back")));
    EXPECT_FALSE(Manager().IsKeyDown("PgUp"));

    source.SetKey(kScanBackspace, false);
    source.SetKey(kScanPageUp, true);
    Manager().Update(0.016f);
    EXPECT_TRUE(Manager().IsKeyDown("PgUp"));
    EXPECT_TRUE(Manager().IsKeyDown("pageup"));
    // Releasing one key and pressing another in the same update are tracked separately: Backspace
    // answers released while PgUp answers down.
    EXPECT_TRUE(Manager().IsKeyReleasedByHash(HashStringNoCase("Backspace")));
    EXPECT_TRUE(Manager().IsKeyDown(KC_PAGEUP));
    EXPECT_TRUE(Manager().IsKeyDownByHash(HashStringNoCase("PageUp")));
}

TEST_F(SdlKeyboardTest, KeyboardWithoutASourceStaysSilent)
{
    auto* silent = new SdlKeyboard(nullptr);
    silent->Init();
    // Removing a device hands it back without freeing it, so the test deletes it. Removal must
    // come first, or the manager would keep a pointer to a deleted device and poll it.
    Manager().RemoveDevice(keyboard);
    delete keyboard;
    keyboard = nullptr;
    Manager().AddDevice(silent);
    // The fixture's source still has a key down, but no device reads it any more. An empty poll
    // therefore shows that a null source gives no input, not that nothing was pressed.
    source.SetKey(kScanA, true);
    EXPECT_TRUE(Poll().empty());
    EXPECT_FALSE(Manager().IsKeyDown(KC_A));
}

TEST_F(SdlKeyboardTest, APlatformKeyboardMadeUnderAnOverrideReadsTheOverridingSourceAndLaterOnesThePlatformAgain)
{
    Manager().RemoveDevice(keyboard);
    delete keyboard;
    // The manager owns the new keyboard until the fixture's end: its source outlives the test's body.
    static RecordedKeyboardSource headless;
    // The override matters only while CreateKeyboard runs. It is cleared straight afterwards, yet
    // the new keyboard goes on reading headless, so the source is bound to the device at creation.
    InputPlatform::SetKeyboardSourceOverride(&headless);
    // The cast is unchecked, so it relies on the factory making an SdlKeyboard here.
    keyboard = static_cast<SdlKeyboard*>(InputPlatform::CreateKeyboard());
    InputPlatform::SetKeyboardSourceOverride(nullptr);
    ASSERT_NE(keyboard, nullptr);
    keyboard->Init();
    Manager().AddDevice(keyboard);
    headless.SetKey(kScanA, true);
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 31 DOWN", "BUTTON 31 PRESSED"}));
    headless.SetKey(kScanA, false);
    EXPECT_EQ(Poll(), (std::vector<std::string>{"BUTTON 31 RELEASED"}));
    // The platform's own source again: without the platform's input service it never posts.
    InputDevice* platform = InputPlatform::CreateKeyboard();
    platform->Init();
    EXPECT_NE(platform, static_cast<InputDevice*>(keyboard));
    Manager().AddDevice(platform);
    // Both recorded sources now have A down. If the platform keyboard were reading either of them,
    // the poll would hold a second DOWN and PRESSED.
    headless.SetKey(kScanA, true);
    source.SetKey(kScanA, true);
    const std::vector<std::string> events = Poll();
    // The second keyboard is taken out, shut down and deleted before the comparison, so the
    // manager is left with one device whatever the result. The events were copied out beforehand.
    Manager().RemoveDevice(platform);
    platform->Shutdown();
    delete platform;
    // Only the overridden keyboard heard the key.
    EXPECT_EQ(events, (std::vector<std::string>{"BUTTON 31 DOWN", "BUTTON 31 PRESSED"}));
}

TEST(SdlKeyCodes, NamedKeysMapFromTheirScanCodes)
{
    struct Case
    {
        u32 scancode;
        KCKey key;
    };
    // Scan codes are USB usage numbers.
    const Case cases[] = {
        {41, KC_ESCAPE},
        {72, KC_PAUSE},
        {30, KC_1},
        {38, KC_9},
        {39, KC_0},
        {45, KC_MINUS},
        {46, KC_EQUALS},
        {42, KC_BACKSPACE},
        {43, KC_TAB},
        {20, KC_Q},
        {26, KC_W},
        {19, KC_P},
        {47, KC_OPENBRACKET},
        {48, KC_CLOSEBRACKET},
        {40, KC_ENTER},
        {224, KC_LEFTCTRL},
        {4, KC_A},
        {22, KC_S},
        {15, KC_L},
        {51, KC_SEMICOLON},
        {52, KC_APOSTROPHE},
        {53, KC_TILDE},
        {225, KC_LEFTSHIFT},
        {49, KC_BACKSLASH},
        {29, KC_Z},
        {16, KC_M},
        {54, KC_COMMA},
        {55, KC_DOT},
        {56, KC_SLASH},
        {229, KC_RIGHTSHIFT},
        {85, KC_KEYPADSTAR},
        {226, KC_LEFTALT},
        {44, KC_SPACE},
        {57, KC_CAPSLOCK},
        {58, KC_F1},
        {67, KC_F10},
        {83, KC_NUMLOCK},
        {71, KC_SCROLLLOCK},
        {95, KC_NUMPAD7},
        {96, KC_NUMPAD8},
        {97, KC_NUMPAD9},
        {86, KC_NUMPADMINUS},
        {92, KC_NUMPAD4},
        {93, KC_NUMPAD5},
        {94, KC_NUMPAD6},
        {87, KC_NUMPADPLUS},
        {89, KC_NUMPAD1},
        {90, KC_NUMPAD2},
        {91, KC_NUMPAD3},
        {98, KC_NUMPAD0},
        {99, KC_NUMPADDOT},
        {68, KC_F11},
        {69, KC_F12},
        {104, KC_F13},
        {105, KC_F14},
        {106, KC_F15},
        {88, KC_KEYPADENTER},
        {84, KC_KEYPADSLASH},
        {228, KC_RIGHTCTRL},
        {230, KC_RIGHTALT},
        {74, KC_HOME},
        {82, KC_UP},
        {75, KC_PAGEUP},
        {80, KC_LEFT},
        {79, KC_RIGHT},
        {77, KC_END},
        {81, KC_DOWN},
        {78, KC_PAGEDOWN},
        {73, KC_INSERT},
        {76, KC_DELETE},
        {227, KC_LEFTWIN},
        {231, KC_RIGHTWIN},
        {101, KC_APPMENU},
        {70, KC_SYSRQ},
        {154, KC_SYSRQ},
    };
    // Opened before the loop, so that a warning for any entry of the table shows up in the count
    // at the end.
    ReportCapture capture;
    for (const Case& c : cases)
    {
        // Two scan codes, 70 and 154, both give KC_SYSRQ. The mapping is many-to-one, so this
        // direction cannot be tested by inverting the other.
        EXPECT_EQ(ScancodeToKCKey(c.scancode), c.key) << c.scancode;
    }
    // Zero also gives key 0, but without the warning an unknown code such as 100 raises. That is
    // why the count below is still zero.
    EXPECT_EQ(ScancodeToKCKey(0), 0u); // no key: silently nothing
    EXPECT_EQ(capture.Warnings(), 0u);
}

TEST(SdlKeyCodes, EveryKeyboardKeyRoundTrips)
{
    ReportCapture capture;
    for (KCKey key = 1; key <= KC_LASTKEYBOARDKEY; ++key)
    {
        const u32 scancode = KCKeyToScancode(key);
        // A key without a scan code stops the test here, because translating kNoScancode back
        // would only add a misleading second failure.
        ASSERT_NE(scancode, kNoScancode) << key;
        // For KC_SYSRQ, which has two scan codes, it is enough that the one chosen by
        // KCKeyToScancode leads back to the same key.
        EXPECT_EQ(ScancodeToKCKey(scancode), key) << key;
    }
    EXPECT_EQ(capture.Warnings(), 0u);
}

TEST(SdlKeyCodes, CodesOutsideTheTableWarn)
{
    ReportCapture capture;
    EXPECT_EQ(KCKeyToScancode(0), kNoScancode);
    // The round-trip test needs a scan code for each key up to KC_LASTKEYBOARDKEY, so that
    // constant has to stay below 108 for both tests to hold.
    EXPECT_EQ(KCKeyToScancode(108), kNoScancode);
    EXPECT_EQ(KCKeyToScancode(KC_POINTER), kNoScancode);
    // Each failed lookup warns again; a repeated message is not suppressed.
    EXPECT_EQ(capture.Warnings(), 3u);
    EXPECT_TRUE(capture.HasMessage("Unknown key passed to KCKeyToScancode"));

    EXPECT_EQ(ScancodeToKCKey(kScanNonUsBackslash), 0u);
    EXPECT_TRUE(capture.HasMessage("Unknown key passed to ScancodeToKCKey"));
}
