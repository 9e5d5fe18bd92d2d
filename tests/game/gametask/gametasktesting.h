// Test helper: the game task brought up on an EGL pbuffer with the build's data, as the program does, with
// the camera, the save record and the font manager that start-up makes first; torn down after each test.
#pragma once

#include "engine/font/fontinterface.h"
#include "engine/sound/soundmanager.h"
#include "engine/texture/textureatlasformat.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/core/steptrace.h"
#include "game/entities/fruitlist.h"
#include "game/gamestartup.h"
#include "game/gametask/gametask.h"
#include "game/gametask/gametask_internal.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/screens/mainscreen.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

namespace PulpstrikeTest
{
class GameTaskTestBase : public GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(display, nullptr);
        // The pbuffer at its own size: a test before may have resized it (the frames read back assume it).
        display->SetViewport(0, VellumTest::kPbufferHeight, 0, VellumTest::kPbufferWidth);
        VellumTest::MountBuildFolder();
        Pulpstrike::ResetGameWork();
        Pulpstrike::gameWork.saveData = &save;
        Pulpstrike::gameWork.camera = &camera;
        camera.SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
        Vellum::FontInterface::GetInstance().Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
        Pulpstrike::GameTaskEnter(0);
    }
    void TearDown() override
    {
        using Pulpstrike::gameWork;
        Pulpstrike::StopStepTrace();
        Pulpstrike::GameTaskExit();
        Vellum::FontInterface::GetInstance().Shutdown();
        Vellum::SoundManager::GetInstance()->Shutdown();
        // The fruit list a test loaded, as the game's unload frees it.
        Pulpstrike::FreeFruitData();
        delete gameWork.screenCache;
        gameWork.screenCache = nullptr;
        gameWork.critHitTime = 0.0f;
        gameWork.gameOverTime = 0.0f;
        gameWork.restartPending = false;
        gameWork.restartCountdown = 0.0f;
        gameWork.slowMotionStep = false;
        gameWork.pointerPressed = false;
        Pulpstrike::SetTimeScale(1.0f);
        GameWorkTest::TearDown();
    }

    // A classic game begun as a game start begins it: the menu hidden (it otherwise keeps the menu blend at
    // the menu), the controller made and started, and its intro ("GO!") run out, after which waves and
    // power-ups play. False when the intro never ends.
    static bool StartClassicGame()
    {
        using Pulpstrike::gameWork;
        gameWork.mainScreen->Hide();
        gameWork.gameMode = 0;
        Pulpstrike::CreateModeControl();
        gameWork.roundOver = false;
        gameWork.menuTransition = 0.0f;
        Pulpstrike::BaseModeControl* mode = Pulpstrike::GetModeControl();
        mode->Start();
        for (int frame = 0; frame < 60 * 10 && mode->IsSpawnBlocked(); ++frame)
        {
            Pulpstrike::GameTaskUpdate(1.0f / 60.0f, true);
        }
        return !mode->IsSpawnBlocked();
    }

    VellumTest::ReportCapture quiet;
    Vellum::DisplayManagerPC_GLES2* display = nullptr;
    Pulpstrike::FruitCamera camera;
};
} // namespace PulpstrikeTest
