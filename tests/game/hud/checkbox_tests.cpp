// The check box: taps that toggle it and those that do not, as a table of touch frames; the callback and
// its log lines; its drawing with and without its pictures, and the log line of a missing picture.
#include "tests/game/hud/widgettesting.h"
#include "tests/support/reportcapture.h"

#include "game/hud/checkbox.h"
#include "game/hud/widgetparts.h"

#include <gtest/gtest.h>

#include <vector>

using Pulpstrike::CheckBox;
using namespace PulpstrikeTest;

namespace
{
// One frame of slot 0: pressed at, held at, or released (its last place kept).
struct Frame
{
    // For 'r' the place is left out and stays 0, 0, because the release does not read it.
    char kind; // 'p', 'h', 'r'
    float x = 0.0f;
    float y = 0.0f;
};

// Sets the touch first and then updates the box, once per frame, so the box sees each press, hold
// and release in an update of its own. Two touch changes before one update would hide the first of
// them.
void Play(CheckBox& box, const std::vector<Frame>& frames)
{
    for (const Frame& f : frames)
    {
        if (f.kind == 'p')
        {
            PressTouch(0, f.x, f.y);
        }
        else if (f.kind == 'h')
        {
            HoldTouch(0, f.x, f.y);
        }
        else
        {
            ReleaseTouch(0);
        }
        box.Update(1.0f / 60.0f);
    }
}

// Counts calls rather than keeping a flag, so a tap that called back twice would fail the check
// for 1.
struct Toggles
{
    void OnToggled() { ++count; }
    int count = 0;
};
} // namespace

TEST(CheckBoxTest, ATapThatBeganAndEndedOnTheBoxTogglesItAndCallsBack)
{
    struct Case
    {
        const char* what;
        std::vector<Frame> frames;
        bool toggled;
    };
    // The touch area is smaller than the 128 x 64 quad the box draws at this scale: 36 to the side
    // of the centre still counts, 37 does not, though the quad reaches 64. A tap needs both its
    // press and its last held place inside.
    const Case cases[] = {
        {"pressed inside, last held on the corner", {{'p', 30, 20}, {'h', 35, -28}, {'r'}}, true},
        {"last held just right of the box", {{'p', 30, 20}, {'h', 37, 0}, {'r'}}, false},
        {"already held when it slid on", {{'h', 0, 0}, {'h', 0, 0}, {'r'}}, false},
        {"pressed outside, slid on", {{'p', 50, 0}, {'h', 0, 0}, {'r'}}, false},
        {"a tap on the edge", {{'p', 36, 28.5f}, {'r'}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The touch slots are shared by all cases, so a touch left by the last one would change
        // how this one starts.
        ClearTouches();
        CheckBox box(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Sound");
        Toggles toggles;
        box.m_onToggled = Vellum::MakeCallee(&toggles, &Toggles::OnToggled);
        EXPECT_TRUE(box.m_checked);
        VellumTest::ReportCapture capture;
        Play(box, c.frames);
        // The box starts checked, so a toggle leaves it false: the expected state is the opposite
        // of the toggled column.
        EXPECT_EQ(box.m_checked, !c.toggled);
        EXPECT_EQ(toggles.count, c.toggled ? 1 : 0);
        EXPECT_EQ(capture.HasMessage("About to call callback"), c.toggled);
        EXPECT_FALSE(capture.HasMessage("Callback is null"));
    }
    ClearTouches();
}

TEST(CheckBoxTest, WithoutACallbackTheToggleIsLoggedAndStillHappens)
{
    ClearTouches();
    CheckBox box(Vector3(10.0f, 10.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "Music");
    VellumTest::ReportCapture capture;
    // The taps land on the box's own centre, 10, 10. Two toggles bring it back to checked, and the
    // log line shows that the taps got as far as the missing callback.
    Play(box, {{'p', 10, 10}, {'r'}, {'p', 10, 10}, {'r'}});
    EXPECT_TRUE(box.m_checked) << "two taps";
    EXPECT_TRUE(capture.HasMessage("Callback is null"));
    ClearTouches();
}

TEST(CheckBoxTest, TheBoxShowsThePictureOfItsStateAndNothingWithoutIt)
{
    QuadRecorder recorder;
    CheckBox box(Vector3(4.0f, 5.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), nullptr);
    // The pictures are static and shared by all boxes, so they are dropped first to make sure that
    // the first draw has none.
    CheckBox::ReleaseTextures();
    box.Draw(nullptr);
    EXPECT_TRUE(recorder.quads.empty());
    CheckBox::s_checked = MakeSizedTexture(8, 8);
    CheckBox::s_unchecked = MakeSizedTexture(8, 8);
    box.Draw(nullptr);
    box.m_checked = false;
    box.Draw(nullptr);
    // The draw without pictures added nothing, so quad 0 is the checked draw and quad 1 the
    // unchecked one.
    ASSERT_EQ(recorder.quads.size(), 2u);
    EXPECT_EQ(recorder.quads[0].texture, CheckBox::s_checked.Get());
    EXPECT_EQ(recorder.quads[1].texture, CheckBox::s_unchecked.Get());
    EXPECT_FLOAT_EQ(recorder.quads[0].size.x, 128.0f) << "whatever the picture's size";
    EXPECT_FLOAT_EQ(recorder.quads[0].size.y, 64.0f);
    EXPECT_FLOAT_EQ(recorder.quads[0].centre.x, 4.0f);
    CheckBox::ReleaseTextures();
    EXPECT_EQ(CheckBox::s_checked, nullptr);
}

TEST(WidgetTextureTest, AMissingPictureIsLoggedWithItsOwnerAndLeftEmpty)
{
    // Starts with a picture in place, so the null check below proves that a failed load clears the
    // old one.
    Vellum::SmartPtr<Vellum::Texture> texture = MakeSizedTexture(4, 4);
    VellumTest::ReportCapture capture;
    Pulpstrike::LoadWidgetTexture(texture, "no_such_widget_picture.tex", "CheckBox");
    EXPECT_EQ(texture, nullptr);
    EXPECT_TRUE(capture.MessageContains("CheckBox: no_such_widget_picture.tex is missing"));
    EXPECT_FLOAT_EQ(Pulpstrike::TextureWidth(texture), 0.0f);
}
