// The in-game pop-up drawn on an EGL pbuffer: its size across its life (nothing while it waits, growing to
// full size, the hold at 0.65, full again, shrinking away) read back as pixels, and a pop-up half off the
// right edge drawn just inside it.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametexturefiles.h"
#include "tests/game/hud/hudviewtesting.h"

#include "game/controls/misscontrol.h"
#include "game/core/gamehelpers.h"

#include <gtest/gtest.h>

using Pulpstrike::MissControl;

namespace
{
// The pbuffer (64 x 32 pixels) shows the virtual screen of 640 x 320 units: 10 units a pixel.
class MissControlDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        // The combo picture of 3: 199 x 59 pixels of white, so a shown pop-up is 200 x 60 units.
        files.Put("textures/effects/combo_3.tex",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 199 59\"><rect width=\"199\" height=\"59\" "
                  "fill=\"#FFFFFF\"/></svg>");
        MissControl::CreatePool(1, nullptr);
        popup = MissControl::GetFreeFromPool();
    }
    void TearDown() override
    {
        MissControl::DestroyPool();
        GameTextureTest::TearDown();
    }
    // The drawn width along the row through y, in units.
    float DrawnWidth(float timer, float y = 0.0f)
    {
        PulpstrikeTest::ShowHUDView(display);
        popup->SetTimer(timer);
        const Vector3 tint(1.0f, 1.0f, 1.0f);
        popup->Draw(&tint);
        int lit = 0;
        for (float x = -315.0f; x < 320.0f; x += 10.0f)
        {
            lit += PulpstrikeTest::HUDPixel(x, y)[0] > 200 ? 1 : 0;
        }
        return float(lit) * 10.0f;
    }

    MissControl* popup = nullptr;
};
} // namespace

TEST_F(MissControlDrawTest, APopupGrowsHoldsAtTwoThirdsGrowsBackAndShrinksAway)
{
    popup->ShowCombo(Vector3(0.0f, 0.0f, 0.0f), 3, 0, false);
    ASSERT_NE(popup->m_texture.Get(), nullptr);
    EXPECT_EQ(popup->m_scale.x, 200.0f);
    const struct
    {
        float timer;
        float width; // units, to a pixel either side
    } life[] = {
        {1.75f, 0.0f},    // waiting to appear
        {1.5908f, 200.0f}, // grown to full size
        {1.0f, 130.0f},   // the hold at 0.65
        {0.3f, 130.0f},
        {0.0692f, 200.0f}, // full again
        {0.012f, 54.0f},  // shrinking away: sin of a sixth of a turn by 0.27
    };
    for (const auto& at : life)
    {
        EXPECT_NEAR(DrawnWidth(at.timer), at.width, 20.0f) << "timer " << at.timer;
    }
}

TEST_F(MissControlDrawTest, APopupHalfOffTheRightEdgeIsDrawnJustInsideIt)
{
    const float right = Pulpstrike::GetScreenWidth() * 0.5f;
    popup->ShowCombo(Vector3(right, 0.0f, 0.0f), 3, 0, false);
    EXPECT_EQ(popup->m_position.x, right - 100.0f);
    PulpstrikeTest::ShowHUDView(display);
    popup->SetTimer(1.5908f);
    const Vector3 tint(1.0f, 1.0f, 1.0f);
    popup->Draw(&tint);
    EXPECT_GT(PulpstrikeTest::HUDPixel(right - 5.0f, 0.0f)[0], 200) << "reaches the edge";
    EXPECT_GT(PulpstrikeTest::HUDPixel(right - 195.0f, 0.0f)[0], 200);
    EXPECT_LT(PulpstrikeTest::HUDPixel(right - 215.0f, 0.0f)[0], 50) << "and no further in";
}
