// The score multiplier board: its payout of twice the banked points, exactly once and past any other
// banking power, also when the HUD saves during the animation; its closing tracks with and without a
// bonus; a paused game and a new game.
#include "game/controls/scoremultiplyerboard.h"
#include "game/hud/hud.h"
#include "game/modes/gamescore.h"
#include "tests/game/powerups/poweruptesting.h"

#include <string>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::PowerXml;

// Checks a score board against two separate clocks: manager().Update runs the power's time and
// hud.Update runs the board's animation. Activating a power puts its board on the fixture's HUD,
// points added meanwhile are banked instead of scored, and once the power ends the board holds the
// bonus and pays it part way through its animation. The score, the score filter and the pause flag
// live outside the fixture, so it resets them around the tests.
class ScoreMultiplyerBoardTest : public PulpstrikeTest::PowerUpTest
{
protected:
    void SetUp() override
    {
        PowerUpTest::SetUp();
        // Set before any power is activated, because the tests look up the board a power makes in
        // this HUD's control list.
        gameWork.hud = &hud;
        // The board's power banks for 2 s; the other one banks too, for longer, and has no board.
        PutList(PowerXml("score_mult", "single=\"true\"",
                         "<score_mod length=\"2\"><multiplier deferPoints=\"true\"/></score_mod>"
                         "<effect><image defer=\"points\" pos=\"0,100\"/></effect>") +
                PowerXml("score_bank", "single=\"true\"",
                         "<score_mod length=\"10\"><multiplier deferPoints=\"true\"/></score_mod>"));
        SetScore(0);
    }
    void TearDown() override
    {
        hud.Clear();
        gameWork.paused = false;
        // An empty delegate takes out a filter that a still running power may have left, so later
        // tests score directly again.
        SetScoreFilter(Vellum::Delegate1<int, int>());
        PowerUpTest::TearDown();
    }
    // The board of a score_mult that banked points and then ran out (or was cut short).
    ScoreMultiplyerBoard* EndedBoard(int points, bool cutShort = false)
    {
        PowerUp* power = Activate("score_mult");
        EXPECT_NE(power, nullptr);
        auto* board = dynamic_cast<ScoreMultiplyerBoard*>(hud.GetControls().at(0));
        AddScore(points, 0, false);
        // A zero-length update lets the board take over the banked count without starting its
        // closing animation.
        hud.Update(0.0f);
        EXPECT_EQ(board->GetCount(), points) << "the board shows the banked points";
        manager().Update(0.5f);
        if (cutShort)
        {
            manager().ClearTimedPowers();
        }
        else
        {
            // With the half second above this makes 2.5 s, past the power's 2 s, so it runs out by
            // itself; the cut-short branch stops it at 0.5 s instead.
            for (int i = 0; i < 4; ++i)
            {
                manager().Update(0.5f);
            }
        }
        EXPECT_EQ(board->GetPower(), nullptr);
        return board;
    }
    std::string Number(const ScoreMultiplyerBoard& board) const
    {
        char text[16];
        board.FormatNumber(text, sizeof(text));
        return text;
    }
    // Runs the HUD for seconds in 0.05 s steps.
    void Run(float seconds)
    {
        // The small tolerance absorbs the rounding of the summed steps: 0.45 s gives nine updates,
        // not a tenth one that would cross the 0.5 s switch.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
        {
            hud.Update(0.05f);
        }
    }

    HUD hud;
};

TEST_F(ScoreMultiplyerBoardTest, FortyBankedPointsPayExactlyEightyOnceWhateverElseBanksOrSaves)
{
    struct Case
    {
        const char* what;
        bool otherBanks;
        bool saveAtSixTenths;
    } cases[] = {{"alone", false, false}, {"beside another banking power", true, false},
                 {"saved 0.6 s after the end", false, true}, {"both", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The HUD is not cleared between cases. Control 0 is the new board only because the
        // previous case's board has removed itself by then.
        manager().Release();
        PutList(PowerXml("score_mult", "single=\"true\"",
                         "<score_mod length=\"2\"><multiplier deferPoints=\"true\"/></score_mod>"
                         "<effect><image defer=\"points\" pos=\"0,100\"/></effect>") +
                PowerXml("score_bank", "single=\"true\"",
                         "<score_mod length=\"10\"><multiplier deferPoints=\"true\"/></score_mod>"));
        // A start above zero tells adding from overwriting: 100 plus twice 40 must give 180.
        SetScore(100);
        ScoreMultiplyerBoard* board = nullptr;
        {
            PowerUp* power = Activate("score_mult");
            ASSERT_NE(power, nullptr);
            board = dynamic_cast<ScoreMultiplyerBoard*>(hud.GetControls().at(0));
            ASSERT_NE(board, nullptr);
            AddScore(40, 0, false);
            hud.Update(0.0f);
            EXPECT_EQ(Number(*board), "40");
        }
        // Started with a duration of its own, so that it does not join the board's power's timed row.
        const float otherLength = 10.0f;
        // Activated after the 40 points were added, so its own bank starts at 0 and any later
        // amount in it can only come from the payout or from new points.
        PowerUp* other = c.otherBanks ? Activate("score_bank", &otherLength) : nullptr;
        for (int i = 0; i < 5; ++i)
        {
            manager().Update(0.5f);
        }
        ASSERT_EQ(board->GetPower(), nullptr);
        EXPECT_EQ(board->GetBonus(), 80);
        // The power's end only hands the bonus to the board; the score waits for the animation.
        EXPECT_EQ(GetScore(), 100);
        Run(0.45f);
        EXPECT_EQ(Number(*board), "40") << "the count until 0.5 s";
        Run(0.15f);
        EXPECT_EQ(Number(*board), "80") << "the bonus from 0.5 s";
        EXPECT_EQ(GetScore(), 100) << "not paid before 0.8 s";
        if (c.saveAtSixTenths)
        {
            hud.Save();
            EXPECT_EQ(GetScore(), 180) << "a save pays at once";
        }
        // Brings the board to about 1.6 s, past both its payment and its removal. The 180 must
        // also hold after the early save, which shows that the payment at 0.8 s is not made a
        // second time.
        Run(1.0f);
        EXPECT_EQ(GetScore(), 180);
        EXPECT_FALSE(hud.Contains(board)) << "gone after 1.35 s";
        if (other != nullptr)
        {
            EXPECT_EQ(other->GetDeferredPoints(), 0) << "the payout is not banked by the other power";
            AddScore(5, 0, false);
            EXPECT_EQ(other->GetDeferredPoints(), 5) << "the filter is the other power's again";
        }
        AddScore(1, 0, false);
        // With the other power still running the point goes into its bank and the score stays at
        // 180. Alone, no filter may be left behind, so it scores at once.
        EXPECT_EQ(GetScore(), c.otherBanks ? 180 : 181);
        manager().Release();
        SetScoreFilter(Vellum::Delegate1<int, int>());
    }
}

TEST_F(ScoreMultiplyerBoardTest, PointsBankedInThePowersLastFrameArePaidThoughTheBoardNeverShowedThem)
{
    ASSERT_NE(Activate("score_mult"), nullptr);
    auto* board = dynamic_cast<ScoreMultiplyerBoard*>(hud.GetControls().at(0));
    ASSERT_NE(board, nullptr);
    // The only HUD update before the power ends comes ahead of the points. The board's count
    // therefore stays 0, and the bonus of 80 must come from the power's bank, not from the number
    // shown.
    hud.Update(0.0f);
    AddScore(40, 0, false);
    for (int i = 0; i < 5; ++i)
    {
        manager().Update(0.5f);
    }
    EXPECT_EQ(board->GetCount(), 0);
    EXPECT_EQ(board->GetBonus(), 80);
    Run(1.5f);
    EXPECT_EQ(GetScore(), 80);
}

TEST_F(ScoreMultiplyerBoardTest, TheBonusTrackSlidesDownPulsesAndLeavesLeft)
{
    ScoreMultiplyerBoard* board = EndedBoard(10);
    const Vector3 base = board->GetBasePosition();
    struct Step
    {
        float until, pulse, dx, dy;
    } steps[] = {
        {0.3f, 1.0f, 0.0f, -70.0f},   // slid down, full size
        {0.5f, 0.0f, 0.0f, -70.0f},   // shrunk to nothing
        {0.7f, 1.35f, 0.0f, -70.0f},  // grown back past 1.35 and settled there
        {1.3f, 1.35f, -150.0f, -70.0f}, // slid away left
    };
    // Time carries over from row to row, so the rows must be in rising order. The last one stops
    // at 1.3 s, while the board still exists and can be read.
    float elapsed = 0.0f;
    for (const Step& step : steps)
    {
        while (elapsed < step.until - 1e-4f)
        {
            hud.Update(0.05f);
            elapsed += 0.05f;
        }
        SCOPED_TRACE(step.until);
        EXPECT_NEAR(board->GetPulse(), step.pulse, 0.02f);
        EXPECT_NEAR(board->m_position.x - base.x, step.dx, 0.5f);
        EXPECT_NEAR(board->m_position.y - base.y, step.dy, 0.5f);
    }
}

TEST_F(ScoreMultiplyerBoardTest, WithoutABonusTheBoardRisesAndGoesUnpaid)
{
    // Cut off after 0.5 s, the power gives no bonus, and the 10 points it banked never reach the
    // score.
    ScoreMultiplyerBoard* board = EndedBoard(10, true);
    EXPECT_EQ(board->GetBonus(), 0);
    const Vector3 base = board->GetBasePosition();
    hud.Update(0.15f);
    EXPECT_NEAR(board->m_position.y - base.y, 52.5f, 0.01f) << "three quarters of the 70-unit rise";
    hud.Update(0.1f);
    // At 0.25 s the board is still there; by 0.35 s it must be gone, far sooner than the track
    // with a bonus.
    ASSERT_TRUE(hud.Contains(board));
    hud.Update(0.1f);
    EXPECT_FALSE(hud.Contains(board));
    EXPECT_EQ(GetScore(), 0);
}

TEST_F(ScoreMultiplyerBoardTest, APausedGameHoldsTheBoardAndANewGameRemovesItUnpaid)
{
    ScoreMultiplyerBoard* board = EndedBoard(10);
    gameWork.paused = true;
    // Longer than the whole closing track, so a board that ignored the pause would have paid and
    // gone.
    Run(2.0f);
    EXPECT_EQ(board->GetElapsed(), 0.0f);
    EXPECT_TRUE(hud.Contains(board));
    gameWork.paused = false;
    // Starts the animation but stays short of the payment at 0.8 s. The 1.5 s after the reset
    // would pass that moment, so a score of 0 shows that the reset dropped the payment.
    Run(0.3f);
    hud.ResetAll();
    Run(1.5f);
    EXPECT_FALSE(hud.Contains(board));
    EXPECT_EQ(GetScore(), 0);
}
} // namespace
