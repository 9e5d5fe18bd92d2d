// The walls of a challenge round as the player sees them: the game task renders a round of the shipped
// chapter in play on the EGL pbuffer, and the pixels read back show each wall's band where its fruit bounce
// (sky) or where touching it ends the round (berry), and nothing of a wall in a round without one.
#include "tests/game/challengemode/challengecontroltesting.h"

#include "game/challengemode/challengeui.h"
#include "game/challengemode/modcollision.h"
#include "game/core/gamehelpers.h"
#include "game/gametask/gametask.h"
#include "game/screens/mainscreen.h"

#include <array>

namespace
{
using namespace Pulpstrike;

class ChallengeWallsDrawTest : public PulpstrikeTest::ChallengeRunTest
{
protected:
    void SetUp() override
    {
        ChallengeRunTest::SetUp();
        // The whole pbuffer is the display (a test before may have left another logical size behind).
        display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
        LoadChallengeWallTexture();
    }
    void TearDown() override
    {
        ReleaseChallengeWallTexture();
        ChallengeRunTest::TearDown();
    }
    // One frame of the task with the round in play; the pixel of the pbuffer at the play-field point (x, y)
    // ((0, 0) in the field's middle, y up) as rendered, read before the swap.
    std::array<int, 4> Frame(float x, float y)
    {
        GameTaskUpdate(1.0f / 60.0f, true);
        display->BeginFrame();
        GameTaskRender(1.0f / 60.0f, true);
        // The field shows in the display's picture rectangle (y downwards), with bars beside it when the
        // surface is wider than the field.
        const VellumRectangleT<Vellum::s32> picture = display->GetPictureRectangle();
        const float width = float(picture.right - picture.left);
        const float height = float(picture.bottom - picture.top);
        const int column = picture.left + int((x / GetScreenWidth() + 0.5f) * width);
        const int row = VellumTest::kPbufferHeight - picture.bottom + int((y / GetScreenHeight() + 0.5f) * height);
        const std::array<int, 4> pixel = VellumTest::ReadPixel(column, row);
        display->EndFrame();
        return pixel;
    }
    // The round set up and begun as the map's choice begins it, the menu and the screens between rounds gone
    // as they go when play starts.
    void Play(const char* round)
    {
        gameWork.mainScreen->Hide();
        BeginChallenge(round, true);
        Control()->GetUi()->HideAll();
    }
    static bool IsSky(const std::array<int, 4>& p) { return p[2] > 120 && p[2] > p[0] + 60 && p[2] > p[1] + 30; }
    static bool IsBerry(const std::array<int, 4>& p) { return p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 30; }
};

TEST_F(ChallengeWallsDrawTest, EachRoundsWallsShowWhereTheyStopTheFruitInTheColourOfWhatTheyDo)
{
    const struct
    {
        const char* round;
        float x, y; // play-field units
        const char* where;
    } cases[] = {
        {"BouncyBox", 235.0f, 5.0f, "the right side wall at x = 230"},
        {"BouncyBox", -235.0f, 5.0f, "the left side wall at x = -230"},
        {"OneWay", 126.0f, 5.0f, "the right gate at x = 120, on its far side"},
        {"Halfpipe", 221.0f, 5.0f, "the bowl's rim under its centre's height"},
        {"Halfpipe", -221.0f, 5.0f, "the bowl's other rim"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.round) + ": " + c.where);
        // The same pixel in a round without walls, then in the round with them.
        Play("FruitSalad");
        const std::array<int, 4> bare = Frame(c.x, c.y);
        EXPECT_FALSE(IsSky(bare) || IsBerry(bare)) << bare[0] << " " << bare[1] << " " << bare[2];
        Play(c.round);
        const std::array<int, 4> walled = Frame(c.x, c.y);
        EXPECT_TRUE(IsSky(walled))
            << walled[0] << " " << walled[1] << " " << walled[2];
    }
    // Inside the side walls the field is as it was.
    Play("FruitSalad");
    const std::array<int, 4> middle = Frame(80.0f, 40.0f);
    Play("BouncyBox");
    const std::array<int, 4> boxed = Frame(80.0f, 40.0f);
    EXPECT_EQ(boxed, middle);
    // Between rounds (the map, the score) no wall is drawn, though the last round's mods stand.
    Control()->Finish(false);
    ASSERT_TRUE(Control()->IsInUi());
    EXPECT_FALSE(IsSky(Frame(235.0f, 5.0f)));
}
} // namespace
