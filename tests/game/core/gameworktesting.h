// Test helper: the gameWork fields the game-wide helpers, the driver and the camera use, put back to a known
// state around each test (gameWork lives for the whole test program).
#pragma once

#include "game/core/gamework.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"

#include <gtest/gtest.h>

namespace PulpstrikeTest
{
inline void ResetTestedGameWork()
{
    using Pulpstrike::gameWork;
    Pulpstrike::DeleteModeControl();
    gameWork.gameMode = 0;
    gameWork.score = 0;
    gameWork.coins = 0;
    gameWork.coinsTotal = 0;
    gameWork.totalPoints = 0;
    gameWork.upsideDownScoring = false;
    gameWork.saveData = nullptr;
    gameWork.hud = nullptr;
    gameWork.camera = nullptr;
    gameWork.taskIndex = 0;
    gameWork.paused = false;
    gameWork.resumeGame = false;
    gameWork.scaledFrameTime = 0.0f;
    gameWork.rawFrameTime = 0.0f;
    gameWork.gameOverTime = 0.0f;
    gameWork.clockMs = 0;
    gameWork.cancelRequested = false;
    gameWork.language = 0;
    gameWork.backgroundLast = Vector2(0.0f, 0.0f);
}

// gameWork reset before and after the test, with save data of the test's own in gameWork.saveData.
class GameWorkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTestedGameWork();
        Pulpstrike::gameWork.saveData = &save;
    }
    void TearDown() override { ResetTestedGameWork(); }

    Pulpstrike::SaveData save;
};
} // namespace PulpstrikeTest
