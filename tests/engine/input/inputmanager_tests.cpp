// The input manager: the frame's input pass around the device updates, device creation and lookup, and
// what it forwards to every device.
#include "engine/debug/debugreport.h"
#include "engine/input/inputmanager.h"
#include "engine/input/inputplatform.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using InputTest::EventLog;
using VellumTest::ReportCapture;

using InputTest::FakeDevice;
using InputManagerTest = InputTest::InputManagerTest;

namespace
{
// The reader installed in the assertion prompt, to call it as the prompt would.
AssertionPromptReader InstalledPromptReader()
{
    const AssertionPromptReader reader = SetAssertionPromptReader(nullptr);
    SetAssertionPromptReader(reader);
    return reader;
}
} // namespace

TEST_F(InputManagerTest, UpdateRunsTheDevicesInOrderInsideOneInputPass)
{
    std::vector<std::string> trace;
    Manager().AddDevice(new FakeDevice("first", trace));
    Manager().AddDevice(new FakeDevice("second", trace));
    EventLog log;
    Manager().Update(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_FALSE(Manager().IsUpdating());
}

TEST_F(InputManagerTest, UpdateFromInsideAnUpdateDoesNothing)
{
    std::vector<std::string> trace;
    auto* device = new FakeDevice("device", trace);
    device->onUpdate = [&](FakeDevice&) { Manager().Update(0.016f); }; // as an assertion prompt would
    Manager().AddDevice(device);
    EventLog log;
    Manager().Update(0.016f);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(log.begins, 1);
}

TEST_F(InputManagerTest, DestroyFromACallbackIsRefused)
{
    std::vector<std::string> trace;
    auto* device = new FakeDevice("device", trace);
    ReportCapture capture;
    device->onUpdate = [&](FakeDevice&) { Manager().Destroy(); };
    Manager().AddDevice(device);
    Manager().Update(0.016f);
    EXPECT_EQ(Manager().GetDevices().size(), 1u);
    EXPECT_TRUE(capture.MessageContains("cannot be destroyed while they are being updated"));
}

TEST_F(InputManagerTest, ActionMapLoadedFromACallbackServesTheNextEvents)
{
    std::vector<std::string> trace;
    auto* device = new FakeDevice("device", trace);
    InputTest::ActionRecorder jump;
    device->onUpdate = [&](FakeDevice& self)
    {
        if (trace.size() == 1)
        {
            ASSERT_TRUE(Manager().LoadActionMapFromMemory("late.txt", "Jump:Space;pressed", 18));
            jump.Bind("Jump");
        }
        self.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    };
    Manager().AddDevice(device);
    Manager().Update(0.016f);
    Manager().Update(0.016f);
    EXPECT_EQ(jump.events.size(), 2u);
}

TEST_F(InputManagerTest, FindDeviceGivesTheFirstOfAType)
{
    std::vector<std::string> trace;
    auto* keyboardLike = new FakeDevice("keyboard", trace);
    keyboardLike->type = InputDevice::kDeviceTypeKeyboard;
    Manager().AddDevice(keyboardLike);
    InputDevice* found = nullptr;
    EXPECT_TRUE(Manager().FindDevice(InputDevice::kDeviceTypeKeyboard, &found));
    EXPECT_EQ(found, keyboardLike);
    EXPECT_TRUE(Manager().FindDevice(InputDevice::kDeviceTypeKeyboard, nullptr));
    EXPECT_FALSE(Manager().FindDevice(InputDevice::kDeviceTypeMouse, &found));
    EXPECT_EQ(found, keyboardLike);
}

TEST_F(InputManagerTest, NotificationsAndBroadcastsReachEveryDevice)
{
    std::vector<std::string> trace;
    auto* first = new FakeDevice("first", trace);
    auto* second = new FakeDevice("second", trace);
    Manager().AddDevice(first);
    Manager().AddDevice(second);
    Manager().NotifyDisplayChanged();
    Manager().NotifyWindowChanged();
    EXPECT_EQ(trace,
              (std::vector<std::string>{"first display", "second display", "first window", "second window"}));

    EventLog log;
    Manager().PostButtonEventToAll(KC_TOUCH1 + 3, InputEvent::PRESSED, 1.0f, 9, 3);
    EXPECT_EQ(InputTest::Names(log.events),
              (std::vector<std::string>{"BUTTON 140 PRESSED", "BUTTON 140 PRESSED"}));
}

TEST_F(InputManagerTest, MouseRequestedWithoutTheInputServiceStaysSilent)
{
    ASSERT_EQ(Manager().CreateDevices(InputManager::kCreateMouse), 0);
    ASSERT_EQ(Manager().GetDevices().size(), 1u);
    ASSERT_EQ(Manager().GetPointerDevices().size(), 1u);
    EXPECT_EQ(Manager().GetDevices()[0]->GetDeviceType(), InputDevice::kDeviceTypeMouse);
    EXPECT_FALSE(InputPlatform::IsCreated());
    EventLog log;
    Manager().Update(0.016f);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(InputManagerTest, DevicesWithoutAWindowPostNothing)
{
    ASSERT_EQ(Manager().CreateDevices(14), 0);
    ASSERT_EQ(Manager().GetDevices().size(), 2u);
    EXPECT_EQ(Manager().GetDevices()[0]->GetDeviceType(), InputDevice::kDeviceTypeKeyboard);
    EXPECT_EQ(Manager().GetDevices()[1]->GetDeviceType(), InputDevice::kDeviceTypeMouse);
    EXPECT_TRUE(InputPlatform::IsCreated());
    EventLog log;
    Manager().Update(0.016f);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(Manager().IsKeyDown("Backspace"));

    Manager().Destroy();
    EXPECT_TRUE(Manager().GetDevices().empty());
    EXPECT_TRUE(Manager().GetPointerDevices().empty());
    EXPECT_FALSE(InputPlatform::IsCreated());
}

TEST_F(InputManagerTest, InputRangeIsTheUnitSquare)
{
    const VellumRectangleT<float>& range = Manager().GetInputRange();
    EXPECT_EQ(range, VellumRectangleT<float>(0.0f, 0.0f, 1.0f, 1.0f));
}


TEST_F(InputManagerTest, AssertionPromptReadsTheDevicesKeysWhileTheManagerHasCreatedThem)
{
    EXPECT_EQ(InstalledPromptReader(), nullptr);
    ASSERT_EQ(Manager().CreateDevices(InputManager::kCreateMouse), 0);
    const AssertionPromptReader reader = InstalledPromptReader();
    ASSERT_NE(reader, nullptr);

    std::vector<std::string> trace;
    auto* keys = new FakeDevice("keys", trace);
    Manager().AddDevice(keys);
    EXPECT_EQ(reader(), 0);
    EXPECT_EQ(trace, std::vector<std::string>{"keys"}); // each ask polls the devices
    keys->keysDown = {KC_PAGEUP};
    EXPECT_EQ(reader(), 2);
    keys->keysDown = {KC_PAGEUP, KC_BACKSPACE};
    EXPECT_EQ(reader(), 1);

    Manager().Destroy();
    EXPECT_EQ(InstalledPromptReader(), nullptr);
}

TEST_F(InputManagerTest, DestroyLeavesAPromptReaderInstalledByOthers)
{
    const AssertionPromptReader other = [] { return 0; };
    SetAssertionPromptReader(other);
    Manager().Destroy();
    EXPECT_EQ(InstalledPromptReader(), other);
    SetAssertionPromptReader(nullptr);
}

TEST_F(InputManagerTest, DevicesPassTheInputPassOnlyWhileTheyAreInTheManager)
{
    std::vector<std::string> trace;
    auto* early = new FakeDevice("early", trace);
    Manager().AddDevice(early);
    EventLog log; // chosen after the first device was added, before the second
    auto* late = new FakeDevice("late", trace);
    Manager().AddDevice(late);
    early->PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    late->PostButtonEvent(KC_ENTER, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(log.events.size(), 2u);

    Manager().RemoveDevice(late);
    late->PostButtonEvent(KC_ENTER, InputEvent::PRESSED, 1.0f, 2, 0);
    EXPECT_EQ(log.events.size(), 2u);
    delete late;
}
