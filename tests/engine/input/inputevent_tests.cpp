// Input events: routing key by kind, text forms, pointer handles and pointer ids.
#include "engine/input/inputevent.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
InputEvent MakeEvent(u32 eventType)
{
    InputEvent e;
    e.eventType = eventType;
    return e;
}
} // namespace

TEST(InputEvent, KeyCodeFollowsTheKindBit)
{
    InputEvent button = MakeEvent(InputEvent::BUTTON | InputEvent::DOWN);
    button.button.key = KC_SPACE;
    EXPECT_EQ(button.GetKeyCode(), KCKey(KC_SPACE));

    InputEvent axis = MakeEvent(0x00020010);
    axis.axis.axis = KC_MOUSEAXISX;
    EXPECT_EQ(axis.GetKeyCode(), 134u);

    InputEvent kinect = MakeEvent(InputEvent::KINECT | InputEvent::MOVED);
    kinect.axis.axis = 500;
    EXPECT_EQ(kinect.GetKeyCode(), 500u);

    // The pointer's route does not depend on what the payload holds.
    InputEvent pointer = MakeEvent(0x00100010);
    pointer.button.key = KC_SPACE;
    EXPECT_EQ(pointer.GetKeyCode(), 219u);
}

TEST(InputEvent, UnsupportedKindsPanicAndGiveNoKey)
{
    struct Case
    {
        u32 eventType;
        const char* message;
    };
    const Case cases[] = {
        {InputEvent::AXIS2D | InputEvent::MOVED, "Axis 2D currently isn't supported"},
        {InputEvent::DOWN, "Unknown event type, please update this switch statement"},
        {InputEvent::BUTTON | InputEvent::AXIS | InputEvent::DOWN,
         "Unknown event type, please update this switch statement"},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        EXPECT_EQ(MakeEvent(c.eventType).GetKeyCode(), 0u) << c.eventType;
        EXPECT_EQ(capture.Panics(), 1u) << c.eventType;
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.eventType;
    }
}

TEST(InputEvent, EventTypeTextListsTheSetBitsInOrder)
{
    EXPECT_EQ(std::string(InputEvent::EventTypeToString(0x10002).c_str()), "{ value=65538, DOWN, BUTTON }");
    EXPECT_EQ(std::string(InputEvent::EventTypeToString(0).c_str()), "{ value=0 }");
    EXPECT_EQ(std::string(InputEvent::EventTypeToString(0x1F001F | 0x20).c_str()),
              "{ value=2031679, PRESSED, DOWN, RELEASED, UP, MOVED, BUTTON, AXIS, AXIS2D, KINECT, POINTER }");
}

TEST(InputEvent, ToStringFramesTypeAndTimeStamp)
{
    InputEvent e = MakeEvent(InputEvent::AXIS | InputEvent::MOVED);
    e.timeStamp = 42;
    EXPECT_EQ(std::string(e.ToString().c_str()),
              "InputEvent\n{\n  eventType = { value=131088, MOVED, AXIS };\n  timeStamp = 42;\n}");
}

TEST(InputPointerHandle, IsValidOnlyWhileThePointerKeepsItsId)
{
    InputPointer pointer;
    pointer.id = NextPointerId();
    const InputPointerHandle handle = pointer.GetHandle();
    EXPECT_TRUE(handle.IsValid());

    pointer.id = NextPointerId();
    EXPECT_FALSE(handle.IsValid());

    InputPointer retiring;
    retiring.id = NextPointerId();
    const InputPointerHandle retiringHandle = retiring.GetHandle();
    retiring.Advance(); // no buttons: the pointer retires
    EXPECT_EQ(retiring.id, 0u);
    EXPECT_FALSE(retiringHandle.IsValid());

    EXPECT_FALSE(InputPointerHandle(nullptr).IsValid());
    EXPECT_FALSE(InputPointer().GetHandle().IsValid()); // id 0 was never valid
}

TEST(InputPointerHandle, DereferencingAStaleHandleIsReported)
{
    InputPointer pointer;
    pointer.id = NextPointerId();
    const InputPointerHandle handle = pointer.GetHandle();
    pointer.id = 0;
    ReportCapture capture;
    EXPECT_EQ(handle.operator->(), &pointer);
    EXPECT_TRUE(capture.HasCondition("IsValid()"));
}

TEST(InputPointer, AdvanceKeepsAPointerWithButtonsAndShiftsItsState)
{
    InputPointer pointer;
    pointer.id = NextPointerId();
    pointer.position = Vector2T<float>(0.25f, 0.75f);
    pointer.buttons = 1;
    pointer.Advance();
    EXPECT_NE(pointer.id, 0u);
    EXPECT_EQ(pointer.previousPosition, Vector2T<float>(0.25f, 0.75f));
    EXPECT_EQ(pointer.previousButtons, 1u);

    // Released this frame: kept one more frame, then retired.
    pointer.buttons = 0;
    pointer.Advance();
    EXPECT_NE(pointer.id, 0u);
    pointer.Advance();
    EXPECT_EQ(pointer.id, 0u);
}

TEST(NextPointerId, GivesDistinctNonZeroIds)
{
    const u32 first = NextPointerId();
    const u32 second = NextPointerId();
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
}
