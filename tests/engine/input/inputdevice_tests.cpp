// Input devices: the road of an event through the user-interface pass and the action mappers, the action
// tables, and callbacks that change the tables while an event is being dispatched.
#include "engine/input/inputdevice.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using InputTest::ActionRecorder;
using InputTest::EventLog;
using InputTest::FakeDevice;
using VellumTest::ReportCapture;

namespace
{
constexpr u32 kFileA = 0xA0A0A0A0;
constexpr u32 kFileB = 0xB0B0B0B0;

// A fixture with one device and two recorded actions, "Jump" and "Duck".
class InputDeviceTest : public InputTest::InputManagerTest
{
protected:
    // Registers action on the device for key and states, from file, and binds the recorder.
    void Register(const char* action, KCKey key, u32 states, u32 file, ActionRecorder& recorder)
    {
        SmartPtr<InputActionMapper> mapper(
            new InputActionMapper(recorder.Delegate(), HashStringNoCase(action), file));
        device.AddActionMapper(key, states, mapper.Get());
    }
    size_t ListSize(KCKey key, u32 stateBit) const
    {
        const InputDevice::ActionGroups* groups = device.FindActionGroups(key);
        return groups == nullptr ? 0 : groups->lists[stateBit].size();
    }

    FakeDevice device;
    ActionRecorder jump;
    ActionRecorder duck;
};
} // namespace

TEST_F(InputDeviceTest, ButtonEventReachesTheMappersOfItsKeyAndStateOnly)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    device.PostButtonEvent(KC_SPACE, InputEvent::DOWN, 1.0f, 7, 0);
    device.PostButtonEvent(KC_ENTER, InputEvent::PRESSED, 1.0f, 7, 0);
    EXPECT_TRUE(jump.events.empty());

    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 7, 0);
    ASSERT_EQ(jump.events.size(), 1u);
    EXPECT_EQ(jump.events[0],
              (InputTest::SeenEvent{InputEvent::BUTTON | InputEvent::PRESSED, KC_SPACE, 1.0f, 0.0f, 7}));
}

TEST_F(InputDeviceTest, AxisRoutesByAxisIdAndPointerByThePointerKey)
{
    Register("Jump", KC_MOUSEAXISX, InputEvent::MOVED, kFileA, jump);
    Register("Duck", KC_POINTER, InputEvent::PRESSED, kFileA, duck);
    device.PostAxisEvent(KC_MOUSEAXISX, InputEvent::MOVED, 0.5f, -0.25f, 3, 0);
    device.PostAxisEvent(KC_MOUSEAXISY, InputEvent::MOVED, 0.5f, 0.0f, 3, 0);
    ASSERT_EQ(jump.events.size(), 1u);
    EXPECT_EQ(jump.events[0].value, 0.5f);
    EXPECT_EQ(jump.events[0].second, -0.25f);

    InputPointer pointer;
    pointer.id = NextPointerId();
    pointer.position = Vector2T<float>(0.25f, 0.5f);
    device.PostPointerEvent(pointer.GetHandle(), InputEvent::PRESSED, 3);
    ASSERT_EQ(duck.events.size(), 1u);
    EXPECT_EQ(duck.pointerPosition, Vector2T<float>(0.25f, 0.5f));
}

TEST_F(InputDeviceTest, UserInterfaceSeesEveryEventFirstAndMayConsumeIt)
{
    EventLog log;
    log.Watch(device);
    log.consume = [](const InputEvent& e) { return e.GetKeyCode() == KC_SPACE; };
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    Register("Duck", KC_ENTER, InputEvent::PRESSED, kFileA, duck);
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    device.PostButtonEvent(KC_ENTER, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_TRUE(jump.events.empty());
    EXPECT_EQ(duck.events.size(), 1u);
}

TEST_F(InputDeviceTest, EachStateBitCallsItsListInBitOrder)
{
    std::vector<std::string> order;
    jump.whenCalled = [&](InputEvent*) { order.push_back("Jump"); };
    duck.whenCalled = [&](InputEvent*) { order.push_back("Duck"); };
    Register("Duck", KC_SPACE, InputEvent::DOWN, kFileA, duck);
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED | InputEvent::DOWN, 1.0f, 1, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"Jump", "Duck"}));
}

TEST_F(InputDeviceTest, OneActionIsOneSharedMapperAndABindingIsRegisteredOnce)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump); // the same binding again
    Register("Jump", KC_ENTER, InputEvent::PRESSED | InputEvent::RELEASED, kFileB, jump);
    EXPECT_EQ(device.GetActionMappers().size(), 1u);
    EXPECT_EQ(ListSize(KC_SPACE, 0), 1u);
    EXPECT_EQ(ListSize(KC_ENTER, 0), 1u);
    EXPECT_EQ(ListSize(KC_ENTER, 2), 1u);

    const InputActionMapper* held = device.FindActionMapper(HashStringNoCase("Jump"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetFileHashes(), (std::list<u32>{kFileA, kFileA, kFileB}));
    EXPECT_EQ(held->GetReferenceCount(), 1); // the merged mappers were not kept

    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(jump.events.size(), 1u);
}

TEST_F(InputDeviceTest, RemovingAFileKeepsActionsThatAnotherFileStillNames)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    Register("Jump", KC_ENTER, InputEvent::PRESSED, kFileB, jump);
    Register("Duck", KC_C, InputEvent::PRESSED, kFileA, duck);

    device.RemoveActionMappers(kFileA);
    EXPECT_EQ(device.FindActionMapper(HashStringNoCase("Duck")), nullptr);
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    device.PostButtonEvent(KC_ENTER, InputEvent::PRESSED, 1.0f, 1, 0);
    device.PostButtonEvent(KC_C, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(jump.events.size(), 2u);
    EXPECT_TRUE(duck.events.empty());

    device.RemoveActionMappers(kFileB);
    EXPECT_TRUE(device.GetActionMappers().empty());
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(jump.events.size(), 2u);
}

TEST_F(InputDeviceTest, RemovingEverythingKeepsTheEmptyKeyEntries)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    Register("Duck", KC_C, InputEvent::DOWN, kFileB, duck);
    device.RemoveActionMappers(0);
    EXPECT_TRUE(device.GetActionMappers().empty());
    EXPECT_EQ(device.GetActionGroupCount(), 2u);
    EXPECT_EQ(ListSize(KC_SPACE, 0), 0u);
    EXPECT_EQ(ListSize(KC_C, 1), 0u);
}

TEST_F(InputDeviceTest, DelegatesBindOnlyToActionsTheDeviceHolds)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    device.SetActionDelegate(HashStringNoCase("Jump"), duck.Delegate());
    device.SetActionDelegate(HashStringNoCase("Unknown"), jump.Delegate());
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_TRUE(jump.events.empty());
    EXPECT_EQ(duck.events.size(), 1u);
    EXPECT_EQ(device.GetActionMappers().size(), 1u);
}

TEST_F(InputDeviceTest, MisuseIsReportedAndHandledSafely)
{
    ReportCapture capture;
    device.AddActionMapper(KC_SPACE, InputEvent::PRESSED, nullptr);
    EXPECT_TRUE(capture.HasCondition("mapper"));

    Register("Jump", KC_NONE, InputEvent::PRESSED, kFileA, jump);
    EXPECT_EQ(device.FindActionGroups(KC_NONE), nullptr);
    EXPECT_TRUE(capture.MessageContains("key 0 cannot be bound"));

    device.DispatchEvent(nullptr);
    EXPECT_TRUE(capture.HasCondition("e"));

    // Bad events are still posted after their report.
    Register("Duck", KC_POINTER, InputEvent::DOWN, kFileA, duck);
    device.PostPointerEvent(InputPointerHandle(nullptr), InputEvent::DOWN, 1);
    EXPECT_TRUE(capture.HasCondition("pointer.IsValid()"));
    EXPECT_EQ(duck.events.size(), 1u);

    EventLog log;
    log.Watch(device);
    device.PostAxisEvent(0x10000 + KC_MOUSEAXISX, InputEvent::MOVED, 0.0f, 0.0f, 1, 0);
    EXPECT_TRUE(capture.HasCondition("axis > 0 && axis <= 0xFFFF"));
    ASSERT_EQ(log.events.size(), 1u);
}

TEST_F(InputDeviceTest, CallbackRemovingMappersDuringTheWalkSkipsTheRemovedOnes)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    Register("Duck", KC_SPACE, InputEvent::PRESSED, kFileB, duck);
    jump.whenCalled = [&](InputEvent*) { device.RemoveActionMappers(0); };
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_EQ(jump.events.size(), 1u);
    EXPECT_TRUE(duck.events.empty());
    EXPECT_TRUE(device.GetActionMappers().empty());
}

TEST_F(InputDeviceTest, CallbackRemovingItsOwnMapperFinishesSafely)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED | InputEvent::DOWN, kFileA, jump);
    int calls = 0;
    jump.whenCalled = [&](InputEvent*)
    {
        ++calls;
        device.RemoveActionMappers(kFileA); // releases the device's last reference
    };
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED | InputEvent::DOWN, 1.0f, 1, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(InputDeviceTest, MappersAddedDuringTheWalkServeFromTheNextEvent)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    jump.whenCalled = [&](InputEvent*)
    {
        if (jump.events.size() == 1)
        {
            Register("Duck", KC_SPACE, InputEvent::PRESSED, kFileA, duck);
        }
    };
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    EXPECT_TRUE(duck.events.empty());
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 2, 0);
    EXPECT_EQ(duck.events.size(), 1u);
}

TEST_F(InputDeviceTest, CallbackRebindingItsOwnActionTakesEffectFromTheNextEvent)
{
    Register("Jump", KC_SPACE, InputEvent::PRESSED, kFileA, jump);
    jump.whenCalled = [&](InputEvent*)
    { device.SetActionDelegate(HashStringNoCase("Jump"), duck.Delegate()); };
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 1, 0);
    device.PostButtonEvent(KC_SPACE, InputEvent::PRESSED, 1.0f, 2, 0);
    EXPECT_EQ(jump.events.size(), 1u);
    EXPECT_EQ(duck.events.size(), 1u);
}

TEST(InputActionMapper, RemoveFileErasesEveryOccurrenceAndTellsWhenNoneIsLeft)
{
    InputActionMapper mapper(InputActionDelegate(), 1, kFileA);
    InputActionMapper other(InputActionDelegate(), 1, kFileB);
    mapper.MergeFiles(other);
    mapper.MergeFiles(other);
    EXPECT_FALSE(mapper.RemoveFile(kFileA));
    EXPECT_TRUE(mapper.RemoveFile(kFileB));
    EXPECT_TRUE(mapper.RemoveFile(kFileB));
    InputEvent e;
    EXPECT_FALSE(mapper.Invoke(&e)); // nothing bound
}
