// The mouse device driven by recorded mouse states: the order and content of a poll's events, positions in
// the input range, the wheel, and polls that post nothing.
#include "engine/input/inputmanager.h"
#include "engine/input/inputplatform.h"
#include "engine/input/linux/sdlmouse.h"
#include "engine/input/recordedmousesource.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using InputTest::EventLog;
using InputTest::SeenEvent;
using VellumTest::ReportCapture;

namespace
{
// Each poll goes through the manager, as in the game loop, with a 640 x 480 client area. Cursor
// positions in the tests are chosen to give round fractions of that size, such as 160 / 640 =
// 0.25.
class SdlMouseTest : public InputTest::InputManagerTest
{
protected:
    void SetUp() override
    {
        InputManagerTest::SetUp();
        // The size is set before the device is initialised and added, so its extents are known
        // from the start. A later test covers the case where they are not.
        source.SetClientSize(640, 480);
        mouse = new SdlMouse(&source);
        mouse->Init();
        Manager().AddDevice(mouse);
    }
    std::vector<std::string> Poll()
    {
        Manager().Update(0.016f);
        return log.TakeNames();
    }

    RecordedMouseSource source;
    SdlMouse* mouse = nullptr; // owned by the manager
    EventLog log;
};

// Buttons 2 to 8, all up.
std::vector<std::string> OtherButtonsUp()
{
    std::vector<std::string> names;
    // Key 126, the first button, is left out because the pointer and touch events follow it too,
    // so each test spells out its events. The seven keys here post a plain UP while they are not
    // pressed.
    for (KCKey key = 127; key <= 133; ++key)
    {
        names.push_back("BUTTON " + std::to_string(key) + " UP");
    }
    return names;
}

// Joins the groups in order, so an expected poll can be written in its parts: pointer and axes,
// first button, other buttons, touch.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace

TEST_F(SdlMouseTest, PressHoldAndReleasePostTheirEventsInPollOrder)
{
    source.SetCursor(320, 240);
    source.SetButton(0, true);
    // For the pointer and each button, the state comes first and the change right after it. The
    // touch events come last, once all the mouse's own events are out. The whole pressing poll is
    // 4 + 2 + 7 + 4 = 17 events.
    EXPECT_EQ(Poll(),
              Concat({{"POINTER 219 DOWN", "POINTER 219 PRESSED", "AXIS 134 MOVED", "AXIS 135 MOVED"},
                      {"BUTTON 126 DOWN", "BUTTON 126 PRESSED"},
                      OtherButtonsUp(),
                      {"AXIS 153 MOVED", "AXIS 169 MOVED", "BUTTON 137 DOWN", "BUTTON 137 PRESSED"}}));

    // Holding drops the three PRESSED events and nothing else, which leaves 14. The axes are
    // posted although the cursor has not moved.
    EXPECT_EQ(Poll(), Concat({{"POINTER 219 DOWN", "AXIS 134 MOVED", "AXIS 135 MOVED"},
                              {"BUTTON 126 DOWN"},
                              OtherButtonsUp(),
                              {"AXIS 153 MOVED", "AXIS 169 MOVED", "BUTTON 137 DOWN"}}));

    source.SetButton(0, false);
    // The touch ends with a bare RELEASED: no axes and no UP. The mouse's own pointer and button
    // do post UP beside their RELEASED, and go on posting UP in later polls.
    EXPECT_EQ(Poll(), Concat({{"POINTER 219 UP", "POINTER 219 RELEASED", "AXIS 134 MOVED", "AXIS 135 MOVED"},
                              {"BUTTON 126 UP", "BUTTON 126 RELEASED"},
                              OtherButtonsUp(),
                              {"BUTTON 137 RELEASED"}}));

    // A poll with nothing down still posts the pointer, both axes and all eight buttons.
    EXPECT_EQ(Poll().size(), 11u);
}

// Positions are scaled by the float ratio of range to client size, so they need not be exact.
void ExpectAxis(const SeenEvent& e, KCKey axis, float value, float second, u32 timeStamp)
{
    // The event type is a set of flags, a device kind combined with an action, so the whole
    // combination is compared and an extra flag would fail.
    EXPECT_EQ(e.eventType, InputEvent::AXIS | InputEvent::MOVED);
    EXPECT_EQ(e.key, axis);
    EXPECT_FLOAT_EQ(e.value, value) << axis;
    EXPECT_FLOAT_EQ(e.second, second) << axis;
    EXPECT_EQ(e.timeStamp, timeStamp);
}

TEST_F(SdlMouseTest, AxesCarryThePositionInTheInputRangeAndTheMoveBack)
{
    // 160 / 640 = 0.25 across and 360 / 480 = 0.75 down. The second value of an axis event is the
    // previous position minus the current one, so a move to the right or down is negative.
    source.SetCursor(160, 360);
    Manager().Update(0.016f);
    // The first poll compares against a zeroed state: the previous position is (0, 0).
    ExpectAxis(log.events[1], KC_MOUSEAXISX, 0.25f, -0.25f, 1);
    ExpectAxis(log.events[2], KC_MOUSEAXISY, 0.75f, -0.75f, 1);
    log.events.clear();

    // Across, 0.25 - 0.5 = -0.25; down, 0.75 - 0.5 = +0.25, because the cursor moved up.
    source.SetCursor(320, 240);
    source.SetButton(0, true);
    Manager().Update(0.016f);
    const std::vector<SeenEvent>& e = log.events;
    // Stops the test if the count is wrong, since the fixed indexes below would read the wrong
    // events or run past the end.
    ASSERT_EQ(e.size(), 17u);
    // The axes sit at 2 and 3 here but at 1 and 2 in the first poll, because the pointer now posts
    // PRESSED after its DOWN. The time stamp is the number of the poll, not a clock as on the
    // keyboard.
    ExpectAxis(e[2], KC_MOUSEAXISX, 0.5f, -0.25f, 2);
    ExpectAxis(e[3], KC_MOUSEAXISY, 0.5f, 0.25f, 2);
    // The touch axes repeat the mouse's values for the same poll, including the move back. They do
    // not start from zero when the touch begins.
    ExpectAxis(e[13], KC_TOUCHAXISX1, 0.5f, -0.25f, 2);
    ExpectAxis(e[14], KC_TOUCHAXISY1, 0.5f, 0.25f, 2);
    EXPECT_EQ(e[15], (SeenEvent{InputEvent::BUTTON | InputEvent::DOWN, KC_TOUCH1, 1.0f, 0.0f, 2}));

    const InputPointer& pointer = mouse->GetPointer();
    EXPECT_FLOAT_EQ(pointer.position.x, 0.5f);
    EXPECT_FLOAT_EQ(pointer.position.y, 0.5f);
    EXPECT_FLOAT_EQ(pointer.previousPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(pointer.previousPosition.y, 0.75f);
    // Buttons are a bit mask in which bit 0 is the first button.
    EXPECT_EQ(pointer.buttons, 1u);
    EXPECT_EQ(pointer.previousButtons, 0u);
    EXPECT_EQ(pointer.buttonCount, 8u);
}

TEST_F(SdlMouseTest, CursorOutsideTheClientAreaIsClampedToItsEdges)
{
    // -50 lies left of the area and 900 below its 480 lines, so each coordinate is clamped on its
    // own, one to 0 and the other to 1.
    source.SetCursor(-50, 900);
    Manager().Update(0.016f);
    EXPECT_EQ(mouse->GetPointer().position, Vector2T<float>(0.0f, 1.0f));
    source.SetCursor(700, -1);
    Manager().Update(0.016f);
    EXPECT_EQ(mouse->GetPointer().position, Vector2T<float>(1.0f, 0.0f));
    // The log is not cleared between the two polls: 11 events each, since no button is down.
    EXPECT_EQ(log.events.size(), 22u); // both polls posted in full
}

// A window larger than the logical display shows the picture in part of it (letterboxed, or in full screen
// where the cursor comes in screen pixels): positions run over that part, and the bars clamp to its edges.
TEST_F(SdlMouseTest, APictureAreaOfTheWindowMapsOntoTheWholeInputRange)
{
    // The rectangle holds edges, left, top, right and bottom, not a size. A position is the
    // distance from the left or top edge divided by the distance between the edges: in the last
    // case (752 - 240) / (1264 - 240) = 0.5.
    const struct
    {
        const char* what;
        VellumRectangleT<s32> picture;
        s32 x, y;
        float expectedX, expectedY;
    } cases[] = {
        {"scale 2, the middle", {0, 0, 960, 640}, 480, 320, 0.5f, 0.5f},
        {"scale 2, a quarter in", {0, 0, 960, 640}, 240, 480, 0.25f, 0.75f},
        {"1000 x 700, the picture's top edge", {0, 16, 1000, 683}, 250, 16, 0.25f, 0.0f},
        {"1000 x 700, on the top bar", {0, 16, 1000, 683}, 500, 3, 0.5f, 0.0f},
        {"1000 x 700, on the bottom bar", {0, 16, 1000, 683}, 1000, 699, 1.0f, 1.0f},
        {"full screen at (200, 100) of the screen", {240, 142, 1264, 825}, 752, 483, 0.5f, 0.5f},
    };
    source.hasPictureArea = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The area changes between polls without any notification, so the device has to ask for it
        // on each poll and not keep the first answer.
        source.pictureArea = c.picture;
        source.SetCursor(c.x, c.y);
        Manager().Update(0.016f);
        // Whole pixels do not always hit the fraction: in the last case (483 - 142) / 683 is about
        // 0.4993, which is why the tolerance is 0.001.
        EXPECT_NEAR(mouse->GetPointer().position.x, c.expectedX, 1e-3f);
        EXPECT_NEAR(mouse->GetPointer().position.y, c.expectedY, 1e-3f);
    }
}

TEST_F(SdlMouseTest, WheelIsPostedOnlyInPollsWhereItMoved)
{
    // Movement adds up between polls: two notches of 120 units become a single event of 240.
    mouse->AddWheelDelta(kWheelUnitsPerNotch);
    mouse->AddWheelDelta(kWheelUnitsPerNotch);
    Manager().Update(0.016f);
    ASSERT_EQ(log.events.size(), 12u);
    // The wheel has a fixed place, after the pointer and the two axes and before the first button,
    // which it pushes from index 3 to 4.
    EXPECT_EQ(Name(log.events[3]), "AXIS 136 MOVED");
    EXPECT_EQ(log.events[3].value, 0.0f);
    // The movement is carried in the second value, as for the other axes, while the first stays 0
    // because a wheel has no position.
    EXPECT_EQ(log.events[3].second, 240.0f);
    EXPECT_EQ(Name(log.events[4]), "BUTTON 126 UP");
    log.events.clear();

    Manager().Update(0.016f);
    // Posting uses up the collected movement. Otherwise the same 240 units would scroll again on
    // each poll.
    EXPECT_EQ(log.events.size(), 11u);
}

TEST_F(SdlMouseTest, OtherButtonsPostTheirOwnKeysButDoNotPlayTheTouch)
{
    // The source counts buttons from 0, so index 1 is key 127 and index 7 is key 133.
    source.SetButton(1, true); // right
    source.SetButton(7, true); // the eighth
    const std::vector<std::string> names = Poll();
    // The pointer stays UP and no touch events follow, because both depend on the first button
    // alone.
    EXPECT_EQ(names, Concat({{"POINTER 219 UP", "AXIS 134 MOVED", "AXIS 135 MOVED", "BUTTON 126 UP",
                              "BUTTON 127 DOWN", "BUTTON 127 PRESSED", "BUTTON 128 UP", "BUTTON 129 UP",
                              "BUTTON 130 UP", "BUTTON 131 UP", "BUTTON 132 UP", "BUTTON 133 DOWN",
                              "BUTTON 133 PRESSED"}}));
    // Bits 1 and 7: 0x02 + 0x80 = 0x82.
    EXPECT_EQ(mouse->GetPointer().buttons, 0x82u);
}

TEST_F(SdlMouseTest, PollsThatCannotReadPostNothing)
{
    source.canAcquire = false;
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(mouse->GetPollCount(), 0u);

    source.canAcquire = true;
    // An empty client area leaves no width to scale by, so the poll gives up before it is counted,
    // just as when the mouse cannot be acquired.
    source.SetClientSize(0, 480); // minimised
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(mouse->GetPollCount(), 0u);

    source.SetClientSize(640, 480);
    source.canRead = false;
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(mouse->GetPollCount(), 1u); // the read failed after the poll was counted

    source.canRead = true;
    Manager().Update(0.016f);
    ASSERT_FALSE(log.events.empty());
    // The failed read used up number 1, so the first poll to post anything is stamped 2. Stamps
    // can therefore skip numbers.
    EXPECT_EQ(log.events[0].timeStamp, 2u);
}

TEST_F(SdlMouseTest, MouseWithoutASourceStaysSilent)
{
    auto* silent = new SdlMouse(nullptr);
    silent->Init();
    EXPECT_FALSE(silent->IsConnected());
    Manager().RemoveDevice(mouse);
    delete mouse;
    mouse = nullptr;
    Manager().AddDevice(silent);
    EXPECT_TRUE(Poll().empty());
    // A mouse without a source is not connected, yet it still counts as a pointer device, so code
    // walking the list has to allow for one that never posts.
    EXPECT_EQ(Manager().GetPointerDevices().size(), 1u);
}

TEST_F(SdlMouseTest, ExtentsFollowTheDisplay)
{
    EXPECT_EQ(mouse->GetExtentsMaximum()[0], 640);
    EXPECT_EQ(mouse->GetExtentsMaximum()[1], 480);

    // In full screen the extents come from the viewport and not from the client size, which is
    // still 640 x 480. Changing the fields has no effect until the manager passes the notification
    // on.
    source.fullScreen = true;
    source.viewportRight = 1280;
    source.viewportBottom = 720;
    Manager().NotifyDisplayChanged();
    EXPECT_EQ(mouse->GetExtentsMaximum()[0], 1280);
    EXPECT_EQ(mouse->GetExtentsMaximum()[1], 720);

    source.SetClientSize(800, 600);
    ReportCapture capture;
    // fullScreen is still set, yet the extents become the client size of 800 x 600: this
    // notification goes by the client area, unlike the display change above.
    Manager().NotifyAxisExtentsChanged();
    EXPECT_TRUE(capture.HasMessage("OnAxisEntentsChanged called"));
    EXPECT_EQ(mouse->GetExtentsMaximum()[0], 800);
    EXPECT_EQ(mouse->GetExtentsMaximum()[1], 600);
}

TEST_F(SdlMouseTest, ExtentsUnknownAtSetUpAreTakenFromTheFirstPoll)
{
    RecordedMouseSource late;
    late.hasClientSize = false; // no window size yet when the mouse is set up
    auto* lateMouse = new SdlMouse(&late);
    lateMouse->Init();
    Manager().RemoveDevice(mouse);
    delete mouse;
    mouse = nullptr;
    Manager().AddDevice(lateMouse);

    // No notification is sent, so the poll itself has to fetch the missing extents before it
    // scales: 100 / 200 = 0.5 and 25 / 100 = 0.25.
    late.hasClientSize = true;
    late.SetClientSize(200, 100);
    late.SetCursor(100, 25);
    Manager().Update(0.016f);
    EXPECT_FLOAT_EQ(lateMouse->GetPointer().position.x, 0.5f);
    EXPECT_FLOAT_EQ(lateMouse->GetPointer().position.y, 0.25f);
    Manager().Destroy(); // before the local source goes
}

TEST_F(SdlMouseTest, PointerCallbacksReadThePositionOfThisPoll)
{
    // The last argument is the length of the text, 31 characters with the newline and without the
    // terminating zero. It has to change with the text.
    ASSERT_TRUE(Manager().LoadActionMapFromMemory("Input/Input.txt", "PointerPressed:Pointer;pressed\n", 31));
    InputTest::ActionRecorder pressed;
    pressed.Bind("PointerPressed");
    source.SetCursor(480, 120);
    source.SetButton(0, true);
    Manager().Update(0.016f);
    ASSERT_EQ(pressed.events.size(), 1u);
    // The pointer's PRESSED is posted before the axis events of the same poll, yet the callback
    // already reads 480 / 640 = 0.75. The device must update its pointer before it posts the first
    // event.
    EXPECT_FLOAT_EQ(pressed.pointerPosition.x, 0.75f);
    EXPECT_FLOAT_EQ(pressed.pointerPosition.y, 0.25f);
}

TEST_F(SdlMouseTest, PointerEnumerationWalksTheOnePointer)
{
    EXPECT_EQ(mouse->GetPointerCount(), 1u);
    Enumerator<InputPointer*> pointers = mouse->GetPointers();
    EXPECT_FALSE(pointers.IsOnHeap());
    // Copied before the first step, so the copy still stands in front of the one pointer.
    Enumerator<InputPointer*> copy = pointers;
    // A new enumerator stands before its first element, so Current may be read only after a
    // MoveNext that returned true.
    ASSERT_TRUE(pointers.MoveNext());
    EXPECT_EQ(pointers.Current(), &mouse->GetPointer());
    EXPECT_TRUE(pointers.Current()->GetHandle().IsValid());
    EXPECT_FALSE(pointers.MoveNext());

    // Opened after the first false, so the message has to come from the second step past the end.
    ReportCapture capture;
    EXPECT_FALSE(pointers.MoveNext());
    EXPECT_TRUE(capture.HasMessage("Tried to progress beyond the end of the enumerator"));
    // The copy walks on its own.
    EXPECT_TRUE(copy.MoveNext());
}

TEST_F(SdlMouseTest, APlatformMouseMadeUnderAnOverrideReadsTheOverridingSourceAndLaterOnesThePlatformAgain)
{
    Manager().RemoveDevice(mouse);
    mouse->Shutdown();
    delete mouse;
    // The manager owns the new mouse until the fixture's end: its source outlives the test's body.
    static RecordedMouseSource headless;
    headless.SetClientSize(640, 480);
    // Set only around CreateMouse: the source is bound when the device is made, so clearing the
    // override does not detach the mouse.
    InputPlatform::SetMouseSourceOverride(&headless);
    mouse = static_cast<SdlMouse*>(InputPlatform::CreateMouse());
    InputPlatform::SetMouseSourceOverride(nullptr);
    ASSERT_NE(mouse, nullptr);
    mouse->Init();
    Manager().AddDevice(mouse);
    headless.SetCursor(320, 240);
    headless.SetButton(0, true);
    const std::vector<std::string> pressed = Poll();
    // Guards the fixed indexes below: a poll that posts nothing would leave no elements to read.
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed[0], "POINTER 219 DOWN");
    EXPECT_EQ(pressed[1], "POINTER 219 PRESSED");
    // The platform's own source again: without the platform's input service it never posts.
    InputDevicePointer* platform = InputPlatform::CreateMouse();
    // This mouse is never added to the manager, so the test shuts it down and deletes it without
    // removing it first.
    platform->Init();
    EXPECT_NE(static_cast<InputDevice*>(platform), static_cast<InputDevice*>(mouse));
    platform->Shutdown();
    delete platform;
}
