// The forwarder of window-system events: wheel movements and key changes reach the mice and keyboards that
// registered with it, from their Init until their Shutdown or destruction.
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

SDL_Event Key(bool down, SDL_Scancode scancode, bool repeat)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class SdlInputEventForwarderTest : public InputTest::InputManagerTest
{
protected:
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

TEST_F(SdlInputEventForwarderTest, KeyChangesBetweenPollsReachAKeyboardWithoutRepeats)
{
    auto* keyboard = new SdlKeyboard(&keyboardSource, &forwarder);
    Manager().AddDevice(keyboard);
    keyboard->Init();
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_SPACE, false));
    forwarder.HandlePlatformEvent(Key(true, SDL_SCANCODE_SPACE, true));
    forwarder.HandlePlatformEvent(Key(false, SDL_SCANCODE_SPACE, false));
    const std::string space = std::to_string(KC_SPACE);
    EXPECT_EQ(Poll(),
              (std::vector<std::string>{"BUTTON " + space + " PRESSED", "BUTTON " + space + " RELEASED"}));

    keyboard->Shutdown();
    EXPECT_EQ(forwarder.GetKeyboardCount(), 0u);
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
