// The radio button: a tap checks an unchecked button and unchecks its whole group; a checked one ignores it;
// its hit area is the checked picture's, and without that picture it is never hit.
#include "tests/game/hud/widgettesting.h"
#include "tests/support/reportcapture.h"

#include "game/hud/radiobutton.h"

#include <gtest/gtest.h>

using Pulpstrike::RadioButton;
using namespace PulpstrikeTest;

namespace
{
void Tap(RadioButton& button, float x, float y)
{
    PressTouch(0, x, y);
    button.Update(1.0f / 60.0f);
    ReleaseTouch(0);
    button.Update(1.0f / 60.0f);
    ClearTouches();
}
} // namespace

TEST(RadioButtonTest, ATapChecksAnUncheckedButtonAndUnchecksItsGroup)
{
    ClearTouches();
    RadioButton::s_checked = MakeSizedTexture(40, 20);
    RadioButton::s_unchecked = MakeSizedTexture(40, 20);
    RadioButton a(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "A");
    RadioButton b(Vector3(0.0f, 50.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "B");
    RadioButton c(Vector3(0.0f, 100.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "C");
    a.m_group = {&b, &c};
    b.m_group = {&a, &c};
    EXPECT_TRUE(a.m_checked) << "checked after construction";
    Tap(a, 0.0f, 0.0f);
    EXPECT_TRUE(a.m_checked);
    EXPECT_TRUE(b.m_checked) << "a checked button ignores the tap: nothing else changes";

    a.SetChecked(false);
    b.SetChecked(false);
    Tap(a, 20.0f, 10.0f); // the corner of the 40 x 20 picture
    EXPECT_TRUE(a.m_checked);
    EXPECT_FALSE(b.m_checked);
    EXPECT_FALSE(c.m_checked);

    Tap(b, 21.0f, 50.0f); // just outside
    EXPECT_FALSE(b.m_checked);
    RadioButton::ReleaseTextures();
}

TEST(RadioButtonTest, WithoutItsCheckedPictureTheButtonIsNeverHitNorDrawn)
{
    ClearTouches();
    RadioButton::ReleaseTextures();
    RadioButton button(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), "A");
    button.SetChecked(false);
    Tap(button, 0.0f, 0.0f);
    EXPECT_FALSE(button.m_checked);
    QuadRecorder recorder;
    button.Draw(nullptr);
    EXPECT_TRUE(recorder.quads.empty());
}
