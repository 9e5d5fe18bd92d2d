// The vertical scroller: arrow taps acting on release and capped, the inverted bar, the thumb's drag (only
// for five rows or more) above, along and below its travel, a touch that slides on, and the drawing.
#include "tests/game/hud/widgettesting.h"
#include "tests/support/reportcapture.h"

#include "game/hud/verticalscroller.h"

#include <gtest/gtest.h>

#include <cmath>

using Pulpstrike::VerticalScroller;
using namespace PulpstrikeTest;

namespace
{
// A bar 20 x 200 at the origin, arrows 20 high, a thumb 20 high: the travel runs from y 70 down to -70.
struct ScrollerFixture : ::testing::Test
{
    void SetUp() override
    {
        // The touch table and the three pictures are shared by all scrollers, so both are set up
        // afresh before a test builds one.
        ClearTouches();
        VerticalScroller::s_box = MakeSizedTexture(20, 200);
        VerticalScroller::s_arrow = MakeSizedTexture(20, 20);
        VerticalScroller::s_slider = MakeSizedTexture(20, 20);
    }
    void TearDown() override
    {
        VerticalScroller::UnloadTextures();
        ClearTouches();
    }
    // The range is 0 to 10 in steps of 1, so the default value 5 puts the thumb at the middle of
    // its travel, y 0. The size is the number of rows, which decides whether there is a thumb.
    static VerticalScroller Make(bool inverted, Vellum::u8 size, int value = 5)
    {
        return VerticalScroller(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), 0, 10, 1, value, inverted,
                                size, 20, 200);
    }
    // An arrow acts on the release, so a tap takes two updates: one that sees the press and one
    // that sees the release. Clearing the table afterwards lets the next tap start as a new touch.
    static void Tap(VerticalScroller& s, float y)
    {
        PressTouch(0, 0.0f, y);
        s.Update(0.016f);
        ReleaseTouch(0);
        s.Update(0.016f);
        ClearTouches();
    }
};
} // namespace

TEST_F(ScrollerFixture, ArrowTapsStepTheValueOnReleaseWithinTheRange)
{
    VerticalScroller s = Make(false, 4);
    PressTouch(0, 0.0f, 95.0f);
    s.Update(0.016f);
    EXPECT_EQ(s.m_value, 5) << "nothing until the release";
    ReleaseTouch(0);
    s.Update(0.016f);
    EXPECT_EQ(s.m_value, 6);
    // Ten more taps from 6 would reach 16 without the cap at 10.
    for (int i = 0; i < 10; ++i)
    {
        Tap(s, 85.0f);
    }
    EXPECT_EQ(s.m_value, 10);
    Tap(s, -95.0f);
    EXPECT_EQ(s.m_value, 9) << "the lower arrow";

    // On an inverted bar the upper arrow lowers the value, here from 5 to 4.
    VerticalScroller inverted = Make(true, 4);
    Tap(inverted, 95.0f);
    EXPECT_EQ(inverted.m_value, 4);
}

TEST_F(ScrollerFixture, TheThumbIsDraggedOnlyFromFiveRows)
{
    struct Case
    {
        bool inverted;
        Vellum::u8 size;
        float y;
        int value;
    };
    // The value is linear over the travel of 140: y 35 is 105 above its lower end, 105 / 140 x 10
    // = 7.5, expected as 8. Inverted, the same place gives 10 - 8 = 2. A y of 75 or -75 is past
    // the travel but short of the arrows, which start at 80, and gives the value at that end.
    const Case cases[] = {
        {false, 4, 0.0f, 5},  {false, 5, 75.0f, 10}, {true, 5, 75.0f, 0}, {false, 5, -75.0f, 0},
        {true, 5, -75.0f, 10}, {true, 5, 0.0f, 5},   {false, 5, 35.0f, 8}, {true, 5, 35.0f, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "inverted " << c.inverted << " size " << int(c.size) << " y " << c.y);
        VerticalScroller s = Make(c.inverted, c.size);
        // The press lands on the thumb, which covers y -10 to 10 at the starting value 5; the drag
        // begins from there.
        PressTouch(0, 0.0f, 0.0f);
        s.Update(0.016f);
        HoldTouch(0, 0.0f, c.y);
        s.Update(0.016f);
        EXPECT_EQ(s.m_value, c.value);
        ReleaseTouch(0);
        s.Update(0.016f);
        EXPECT_EQ(s.m_value, c.value) << "a release after a drag steps nothing";
        ClearTouches();
    }
}

TEST_F(ScrollerFixture, ATouchThatSlidesOnIsNotFollowed)
{
    VerticalScroller s = Make(false, 8);
    // The bar reaches only 10 to either side of x 0, so a press at 50 misses it. If the scroller
    // picked the touch up later, y 60 would move the value from 5 to about 9.
    PressTouch(0, 50.0f, 0.0f);
    s.Update(0.016f);
    HoldTouch(0, 0.0f, 60.0f);
    s.Update(0.016f);
    ReleaseTouch(0);
    s.Update(0.016f);
    EXPECT_EQ(s.m_value, 5);
}

TEST_F(ScrollerFixture, TheDrawingIsTheBarTheArrowsOneTurnedAndTheThumbAtItsValue)
{
    QuadRecorder recorder;
    VerticalScroller s = Make(false, 5, 10);
    s.Draw(nullptr);
    ASSERT_EQ(recorder.quads.size(), 4u);
    EXPECT_FLOAT_EQ(recorder.quads[0].size.y, 200.0f);
    // An arrow's centre lies half its height inside the bar's end: 100 - 10 = 90.
    EXPECT_FLOAT_EQ(recorder.quads[1].centre.y, 90.0f);
    EXPECT_FLOAT_EQ(recorder.quads[2].centre.y, -90.0f);
    // Both arrows share one picture; swapped texture coordinates turn the lower one round.
    EXPECT_FLOAT_EQ(recorder.quads[2].uMin, 1.0f);
    EXPECT_FLOAT_EQ(recorder.quads[2].vMax, 0.0f);
    EXPECT_FLOAT_EQ(recorder.quads[3].centre.y, 70.0f) << "the maximum at the top";

    recorder.quads.clear();
    VerticalScroller inverted = Make(true, 5, 10);
    inverted.Draw(nullptr);
    EXPECT_FLOAT_EQ(recorder.quads[3].centre.y, -70.0f);

    recorder.quads.clear();
    VerticalScroller few = Make(false, 4, 10);
    few.Draw(nullptr);
    EXPECT_EQ(recorder.quads.size(), 3u) << "no thumb below five rows";

    // The scroller outlives its pictures here: drawing and tapping must still work when the shared
    // textures are gone.
    VerticalScroller::UnloadTextures();
    recorder.quads.clear();
    few.Draw(nullptr);
    Tap(few, 95.0f);
    EXPECT_TRUE(recorder.quads.empty());
}

TEST(VerticalScrollerChecks, AnEmptyRangeAndNoSteppingAreReportedAndMadeUsable)
{
    VellumTest::ReportCapture capture;
    // The arguments break several rules at once: minimum and maximum are both 3, the stepping is
    // 0, there is one row and the width is 0. The maximum becomes 3 + 1 = 4.
    VerticalScroller s(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), 3, 3, 0, 3, false, 1, 0, 100);
    EXPECT_TRUE(capture.HasMessage("m_size > 1"));
    EXPECT_TRUE(capture.HasMessage("max > min"));
    EXPECT_EQ(s.m_max, 4);
    EXPECT_EQ(s.m_stepping, 1);
    EXPECT_EQ(s.m_barWidth, 21) << "a width of 0 is the default 21";
    // The thumb's place depends on dividing by the range, which would not give a finite number if
    // the range stayed 0.
    EXPECT_TRUE(std::isfinite(s.GetThumbY()));
}
