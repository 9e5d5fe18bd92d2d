// Test helpers of the save code: a scratch save folder mounted as "save" around each test, with the
// game-wide flags, the publishing timers and the stand-in services put back to their start state.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifilesystem.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/items/itemmanager.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"
#include "game/save/savepublishing.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

namespace PulpstrikeTest
{
inline void ResetSaveServices()
{
    using Pulpstrike::gameWork;
    ResetTestedGameWork();
    gameWork.freshSave = false;
    gameWork.versionChanged = false;
    gameWork.resumeGame = false;
    gameWork.resumedFromSave = false;
    gameWork.gameTime = 0.0f;
    Pulpstrike::SavePublishing::Reset();
    Pulpstrike::ItemManager::GetInstance().Reset();
    // No provider stays registered from an earlier test.
    Vellum::SocialNetworkManager::GetInstance().Shutdown();
}

// A fresh folder mounted as "save" (ahead of every other mount) for the test, its reports captured.
class SaveFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSaveServices();
        mount = Vellum::CreateHostFileSystem(folder.Path().c_str(), false);
        Vellum::FileSystemManager::GetInstance()->Mount(mount, Vellum::HashStringNoCase("save"), 1000);
        Pulpstrike::gameWork.saveData = &save;
    }
    void TearDown() override
    {
        Vellum::FileSystemManager::GetInstance()->Unmount(mount);
        ResetSaveServices();
    }

    std::string SaveText() const { return folder.Get(Pulpstrike::kSaveFileName); }
    void PutSave(const std::string& text) const { folder.Put(Pulpstrike::kSaveFileName, text); }
    // Loads the save file into a new record.
    Pulpstrike::SaveData LoadFresh()
    {
        Pulpstrike::SaveData read;
        lastLoad = Pulpstrike::LoadSaveData(&read);
        return read;
    }

    VellumTest::ReportCapture capture;
    VellumTest::TempFolder folder;
    Vellum::IFileSystem* mount = nullptr; // owned by the manager while mounted
    Pulpstrike::SaveData save;
    bool lastLoad = false;
};
} // namespace PulpstrikeTest
