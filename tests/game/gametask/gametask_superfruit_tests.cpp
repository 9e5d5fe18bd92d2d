// The super fruit in a running classic game on the game task: the chest's opening and each pinata burst
// flash the frame the task renders white, read back from the EGL pbuffer, and every hit's impact streak runs
// out in the task's flash passes.
#include "tests/game/gametask/gametasktesting.h"

#include "engine/types/stringhash.h"
#include "game/controls/superfruitchest.h"
#include "game/controls/superfruitcontrol.h"
#include "game/controls/superfruitpinata.h"
#include "game/core/gamehelpers.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/slashentity.h"
#include "game/entities/sliceflash.h"
#include "game/game.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/screens/mainscreen.h"

#include <algorithm>
#include <array>

namespace
{
using namespace Pulpstrike;

class GameTaskSuperFruitTest : public PulpstrikeTest::GameTaskTestBase
{
protected:
    void SetUp() override
    {
        GameTaskTestBase::SetUp();
        // The program's game object on this computer, a fast device: the frame shows the flash.
        char name[] = "pulpstrike";
        char* argv[] = {name, nullptr};
        game.SelectLanguage(1, argv);
        ASSERT_TRUE(IsFastDevice());
        FreeFruitData(); // as a start-up on this device loads it
        ASSERT_TRUE(LoadFruitList());
        // As start-up loads them.
        SuperFruitControl::LoadStatics();
        SuperFruitPinata::LoadStatics();
        ASSERT_TRUE(StartClassicGame()) << "the classic game plays after its intro";
    }
    void TearDown() override
    {
        SuperFruitControl::ResetAll();
        SuperFruitPinata::UnloadStatics();
        SuperFruitControl::UnloadStatics();
        DeleteModeControl();
        FreeFruitData();
        GameTaskTestBase::TearDown();
    }
    Fruit* Place(const char* name, Vector3 position)
    {
        const int type = FruitTypeFromName(Vellum::HashStringNoCase(name), false);
        EXPECT_GE(type, 0) << name;
        auto* fruit = static_cast<Fruit*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeFruit));
        EXPECT_NE(fruit, nullptr);
        fruit->Init(0, EntityWord(type), 0);
        fruit->m_position = position;
        fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->Launch(0.0f);
        return fruit;
    }
    static void Cut(Fruit* fruit)
    {
        const Vector3 stroke(30.0f, 10.0f, 0.0f);
        fruit->Slice(nullptr, 0, 0, &stroke);
    }
    static void Update(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            GameTaskUpdate(1.0f / 60.0f, true);
        }
    }
    // One frame of the task: the darkest channel of two pixels in the frame's lower left, as rendered, read
    // before the swap. Only the night backdrop shows there, away from the HUD and the fruit.
    int Frame()
    {
        Update();
        display->BeginFrame();
        GameTaskRender(1.0f / 60.0f, true);
        const std::array<int, 4> corner = VellumTest::ReadPixel(3, 3);
        const std::array<int, 4> inner = VellumTest::ReadPixel(20, 8);
        display->EndFrame();
        return std::min({corner[0], corner[1], corner[2], inner[0], inner[1], inner[2]});
    }
    // The lightest of the next frames: the flash grows over the screen in its first tenth of a second.
    int LightestOfFrames(int frames)
    {
        int lightest = 0;
        for (int i = 0; i < frames; ++i)
        {
            lightest = std::max(lightest, Frame());
        }
        return lightest;
    }

    Game game;
};

// The night backdrop stays under 60 in every channel; the flash blends in about half its white.
constexpr int kDark = 60;
constexpr int kFlashed = 120;

TEST_F(GameTaskSuperFruitTest, TheChestsOpeningFlashesTheFrameWhite)
{
    Fruit* chest = Place("super_chest", Vector3(40.0f, 20.0f, 0.0f));
    Cut(chest);
    auto* control = dynamic_cast<SuperFruitChest*>(SuperFruitControl::Find(chest));
    ASSERT_NE(control, nullptr);
    EXPECT_LT(Frame(), kDark) << "no flash before the opening";
    for (int frames = 0; control->GetChestState() == SuperFruitChest::kStateClosed && frames < 400; ++frames)
    {
        Update();
    }
    ASSERT_EQ(control->GetChestState(), SuperFruitChest::kStateOpened);
    EXPECT_GE(LightestOfFrames(3), kFlashed) << "the opening's white flash";
    // It fades with its half-second timer.
    Update(40);
    EXPECT_LT(Frame(), kDark);
}

TEST_F(GameTaskSuperFruitTest, EachPinataBurstFlashesTheFrameWhiteAndTheHitsStreaksRunOut)
{
    Fruit* pomegranate = Place("super_pomegranate", Vector3(-40.0f, 30.0f, 0.0f));
    auto* pinata = dynamic_cast<SuperFruitPinata*>(SuperFruitControl::Find(pomegranate));
    ASSERT_NE(pinata, nullptr) << "the pomegranate's set-up hangs it on its pinata";
    SlashComboEvent().Invoke(nullptr); // the first stroke's end frees it
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        SCOPED_TRACE(cycle);
        for (int slices = 0; pinata->GetHits() < SuperFruitPinata::kHitsPerCycle && slices < 20; ++slices)
        {
            ClearSliceFlashes();
            SlashComboEvent().Invoke(nullptr); // the stroke before has ended
            Cut(pomegranate);
            EXPECT_EQ(GetActiveSliceFlashCount(), 2) << "a streak for each of the slice's two hits";
            if (pinata->GetHits() >= SuperFruitPinata::kHitsPerCycle)
            {
                break;
            }
            // Both pass through the flash's seven keys within a sixth of a second of the task's frames.
            for (int frame = 0; frame < 9; ++frame)
            {
                Frame();
            }
            EXPECT_EQ(GetActiveSliceFlashCount(), 0);
            EXPECT_LT(Frame(), kDark) << "no flash before the burst, slice " << slices;
        }
        for (int frames = 0; !pinata->HasBurst() && frames < 60; ++frames)
        {
            Update();
        }
        ASSERT_TRUE(pinata->HasBurst());
        EXPECT_GE(LightestOfFrames(3), kFlashed) << "the burst's white flash";
        Update(60); // the next cycle, and the flash gone
        EXPECT_FALSE(pinata->HasBurst());
    }
}
} // namespace
