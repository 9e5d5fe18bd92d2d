// The front-end flags and the title and front-end states: one background however often a state is entered,
// deleted by the exit and loaded again by the next enter; the camera's menu view; the front end's actions
// and its request for the game task.
#include "engine/input/inputmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/fruitcamera.h"
#include "game/gametask/frontend.h"
#include "game/gametask/menubackground.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/game/gametexturefiles.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
const char* const kFrontEndMap = "input/frontend.txt";

// The game camera and an input manager without devices, with the picture "titleBG.tex" at hand.
class MenuStateTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        PulpstrikeTest::ResetTestedGameWork();
        Vellum::InputManager::GetInstance().Destroy();
        gameWork.camera = &camera;
        PutTexture("textures/titleBG.tex");
    }
    void TearDown() override
    {
        TitleExit();
        FrontEndExit();
        Vellum::InputManager::GetInstance().Destroy();
        PulpstrikeTest::ResetTestedGameWork();
        GameTextureTest::TearDown();
    }

    FruitCamera camera;
};
} // namespace

TEST(FrontEndFlags, HoldFromTheStart)
{
    EXPECT_TRUE(IsFrontEndSoundOn());
    EXPECT_TRUE(IsFrontEndReady());
}

TEST_F(MenuStateTest, TitleKeepsOneBackgroundUntilItsExit)
{
    gameWork.paused = true;
    TitleEnter(0);
    MenuBackground* background = GetMenuBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->GetTexture().Get(), nullptr);
    EXPECT_FALSE(gameWork.paused);
    EXPECT_EQ(camera.GetPosition(), Vector3(0.0f, 360.0f, 10.0f));
    EXPECT_EQ(camera.GetTarget(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera.GetUp(), Vector3(0.0f, 0.0f, 1.0f));

    TitleEnter(0);
    EXPECT_EQ(GetMenuBackground(), background);

    TitleExit();
    EXPECT_EQ(GetMenuBackground(), nullptr);

    // The next enter loads the picture again.
    TitleEnter(0);
    ASSERT_NE(GetMenuBackground(), nullptr);
    EXPECT_NE(GetMenuBackground()->GetTexture().Get(), nullptr);
}

TEST_F(MenuStateTest, FrontEndActionsAskForTheirTasks)
{
    files.Put(kFrontEndMap, "TouchScreen:Space;pressed\nParticles:Enter;pressed\n");
    auto* device = new InputTest::FakeDevice(); // owned by the input manager
    Vellum::InputManager::GetInstance().AddDevice(device);
    Vellum::KCKey key = Vellum::KC_ENTER;
    device->onUpdate = [&](InputTest::FakeDevice& self)
    { self.PostButtonEvent(key, Vellum::InputEvent::PRESSED, 1.0f, 1, 0); };

    FrontEndEnter(0);
    FrontEndEnter(0);
    EXPECT_NE(GetMenuBackground(), nullptr);
    EXPECT_TRUE(
        Vellum::InputManager::GetInstance().IsActionMapLoaded(Vellum::HashStringNoCase(kFrontEndMap)));

    FrontEndUpdate(0.016f, false);
    EXPECT_EQ(gameWork.taskIndex, 3);
    key = Vellum::KC_SPACE;
    FrontEndUpdate(0.016f, false);
    EXPECT_EQ(gameWork.taskIndex, 2);

    // While active the front end asks for the game task every frame.
    device->onUpdate = nullptr;
    gameWork.taskIndex = 0;
    FrontEndUpdate(0.016f, true);
    EXPECT_EQ(gameWork.taskIndex, 2);

    FrontEndExit();
    EXPECT_EQ(GetMenuBackground(), nullptr);
    EXPECT_FALSE(
        Vellum::InputManager::GetInstance().IsActionMapLoaded(Vellum::HashStringNoCase(kFrontEndMap)));
}
