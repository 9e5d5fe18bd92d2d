// A game in progress: the wave state written mid-wave by the real save writer, read back into a fresh record
// and restored into freshly loaded wave lists; saves from game over; saved records that no longer fit.
#include "tests/game/wavemanager/wavemanagertesting.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifilesystem.h"
#include "game/save/savefile.h"
#include "tests/engine/file/tempfolder.h"

using Pulpstrike::gameWork;
using Pulpstrike::SaveData;
using Pulpstrike::WaveManager;

namespace
{
// "second" has chance 0 and no regrowth, so "first" wins the opening draw while both are eligible
// and get saved. Equal min and max fix the launch counts at 2 and 3.
const char* const kList = "<WaveInfo waveNo=\"0\" until=\"0\" debugName=\"first\"><NextWaveDelay delay=\"0.5\"/>"
                          "<Spawn type=\"plum\" min=\"2\" max=\"2\" delay=\"1\"/><Spawn type=\"apple\" min=\"3\" max=\"3\"/></WaveInfo>"
                          "<WaveInfo waveNo=\"0\" until=\"forever\" chance=\"0\" chanceRegrowth=\"0\" debugName=\"second\">"
                          "<Spawn type=\"kiwifruit\" min=\"1\" max=\"1\"/></WaveInfo>";

// Mounts a temporary folder as the save location, so that the real writer and reader work on
// actual files that belong to one test.
class WaveResumeTest : public PulpstrikeTest::WaveManagerTest
{
protected:
    void SetUp() override
    {
        WaveManagerTest::SetUp();
        mount = Vellum::CreateHostFileSystem(folder.Path().c_str(), false);
        Vellum::FileSystemManager::GetInstance()->Mount(mount, Vellum::HashStringNoCase("save"), 1000);
    }
    void TearDown() override
    {
        Vellum::FileSystemManager::GetInstance()->Unmount(mount);
        // The tests point saveData at records on their own stack. It has to go back to the
        // fixture's record before the base class tears down, or it would be left pointing at a
        // dead one.
        gameWork.saveData = &save;
        WaveManagerTest::TearDown();
    }
    // Writes the record with the save writer and reads it back into read.
    void WriteAndRead(SaveData& written, SaveData& read)
    {
        // Marks the record as holding a game in progress before it is written, since the wave
        // state is only of use when resuming.
        written.hasGameState = true;
        written.gameStateData.gameState = 1;
        gameWork.resumeGame = true;
        ASSERT_TRUE(Pulpstrike::WriteSaveData(&written));
        ASSERT_TRUE(Pulpstrike::LoadSaveData(&read));
    }

    VellumTest::TempFolder folder;
    Vellum::IFileSystem* mount = nullptr; // owned by the manager while mounted
};

TEST_F(WaveResumeTest, AGameSavedDuringThePreWaveDelayGoesOnWhereItWas)
{
    StartWith(kList);
    ASSERT_STREQ(waves.GetCurrentWave(0)->name, "first");
    // Uses up 0.2 of the 0.5 second delay, which leaves about 0.3 and no fruit launched yet.
    waves.Update(0.2f);
    const float delay = waves.GetWaveDelay();
    ASSERT_GT(delay, 0.0f);
    // Set on the wave that is not current, to show that the saved state covers every eligible wave
    // and not just the one being played.
    waves.GetCurrentList()[1]->repeatLevel = 4.0f;
    SaveData written = save;
    ASSERT_TRUE(waves.SaveWaveState(&written));
    ASSERT_EQ(written.wave_info.waves.size(), 2u) << "both waves are eligible at wave 0";
    SaveData read;
    WriteAndRead(written, read);

    // A fresh start: the lists loaded again, then the restore.
    waves.Shutdown();
    waves.Init();
    // RestoreFromSave reads the record through gameWork, so the pointer has to be switched before
    // the call.
    gameWork.saveData = &read;
    waves.RestoreFromSave();
    EXPECT_EQ(waves.GetWaveCount(0), 0);
    EXPECT_NEAR(waves.GetWaveDelay(), delay, 1e-4f);
    ASSERT_NE(waves.GetCurrentWave(0), nullptr);
    EXPECT_STREQ(waves.GetCurrentWave(0)->name, "first");
    EXPECT_FLOAT_EQ(waves.GetCurrentList()[1]->repeatLevel, 4.0f) << "survives the reset of the wave stats";
    const auto& spawners = waves.GetCurrentWave(0)->spawners;
    EXPECT_EQ(spawners[0].remaining, 2);
    EXPECT_EQ(spawners[1].remaining, 3);
    EXPECT_FLOAT_EQ(spawners[0].timer, 1.0f);
    // Play goes on: the saved launches come once the delay has run out.
    for (int i = 0; i < 60; ++i)
    {
        waves.Update(WaveManager::kStepTime);
    }
    // The rest of the delay runs out within the 60 steps, then both spawners launch in full: 2
    // plums and 3 apples.
    EXPECT_EQ(Live(Pulpstrike::kEntityTypeFruit), 5);
}

TEST_F(WaveResumeTest, AGameSavedAtGameOverOrAfterItsLastMissRestoresNoWaves)
{
    StartWith(kList);
    SaveData written = save;
    ASSERT_TRUE(waves.SaveWaveState(&written));
    // A count that a restore would visibly bring back: the 0 expected below proves that the record
    // was passed over.
    written.wave_info.waveCount = 7;
    struct Case
    {
        const char* what;
        int goState;
        int misses;
    };
    // Either sign is enough to refuse: a go_state of 0, or three misses while go_state is still
    // -1.
    for (const Case c : {Case{"game over", 0, 0}, Case{"last miss", -1, 3}})
    {
        SaveData copy = written;
        copy.go_state = c.goState;
        copy.misses = c.misses;
        gameWork.saveData = &copy;
        waves.Reset(true);
        waves.RestoreFromSave();
        EXPECT_EQ(waves.GetWaveCount(0), 0) << c.what;
    }
    gameWork.roundOver = true;
    SaveData over = save;
    EXPECT_FALSE(waves.SaveWaveState(&over)) << "nothing to resume once the game is over";
    EXPECT_TRUE(over.wave_info.waves.empty());
    // Catches the failed condition that the null record raises, so it can be checked by its text.
    VellumTest::ReportCapture report;
    EXPECT_FALSE(waves.SaveWaveState(nullptr));
    EXPECT_TRUE(report.HasCondition("saveData != nullptr"));
    // gameWork is global, so the flag is cleared for whatever runs next.
    gameWork.roundOver = false;
}

// The list has two waves with two spawners in the first. Bad parts are dropped one by one with a
// log message, and what still fits is restored.
TEST_F(WaveResumeTest, SavedRecordsThatNoLongerFitTheListAreDropped)
{
    StartWith(kList);
    SaveData damaged = save;
    damaged.wave_info.waveCount = 0;
    damaged.wave_info.waves.push_back({1.0f, 9, {}});
    damaged.wave_info.waves.push_back({2.0f, -3, {}});
    // Index 0 is valid, so its level 3 and first two spawner states are used; the third state has
    // no spawner to go to.
    damaged.wave_info.waves.push_back({3.0f, 0, {{0.5f, 1}, {0.25f, -4}, {9.0f, 9}}});
    damaged.typesToPickFrom.count = 40;
    damaged.typesToPickFrom.values[0] = 77;
    damaged.typesToPickFrom.values[1] = kKiwi;
    damaged.entities.push_back({});
    damaged.entities.back().type = 200;
    gameWork.saveData = &damaged;
    waves.RestoreFromSave();
    EXPECT_TRUE(log.MessageContains("saved wave 9 dropped"));
    EXPECT_TRUE(log.MessageContains("saved wave -3 dropped"));
    EXPECT_TRUE(log.MessageContains("3 spawner states saved, 2 spawners"));
    EXPECT_TRUE(log.MessageContains("40 picks saved, 32 kept"));
    EXPECT_TRUE(log.MessageContains("pick type 77 dropped"));
    EXPECT_TRUE(log.MessageContains("fruit of type 200 dropped"));
    const auto& spawners = waves.GetCurrentWave(0)->spawners;
    EXPECT_EQ(spawners[0].remaining, 1);
    EXPECT_EQ(spawners[1].remaining, 0) << "a negative count is none";
    // The unknown type 77 takes up no slot, so the kiwi saved second moves to the front.
    EXPECT_EQ(waves.GetTypesToPickFrom()[0], kKiwi);
    EXPECT_FLOAT_EQ(waves.GetCurrentWave(0)->repeatLevel, 3.0f);
}
} // namespace
