// The game's input actions without the game task: the touch slots' states as presses and ageing make them,
// the slot queries of the HUD's widgets, the axis mapping onto the virtual screen, the cancel request and the
// pause key without an event.
#include "engine/input/inputevent.h"
#include "engine/input/keycodes.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/gametask/gametask_internal.h"
#include "game/gametask/inputactions.h"
#include "tests/game/core/gameworktesting.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
// Builds the down event a key binding would deliver. The type flags matter as much as the key
// code: the axis test passes an axis code through here to check that a handler goes by the type.
Vellum::InputEvent Key(Vellum::KCKey key)
{
    Vellum::InputEvent e;
    e.eventType = Vellum::InputEvent::BUTTON | Vellum::InputEvent::DOWN;
    e.button = {0, key, 1.0f};
    return e;
}

// Builds a moved-axis event. The tests feed values from 0 to 1, with 0.5 as the middle of the
// screen.
Vellum::InputEvent Axis(Vellum::KCKey axis, float value)
{
    Vellum::InputEvent e;
    e.eventType = Vellum::InputEvent::AXIS | Vellum::InputEvent::MOVED;
    e.axis = {0, Vellum::u16(axis), value, 0.0f};
    return e;
}

// Calls the input handlers directly and reads their effect from the globals gameWork and
// TaskState(). No frame loop runs, so a test must age slots and clear flags itself.
class InputActionsTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        // Slots start up, so a test's only active slots are those it sets; the single-tap count
        // depends on that.
        ClearSlots(kTouchUp);
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so values written by a test are put back here before
        // the base tears down.
        ClearSlots(0.0f);
        gameWork.pointerPressed = false;
        gameWork.roundOver = false;
        gameWork.pointerPosition = Vector3(0.0f, 0.0f, 0.0f);
        TaskState().pauseLock = false;
        TaskState().pauseLockTime = 0.0f;
        TaskState().pauseToggleRequested = false;
        GameWorkTest::TearDown();
    }
    static void ClearSlots(float state)
    {
        for (Vector3& touch : gameWork.touches)
        {
            touch = Vector3(0.0f, 0.0f, state);
        }
    }
    // Writes a slot directly, without OnTouchDown; the state travels in the vector's z.
    static void Touch(int slot, float x, float y, float state) { gameWork.touches[slot] = Vector3(x, y, state); }
};
} // namespace

// Follows slot 3 through a press of three frames, a release of two and a new press. GetTouchState
// gives 2 for pressed, 1 for held and 0 for both released and up, so the raw state is compared as
// well.
TEST_F(InputActionsTest, SlotsReadPressedHeldReleasedAndUpAsTheirKeyFiresAndTheyAge)
{
    // Each frame: ageing, then the key's callback when it fires (a per-frame "down" binding).
    struct Frame
    {
        bool keyDown;
        float state;
        int reported;
    };
    // The second held row shows that holding does not fire a new press, the up row that released
    // lasts one frame.
    const Frame frames[] = {
        {true, kTouchPressed, 2}, {true, kTouchHeld, 1},      {true, kTouchHeld, 1},
        {false, kTouchReleased, 0}, {false, kTouchUp, 0}, {true, kTouchPressed, 2},
    };
    Vellum::InputEvent touch3 = Key(Vellum::KC_TOUCH1 + 3);
    int frame = 0;
    for (const Frame& f : frames)
    {
        // Ageing comes first, so the state checked below is the one the callback left in this
        // frame.
        AgeTouchSlots();
        if (f.keyDown)
        {
            EXPECT_TRUE(OnTouchDown(&touch3));
        }
        EXPECT_FLOAT_EQ(gameWork.touches[3].z, f.state) << "frame " << frame;
        EXPECT_EQ(GetTouchState(3), f.reported) << "frame " << frame;
        ++frame;
    }
    EXPECT_FLOAT_EQ(gameWork.touches[2].z, kTouchUp) << "other slots stay up";

    // Keys outside the touches, and slots outside 0..15, change and report nothing.
    Vellum::InputEvent space = Key(Vellum::KC_SPACE);
    EXPECT_TRUE(OnTouchDown(&space));
    // With slot 0 pressed, an index of -1 clamped to 0 would report 2 instead of 0.
    Touch(0, 0.0f, 0.0f, kTouchPressed);
    EXPECT_EQ(GetTouchState(-1), 0);
    EXPECT_EQ(GetTouchState(16), 0);
}

// The bounds are passed as least x, greatest x, least y, greatest y, then the preferred slot. That
// slot wins if it is active and inside; otherwise the lowest such slot is returned, or -1 for
// none.
TEST_F(InputActionsTest, FindTouchInRectCountsItsEdgesAndPrefersTheGivenSlot)
{
    Touch(2, 10.0f, 20.0f, kTouchHeld);    // on the rectangle's corner
    Touch(5, 0.0f, 0.0f, kTouchPressed);   // inside
    Touch(7, 0.0f, 0.0f, kTouchReleased);  // inside but not active
    Touch(9, 10.5f, 0.0f, kTouchHeld);     // just outside
    // Slot 2 qualifies too and is lower, so the answer 5 can only come from the preference.
    EXPECT_EQ(FindTouchInRect(-10.0f, 10.0f, -20.0f, 20.0f, 5), 5);
    EXPECT_EQ(FindTouchInRect(-10.0f, 10.0f, -20.0f, 20.0f, 9), 2) << "a preferred slot outside: the lowest inside";
    EXPECT_EQ(FindTouchInRect(-10.0f, 10.0f, -20.0f, 20.0f, 7), 2) << "a preferred slot that is not active";
    EXPECT_EQ(FindTouchInRect(-10.0f, 10.0f, -20.0f, 20.0f, 99), 2) << "a preferred slot out of range";
    EXPECT_EQ(FindTouchInRect(-10.0f, 10.0f, -20.0f, 20.0f, -1), 2);
    EXPECT_EQ(FindTouchInRect(10.0f, 10.0f, 20.0f, 20.0f, -1), 2) << "a rectangle that is only the corner";
    EXPECT_EQ(FindTouchInRect(100.0f, 200.0f, 100.0f, 200.0f, 5), -1);
}

TEST_F(InputActionsTest, ASingleTapNeedsAPressThisFrameAndExactlyOneActiveSlot)
{
    // A held slot counts as active, but without the press flag it makes no tap.
    Touch(4, 0.0f, 0.0f, kTouchHeld);
    EXPECT_FALSE(IsSingleTap()) << "no pointer press this frame";
    gameWork.pointerPressed = true;
    EXPECT_TRUE(IsSingleTap());
    Touch(6, 0.0f, 0.0f, kTouchPressed);
    EXPECT_FALSE(IsSingleTap()) << "two active slots";
}

// The cases fit x = (value - 0.5) * width and y = (0.5 - value) * height: a y value of 0 is the
// top edge, h / 2, and 1 the bottom.
TEST_F(InputActionsTest, AxesMapOntoTheVirtualScreenWithYUp)
{
    const float w = GetScreenWidth();
    const float h = GetScreenHeight();
    struct Case
    {
        Vellum::KCKey axis;
        float value;
        float x;
        float y;
    };
    const Case cases[] = {
        {Vellum::KC_MOUSEAXISX, 0.5f, 0.0f, 0.0f},
        {Vellum::KC_MOUSEAXISY, 0.5f, 0.0f, 0.0f},
        {Vellum::KC_MOUSEAXISX, 0.0f, -w / 2.0f, 0.0f},
        {Vellum::KC_MOUSEAXISY, 0.0f, 0.0f, h / 2.0f},
        {Vellum::KC_MOUSEAXISY, 1.0f, 0.0f, -h / 2.0f},
    };
    for (const Case& c : cases)
    {
        // Zeroed x and y reveal a move on the wrong axis, and the 7 in z reveals a handler that
        // overwrites the whole vector.
        gameWork.pointerPosition = Vector3(0.0f, 0.0f, 7.0f);
        Vellum::InputEvent e = Axis(c.axis, c.value);
        EXPECT_TRUE(OnTouchMove(&e));
        EXPECT_FLOAT_EQ(gameWork.pointerPosition.x, c.x) << "axis " << c.axis << " value " << c.value;
        EXPECT_FLOAT_EQ(gameWork.pointerPosition.y, c.y) << "axis " << c.axis << " value " << c.value;
        EXPECT_FLOAT_EQ(gameWork.pointerPosition.z, 7.0f);
    }
    // The touch axes move their slot only.
    Vellum::InputEvent x = Axis(Vellum::KC_TOUCHAXISX1 + 15, 0.0f);
    // Slot 15 is the last one; its neighbour 14 is checked for a slot index that is off by one.
    Vellum::InputEvent y = Axis(Vellum::KC_TOUCHAXISY1 + 15, 0.0f);
    OnTouchMove(&x);
    OnTouchMove(&y);
    EXPECT_FLOAT_EQ(gameWork.touches[15].x, -w / 2.0f);
    EXPECT_FLOAT_EQ(gameWork.touches[15].y, h / 2.0f);
    EXPECT_FLOAT_EQ(gameWork.touches[14].x, 0.0f);
    // A key bound to a move action is not read as an axis.
    Vellum::InputEvent key = Key(Vellum::KC_TOUCHAXISX1);
    OnTouchMove(&key);
    EXPECT_FLOAT_EQ(gameWork.touches[0].x, 0.0f);
}

// The return value reads backwards: false means the cancel was accepted, true that the lock
// refused it.
TEST_F(InputActionsTest, ACancelLocksPausingForHalfASecondAndIsRefusedWhileLocked)
{
    EXPECT_FALSE(RequestCancel());
    EXPECT_TRUE(gameWork.cancelRequested);
    EXPECT_TRUE(TaskState().pauseLock);
    EXPECT_FLOAT_EQ(TaskState().pauseLockTime, 0.5f);
    gameWork.cancelRequested = false;
    // A value other than 0.5 shows whether a refused request restarts the lock time.
    TaskState().pauseLockTime = 0.2f;
    EXPECT_TRUE(RequestCancel());
    EXPECT_FALSE(gameWork.cancelRequested);
    EXPECT_FLOAT_EQ(TaskState().pauseLockTime, 0.2f);
}

// A press during play sets paused at once, while a press when already paused only raises
// pauseToggleRequested. A null event is accepted and changes nothing.
TEST_F(InputActionsTest, ThePauseKeyPausesPlayRequestsTheResumeAndIgnoresAMissingEvent)
{
    gameWork.roundOver = false;
    EXPECT_TRUE(OnPauseGame(nullptr));
    EXPECT_FALSE(gameWork.paused);
    Vellum::InputEvent p = Key(Vellum::KC_P);
    EXPECT_TRUE(OnPauseGame(&p));
    EXPECT_TRUE(gameWork.paused);
    EXPECT_TRUE(OnPauseGame(&p));
    EXPECT_TRUE(gameWork.paused) << "the render toggles it";
    EXPECT_TRUE(TaskState().pauseToggleRequested);
    // No render runs here to carry out the resume, so the test clears the flag itself.
    gameWork.paused = false;
    gameWork.roundOver = true;
    EXPECT_TRUE(OnPauseGame(&p));
    EXPECT_FALSE(gameWork.paused) << "nothing to pause in the menus";
}
