// The slider: the value under a touch as a table, its callback once per change and never on release, a touch
// that slides on, a range that does not start at 0, the knob's place and the constructor's checks.
#include "tests/game/hud/widgettesting.h"
#include "tests/support/reportcapture.h"

#include "game/hud/slidercontrol.h"

#include <gtest/gtest.h>

using Pulpstrike::SliderControl;
using namespace PulpstrikeTest;

namespace
{
// Drives sliders by hand: a test writes a touch into the game's shared touch table, calls Update
// so that the slider reads it, and then checks the value, the callback count or the recorded
// quads. The track and knob pictures are static members that all sliders share, so they are set
// before a test builds its slider and released afterwards. The table is cleared on both sides of a
// test, because a touch left in it would reach the next slider.
struct SliderFixture : ::testing::Test
{
    void SetUp() override
    {
        ClearTouches();
        SliderControl::s_box = MakeSizedTexture(200, 20);
        SliderControl::s_knob = MakeSizedTexture(128, 32);
    }
    void TearDown() override
    {
        SliderControl::ReleaseTextures();
        ClearTouches();
    }
    void OnChanged() { ++changes; }
    int changes = 0;
};
} // namespace

TEST_F(SliderFixture, ATouchOnTheTrackSetsTheValueItPointsAt)
{
    struct Case
    {
        float x;
        int value;
    };
    // The track runs from x -100 to 100, so 19 lies 119/200 along it: 5.95 of 10, expected as 6.
    // The cases at 120 and -150 lie past the ends and must stop at 10 and 0.
    for (const Case& c : {Case{-100, 0}, Case{0, 5}, Case{19, 6}, Case{120, 10}, Case{-150, 0}, Case{100, 10}})
    {
        SCOPED_TRACE(c.x);
        SliderControl slider(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Volume", 0, 10, 1, 3);
        PressTouch(0, 0.0f, 0.0f); // taken on the track...
        slider.Update(0.016f);
        HoldTouch(0, c.x, 0.0f); // ...and dragged anywhere
        slider.Update(0.016f);
        EXPECT_EQ(slider.m_value, c.value);
    }
}

TEST_F(SliderFixture, TheCallbackRunsOncePerChangeAndNotOnRelease)
{
    SliderControl slider(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Volume", 0, 10, 1, 5);
    // Inside TEST_F, this points to a class derived from the fixture; the cast makes the object's
    // type match that of the member function.
    slider.m_onChanged = Vellum::MakeCallee(static_cast<SliderFixture*>(this), &SliderFixture::OnChanged);
    PressTouch(0, 0.0f, 29.0f); // the touch area is 60 high
    slider.Update(0.016f);
    EXPECT_EQ(changes, 0) << "pressed at the value it shows";
    HoldTouch(0, 19.0f, 0.0f);
    slider.Update(0.016f);
    // A second Update with the touch in the same place must not count as another change.
    slider.Update(0.016f);
    EXPECT_EQ(changes, 1);
    HoldTouch(0, 100.0f, 0.0f);
    slider.Update(0.016f);
    EXPECT_EQ(changes, 2);
    ReleaseTouch(0);
    slider.Update(0.016f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(slider.m_value, 10) << "the value stays where the touch left it";

    ClearTouches();
    // Slot 1 is never seen as pressed, only as held. If the slider took it, x -100 would pull the
    // value down to 0.
    HoldTouch(1, -100.0f, 0.0f); // already held when it comes on
    slider.Update(0.016f);
    EXPECT_EQ(slider.m_value, 10);
}

TEST_F(SliderFixture, ARangeAwayFromZeroIsLinearToo)
{
    SliderControl slider(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Speed", 10, 20, 10, 10);
    PressTouch(0, 0.0f, 0.0f);
    slider.Update(0.016f);
    // The stepping of 10 spans the whole range, yet 15 is expected: a touch's value is not rounded
    // to the stepping.
    EXPECT_EQ(slider.m_value, 15) << "the middle of the track";
    // Knob: 128 x 74 / 128 = 74 of the picture; at 15 it sits in the middle of the track.
    EXPECT_FLOAT_EQ(slider.GetKnobX(), 0.0f);
    HoldTouch(0, -100.0f, 0.0f);
    slider.Update(0.016f);
    EXPECT_EQ(slider.m_value, 10);
    // The knob's centre stops half its visible width, 74 / 2 = 37, inside the track's left end.
    EXPECT_FLOAT_EQ(slider.GetKnobX(), -100.0f + 37.0f);
}

TEST_F(SliderFixture, AnEmptyRangeOrNoSteppingIsReportedAndMadeUsable)
{
    // The capture has to exist before the slider, whose constructor makes the report.
    VellumTest::ReportCapture capture;
    SliderControl slider(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Broken", 0, 0, 0, 0);
    EXPECT_TRUE(capture.HasMessage("max > min"));
    EXPECT_EQ(slider.m_max, 1);
    EXPECT_EQ(slider.m_stepping, 1);
    EXPECT_FLOAT_EQ(slider.GetKnobX(), -100.0f + 37.0f) << "no division by an empty range";
    PressTouch(0, 100.0f, 0.0f);
    slider.Update(0.016f);
    EXPECT_EQ(slider.m_value, 1);
}

TEST_F(SliderFixture, TheTrackAndKnobAreDrawnAtTheirPicturesSizesAndWithoutThemNothingIs)
{
    QuadRecorder recorder;
    SliderControl slider(Vector3(0.0f, 30.0f, 0.0f), Vector3(0.5f, 2.0f, 1.0f), nullptr, 0, 10, 1, 10);
    slider.Draw(nullptr);
    ASSERT_EQ(recorder.quads.size(), 2u);
    EXPECT_FLOAT_EQ(recorder.quads[0].size.x, 100.0f);
    EXPECT_FLOAT_EQ(recorder.quads[0].size.y, 40.0f);
    // The quad covers the whole knob picture, 128 x 0.5 = 64, while the place below counts only
    // the visible 74 x 0.5 = 37.
    EXPECT_FLOAT_EQ(recorder.quads[1].size.x, 64.0f);
    EXPECT_FLOAT_EQ(recorder.quads[1].centre.x, 50.0f - 37.0f / 2.0f) << "at the maximum: the right end";
    EXPECT_FLOAT_EQ(recorder.quads[1].centre.y, 30.0f);
    SliderControl::ReleaseTextures();
    recorder.quads.clear();
    // Built with no pictures at all, so the constructor, Draw and Update must each cope with null
    // textures.
    SliderControl bare(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), nullptr, 0, 10, 1, 10);
    bare.Draw(nullptr);
    bare.Update(0.016f);
    EXPECT_TRUE(recorder.quads.empty());
}
