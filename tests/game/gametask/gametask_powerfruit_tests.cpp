// A power fruit cut in a running classic game on the game task: the freeze stops the clock and slows play
// through the wave manager, and its timer bar slides in at the top edge of the frame the task renders, read
// back from the EGL pbuffer.
#include "tests/game/gametask/gametasktesting.h"

#include "engine/types/stringhash.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/powerups/powerupmanager.h"
#include "game/screens/mainscreen.h"
#include "game/wavemanager/wavemanager.h"

#include <array>

namespace
{
using namespace Pulpstrike;

class GameTaskPowerFruitTest : public PulpstrikeTest::GameTaskTestBase
{
protected:
    void SetUp() override
    {
        GameTaskTestBase::SetUp();
        ASSERT_TRUE(LoadFruitList());
        powers().Release();
        powers().SetPowerUpDtScale(1.0f);
        powers().Load();
        ASSERT_TRUE(StartClassicGame()) << "the classic game plays after its intro";
    }
    void TearDown() override
    {
        powers().Release();
        powers().ResetFrame();
        DeleteModeControl();
        GameTaskTestBase::TearDown();
    }
    static PowerUpManager& powers() { return PowerUpManager::GetInstance(); }
    Fruit* Place(int type, Vector3 position)
    {
        auto* fruit = static_cast<Fruit*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeFruit));
        EXPECT_NE(fruit, nullptr);
        fruit->Init(0, EntityWord(type), 0);
        fruit->m_position = position;
        fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->Launch(0.0f);
        return fruit;
    }
    // One frame of the task; the pixel of the pbuffer (64 x 32 for the 480 x 320 field: a row is 10 units)
    // at (x, y) as rendered, read before the swap.
    std::array<int, 4> Frame(int x, int y)
    {
        GameTaskUpdate(1.0f / 60.0f, true);
        display->BeginFrame();
        GameTaskRender(1.0f / 60.0f, true);
        const std::array<int, 4> pixel = VellumTest::ReadPixel(x, y);
        display->EndFrame();
        return pixel;
    }
    static bool IsBarBlue(const std::array<int, 4>& pixel) { return pixel[2] > 200 && pixel[0] < 120; }
};

// The bar's place: the top edge's second row (140 to 150 units up), at the middle.
constexpr int kBarX = VellumTest::kPbufferWidth / 2, kBarY = VellumTest::kPbufferHeight - 2;

TEST_F(GameTaskPowerFruitTest, ACutFreezeFruitStopsTheClockAndItsBarSlidesInAtTheTopEdge)
{
    const int type = FruitTypeFromName(Vellum::HashStringNoCase("power_freeze"), false);
    ASSERT_GE(type, 0);
    Fruit* blade = Place(0, Vector3(0.0f, 300.0f, 0.0f));
    Fruit* fruit = Place(type, Vector3(20.0f, -30.0f, 0.0f));
    EXPECT_FALSE(IsBarBlue(Frame(kBarX, kBarY)));
    Vector3 stroke(50.0f, 0.0f, 0.0f);
    fruit->Slice(blade, 0, 0, &stroke);
    ASSERT_NE(powers().IsPowerActive(Vellum::HashStringNoCase("freeze")), nullptr);
    EXPECT_FALSE(IsBarBlue(Frame(kBarX, kBarY))) << "still beyond the edge";
    EXPECT_GT(powers().GetClockStopTime(), 7.0f) << "the clock stands for the freeze's time";
    std::array<int, 4> pixel{};
    for (int frame = 0; frame < 30; ++frame)
    {
        pixel = Frame(kBarX, kBarY);
    }
    EXPECT_TRUE(IsBarBlue(pixel)) << pixel[0] << "," << pixel[1] << "," << pixel[2]
                                  << ": slid in within half a second";
    EXPECT_FLOAT_EQ(WaveManager::GetInstance().GetPowerUpTimeFactor(), 0.5f) << "play at half speed";
    for (int frame = 0; frame < 60 * 12 && !powers().GetActive().empty(); ++frame)
    {
        pixel = Frame(kBarX, kBarY);
    }
    EXPECT_TRUE(powers().GetActive().empty());
    EXPECT_FALSE(IsBarBlue(Frame(kBarX, kBarY))) << "gone with the power";
    EXPECT_FLOAT_EQ(WaveManager::GetInstance().GetPowerUpTimeFactor(), 1.0f);
}
} // namespace
