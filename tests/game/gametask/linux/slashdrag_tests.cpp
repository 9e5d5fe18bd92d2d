// A mouse drag through the real input manager into the game task: the engine's mouse device reading a
// recorded mouse, the game's action map from the build's data, and the blade of the first touch slot.
#include "engine/font/fontinterface.h"
#include "engine/input/inputmanager.h"
#include "engine/input/linux/sdlmouse.h"
#include "engine/input/recordedmousesource.h"
#include "engine/sound/soundmanager.h"
#include "engine/texture/textureatlasformat.h"
#include "game/entities/slashentity.h"
#include "game/fruitcamera.h"
#include "game/gamehelpers.h"
#include "game/gamestartup.h"
#include "game/gametask/gametask.h"
#include "game/gametask/inputactions.h"
#include "game/gamework.h"
#include "game/screencache.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Pulpstrike::gameWork;

namespace
{
constexpr int kClientWidth = 480;
constexpr int kClientHeight = 320;
constexpr float kFrame = 1.0f / 60.0f;

class SlashDragTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(display, nullptr);
        VellumTest::MountBuildFolder();
        Pulpstrike::ResetGameWork();
        gameWork.saveData = &save;
        gameWork.camera = &camera;
        camera.SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
        Vellum::FontInterface::GetInstance().Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
        // The devices come first, as at start-up: an action map registers its bindings on the devices there are.
        source.SetClientSize(kClientWidth, kClientHeight);
        mouse = new Vellum::SdlMouse(&source);
        mouse->Init();
        Vellum::InputManager::GetInstance().AddDevice(mouse);
        Pulpstrike::GameTaskEnter(0);
    }
    void TearDown() override
    {
        Vellum::InputManager::GetInstance().RemoveDevice(mouse);
        mouse->Shutdown();
        delete mouse;
        Pulpstrike::GameTaskExit();
        Vellum::FontInterface::GetInstance().Shutdown();
        Vellum::SoundManager::GetInstance()->Shutdown();
        delete gameWork.screenCache;
        gameWork.screenCache = nullptr;
        GameWorkTest::TearDown();
    }
    // One frame as the driver runs it: update, then the render passes (which age the strokes).
    void Frame()
    {
        gameWork.scaledFrameTime = kFrame;
        Pulpstrike::GameTaskUpdate(kFrame, true);
        Pulpstrike::GameTaskRender(kFrame, true);
    }
    // The play-field x of a window pixel column.
    static float FieldX(int pixel)
    {
        return (float(pixel) / float(kClientWidth) - 0.5f) * Pulpstrike::GetScreenWidth();
    }

    VellumTest::ReportCapture quiet;
    Vellum::DisplayManagerPC_GLES2* display = nullptr;
    Pulpstrike::FruitCamera camera;
    Vellum::RecordedMouseSource source;
    Vellum::SdlMouse* mouse = nullptr; // owned by the test
};
} // namespace

TEST_F(SlashDragTest, ADragOfTheMouseMakesAStrokeOnTheFirstBladeThatEndsAfterTheRelease)
{
    Pulpstrike::SlashEntity* blade = Pulpstrike::GetSlashEntity(0);
    ASSERT_NE(blade, nullptr);
    source.SetCursor(100, 160);
    Frame();
    Frame();
    EXPECT_FALSE(blade->IsAlive()) << "no stroke before the button goes down";
    EXPECT_FLOAT_EQ(gameWork.touches[0].z, Pulpstrike::kTouchUp);

    source.SetButton(0, true);
    Frame();
    EXPECT_TRUE(gameWork.pointerHeld);
    EXPECT_EQ(Pulpstrike::GetTouchState(0), 2);
    EXPECT_TRUE(blade->IsAlive());
    EXPECT_EQ(blade->GetVertexCount(), 0) << "the press is the stroke's first point";
    EXPECT_NEAR(blade->GetRecentPosition(0).x, FieldX(100), 0.5f);
    EXPECT_NEAR(blade->GetRecentPosition(0).y, 0.0f, 0.5f);

    for (int x = 140; x <= 380; x += 40)
    {
        source.SetCursor(x, 160);
        Frame();
        EXPECT_EQ(Pulpstrike::GetTouchState(0), 1) << "held while the button stays down";
    }
    EXPECT_TRUE(blade->IsAlive());
    ASSERT_GE(blade->GetVertexCount(), 8);
    const Vellum::ImmediateVertex* half = blade->GetHalf(0);
    const int newest = blade->GetVertexCount() - 2;
    EXPECT_NEAR(half[newest].x, FieldX(380), 0.5f);
    EXPECT_NEAR(half[newest].y, 0.0f, 0.5f);
    EXPECT_LT(half[0].x, half[newest].x) << "the trail runs along the drag";
    EXPECT_GT(blade->GetLastMove().x, 0.0f);
    EXPECT_EQ(save.GetStat("slashes"), 1);

    source.SetButton(0, false);
    Frame();
    EXPECT_TRUE(gameWork.pointerReleased);
    EXPECT_EQ(Pulpstrike::GetTouchState(0), 0);
    Frame();
    EXPECT_FALSE(blade->IsAlive()) << "a stroke ends one drawn frame after its last event";
    EXPECT_FLOAT_EQ(gameWork.touches[0].z, Pulpstrike::kTouchUp);
}
