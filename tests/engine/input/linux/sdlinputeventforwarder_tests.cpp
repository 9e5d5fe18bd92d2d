// The forwarder of window-system events: wheel movements, button and key changes reach the mice and keyboards
// that registered with it, from their Init until their Shutdown or destruction; presses and releases that
// come and go between two polls still reach the game, each once.
#include "engine/input/linux/sdlinputeventforwarder.h"
#include "engine/input/linux/sdlkeyboard.h"
#include "engine/input/linux/sdlmouse.h"
#include "engine/input/recordedkeyboardsource.h"
#include "engine/input/recordedmousesource.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Vellum;
using InputTest::EventLog;
using VellumTest::ReportCapture;

namespace
{
SDL_Event Wheel(int notches, bool flipped)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// timestamp: SDL's milliseconds when the event was queued.
SDL_Event Key(bool down, SDL_Scancode scancode, bool repeat, Uint32 timestamp = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.timestamp = timestamp;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event Button(bool down, Uint8 sdlButton)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = sdlButton;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// The events of one poll that name key.
std::vector<std::string> EventsOf(const std::vector<std::string>& names, KCKey key)
{
    std::vector<std::string> of;
    for (const std::string& name : names)
    {
        if (name.find(" " + std::to_string(key) + " ") != std::string::npos)
        {
            of.push_back(name);
        }
    }
    return of;
}

class SdlInputEventForwarderTest : public InputTest::InputManagerTest
{
protected:
    // A device in the input manager (which owns it), registered with the forwarder.
    SdlKeyboard* StartKeyboard()
    {
        auto* keyboard = new SdlKeyboard(&keyboardSource, &forwarder);
        Manager().AddDevice(keyboard);
        keyboard->Init();
        return keyboard;
    }
    SdlMouse* StartMouse()
    {
        auto* mouse = new SdlMouse(&mouseSource, &forwarder);
        Manager().AddDevice(mouse);
        mouse->Init();
        return mouse;
    }
    std::vector<std::string> Poll()
    {
        Manager().Update(0.016f);
        return log.TakeNames();
    }
    // The wheel movements the last poll posted.
    static std::vector<float> WheelMovements(const std::vector<InputTest::SeenEvent>& events)
    {
        std::vector<float> movements;
        for (const InputTest::SeenEvent& e : events)
        {
            if (e.key == KC_MOUSEAXISZ)
            {
                movements.push_back(e.second);
            }
        }
        return movements;
    }

    RecordedMouseSource mouseSource;
    RecordedKeyboardSource keyboardSource;
    SdlInputEventForwarder forwarder;
    EventLog log;
};
} // namespace

TEST_F(SdlInputEventForwarderTest, WheelMovementsReachAMouseFromItsInitToItsShutdown)
{
    auto* mouse = new SdlMouse(&mouseSource, &forwarder);
    Manager().AddDevice(mouse);
    forwarder.HandlePlatformEvent(Wheel(3, false)); // not registered yet: lost
    mouse->Init();
    forwarder.HandlePlatformEvent(Wheel(2, false));
    forwarder.HandlePlatformEvent(Wheel(1, true)); // a flipped wheel counts the other way
    forwarder.HandlePlatformEvent(Wheel(0, false));
    Manager().Update(0.016f);
    EXPECT_EQ(WheelMovements(log.events), std::vector<float>{float(kWheelUnitsPerNotch)});

    mouse->Shutdown();
    EXPECT_EQ(forwarder.GetMouseCount(), 0u);
    forwarder.HandlePlatformEvent(Wheel(1, false));
    mouse->Init();
    log.events.clear();
    Manager().Update(0.016f);
    EXPECT_TRUE(WheelMovements(log.events).empty());
}

TEST_F(SdlInputEventForwarderTest, KeyChangesBetweenPollsReachAKeyboardWithoutAutoRepeats)
{
    SdlKeyboard* keyboard = StartKeyboard();
    // Held past the window system's repeat delay: its repeats are not presses.
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_SPACE, false, 1000));
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_SPACE, true, 1660));
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_SPACE, true, 1700));
    forwarder.HandlePlatformEvent(Key(false, SDL_SCANCODE_SPACE, false, 1720));
    const std::string space = std::to_string(KC_SPACE);
    EXPECT_EQ(Poll(),
              (std::vector<std::string>{"BUTTON " + space + " PRESSED", "BUTTON " + space + " RELEASED"}));

    keyboard->Shutdown();
    EXPECT_EQ(forwarder.GetKeyboardCount(), 0u);
}

// SDL reports a release followed at once by a press of the same key as one repeat: that repeat is the key
// struck again, so it arrives as the release and the press it stands for.
TEST_F(SdlInputEventForwarderTest, AKeyStruckAgainAtOnceCountsEachTime)
{
    StartKeyboard();
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_BACKSPACE, false, 5000));
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_BACKSPACE, true, 5001));
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_BACKSPACE, true, 5001));
    forwarder.HandlePlatformEvent(Key(false, SDL_SCANCODE_BACKSPACE, false, 5002));
    const std::string back = std::to_string(KC_BACKSPACE);
    const std::vector<std::string> threeStrikes = {
        "BUTTON " + back + " PRESSED",  "BUTTON " + back + " RELEASED", "BUTTON " + back + " PRESSED",
        "BUTTON " + back + " RELEASED", "BUTTON " + back + " PRESSED",  "BUTTON " + back + " RELEASED"};
    EXPECT_EQ(Poll(), threeStrikes);

    // A repeat of a key whose press never came through is not a strike.
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_A, true, 5003));
    EXPECT_TRUE(Poll().empty());
}

// A tap or a fast click goes down and up between two polls: the press comes in one poll, the release in the
// next, so every poll shows a state that the button really had.
TEST_F(SdlInputEventForwarderTest, ClicksBetweenPollsArePressedInOnePollAndReleasedInTheNext)
{
    SdlMouse* mouse = StartMouse();
    // Two left clicks and a right click, all before one poll; the polled state shows every button up.
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT})
    {
        forwarder.HandlePlatformEvent(Button(true, button));
        forwarder.HandlePlatformEvent(Button(false, button));
    }
    std::vector<std::string> poll = Poll();
    EXPECT_EQ(EventsOf(poll, KC_POINTER),
              (std::vector<std::string>{"POINTER 219 DOWN", "POINTER 219 PRESSED"}));
    EXPECT_EQ(EventsOf(poll, KC_MOUSEBUTTON1),
              (std::vector<std::string>{"BUTTON 126 DOWN", "BUTTON 126 PRESSED"}));
    EXPECT_EQ(EventsOf(poll, KC_MOUSEBUTTON1 + 1),
              (std::vector<std::string>{"BUTTON 127 DOWN", "BUTTON 127 PRESSED"}));
    EXPECT_EQ(EventsOf(poll, KC_TOUCH1), (std::vector<std::string>{"BUTTON 137 DOWN", "BUTTON 137 PRESSED"}));
    EXPECT_EQ(mouse->GetPointer().buttons, 0x3u);

    poll = Poll();
    EXPECT_EQ(EventsOf(poll, KC_MOUSEBUTTON1),
              (std::vector<std::string>{"BUTTON 126 UP", "BUTTON 126 RELEASED"}));
    EXPECT_EQ(EventsOf(poll, KC_MOUSEBUTTON1 + 1),
              (std::vector<std::string>{"BUTTON 127 UP", "BUTTON 127 RELEASED"}));
    EXPECT_EQ(EventsOf(poll, KC_TOUCH1), (std::vector<std::string>{"BUTTON 137 RELEASED"}));

    // The second left click follows; the right button's polls are over.
    EXPECT_EQ(EventsOf(Poll(), KC_MOUSEBUTTON1),
              (std::vector<std::string>{"BUTTON 126 DOWN", "BUTTON 126 PRESSED"}));
    poll = Poll();
    EXPECT_EQ(EventsOf(poll, KC_POINTER),
              (std::vector<std::string>{"POINTER 219 UP", "POINTER 219 RELEASED"}));
    EXPECT_EQ(EventsOf(poll, KC_MOUSEBUTTON1 + 1), (std::vector<std::string>{"BUTTON 127 UP"}));
    EXPECT_EQ(EventsOf(Poll(), KC_MOUSEBUTTON1), (std::vector<std::string>{"BUTTON 126 UP"}));
}

TEST_F(SdlInputEventForwarderTest, DevicesRegisterOnceAndLeaveWhenDestroyed)
{
    std::vector<std::unique_ptr<SdlKeyboard>> keyboards;
    for (u32 i = 0; i <= SdlInputEventForwarder::kMaxDevices; ++i)
    {
        keyboards.push_back(std::make_unique<SdlKeyboard>(&keyboardSource, &forwarder));
    }
    keyboards[0]->Init();
    keyboards[0]->Init();
    EXPECT_EQ(forwarder.GetKeyboardCount(), 1u);

    ReportCapture capture;
    for (u32 i = 1; i <= SdlInputEventForwarder::kMaxDevices; ++i)
    {
        keyboards[i]->Init();
    }
    EXPECT_EQ(forwarder.GetKeyboardCount(), SdlInputEventForwarder::kMaxDevices);
    EXPECT_TRUE(capture.MessageContains("SdlInputEventForwarder::AddKeyboard> Error: more than 4 keyboards"));

    keyboards.clear(); // destroyed without Shutdown
    EXPECT_EQ(forwarder.GetKeyboardCount(), 0u);
    auto mouse = std::make_unique<SdlMouse>(&mouseSource, &forwarder);
    mouse->Init();
    EXPECT_EQ(forwarder.GetMouseCount(), 1u);
    mouse.reset();
    EXPECT_EQ(forwarder.GetMouseCount(), 0u);
    forwarder.HandlePlatformEvent(Wheel(1, false)); // nobody left to reach
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_A, false));
}
