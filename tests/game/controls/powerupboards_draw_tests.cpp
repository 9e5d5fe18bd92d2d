// The score multiplier board's number and the time-sink figure drawn on an EGL pbuffer in their bitmap
// fonts: the count in green in the number font, then the bonus in white in the HUD font; the figure in the
// HUD font in its own colour.
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametexturefiles.h"
#include "tests/game/hud/hudfonttesting.h"
#include "tests/game/hud/hudviewtesting.h"

#include "game/controls/scoremultiplyerboard.h"
#include "game/controls/timesinkcontrol.h"
#include "game/core/gamework.h"
#include "game/powerups/powerup.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using namespace Pulpstrike;

// The fonts' letters draw as solid cells (their page pictures are not there), so the text's colour shows
// in the pixels at its centre.
class PowerUpBoardsDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        gameWork.bitmapFonts[ScoreMultiplyerBoard::kCountFont] = &numberFont.font;
        gameWork.bitmapFonts[ScoreMultiplyerBoard::kBonusFont] = &hudFont.font;
    }
    void TearDown() override
    {
        gameWork.bitmapFonts[ScoreMultiplyerBoard::kCountFont] = nullptr;
        gameWork.bitmapFonts[ScoreMultiplyerBoard::kBonusFont] = nullptr;
        GameTextureTest::TearDown();
    }
    // The pixel at the text's centre after drawing control alone.
    std::array<int, 4> DrawnAt(HUDControl& control, const Vector3& centre)
    {
        PulpstrikeTest::ShowHUDView(display);
        const Vector3 tint(1.0f, 1.0f, 1.0f);
        control.DrawLayer(&tint, control.GetLayerMask());
        return PulpstrikeTest::HUDPixel(centre.x, centre.y);
    }

    PulpstrikeTest::HUDFontScope numberFont;
    PulpstrikeTest::HUDFontScope hudFont;
};

TEST_F(PowerUpBoardsDrawTest, TheBoardShowsTheCountInGreenThenTheBonusInWhiteInTheirFonts)
{
    ASSERT_TRUE(numberFont.loaded && hudFont.loaded);
    PowerUp power;
    power.AddDeferredPoints(40);
    ScoreMultiplyerBoard board;
    board.SetPower(&power);
    board.Update(0.0f);
    board.SetBonus(80);
    board.SetBasePosition(board.m_position);
    board.SetPower(nullptr);

    board.Update(0.2f);
    std::array<int, 4> pixel = DrawnAt(board, board.m_position + Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_NEAR(pixel[0], 20, 2);
    EXPECT_NEAR(pixel[1], 150, 2);
    EXPECT_NEAR(pixel[2], 20, 2);
    EXPECT_EQ(numberFont.font.GetLastPrintStats().lettersDrawn, 2u) << "\"40\" in the number font";
    EXPECT_EQ(hudFont.font.GetLastPrintStats().lettersDrawn, 0u);

    board.Update(0.4f);
    pixel = DrawnAt(board, board.m_position + Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_GT(pixel[0], 250);
    EXPECT_GT(pixel[1], 250);
    EXPECT_GT(pixel[2], 250);
    EXPECT_EQ(hudFont.font.GetLastPrintStats().lettersDrawn, 2u) << "\"80\" in the HUD font";
    EXPECT_EQ(PulpstrikeTest::HUDPixel(board.m_position.x + 100.0f, board.m_position.y)[1], 0)
        << "nothing beside the number";
}

TEST_F(PowerUpBoardsDrawTest, TheFigurePrintsItsSecondsInTheHudFontInItsColour)
{
    TimeSinkControl sink;
    sink.m_anchor = Vector3(0.0f, 0.0f, 0.0f);
    sink.m_colour = Colour(255, 200, 0, 255);
    sink.SetTargetBonus(5.0f);
    const std::array<int, 4> pixel = DrawnAt(sink, sink.GetScreenPosition());
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 200);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(hudFont.font.GetLastPrintStats().lettersDrawn, 3u) << "\"+0:00\": the test font has no '+' or ':'";
}
} // namespace
