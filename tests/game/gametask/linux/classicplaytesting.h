// Test helper: a classic game on the real game task, played by drags of the recorded mouse (the drag
// harness), with the shipped achievement list loaded, the save record stepped each frame as the frame driver
// steps it, and a scratch folder mounted as "save" so that the task's exit writes a save file a next start
// reads back.
#pragma once

#include "tests/game/gametask/linux/gametaskdragtesting.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/ifilesystem.h"
#include "game/save/achievementmanager.h"
#include "game/gametask/gameflow.h"
#include "game/modes/modecontrol.h"
#include "game/save/savefile.h"
#include "game/screens/mainscreen.h"
#include "tests/engine/file/tempfolder.h"

#include <initializer_list>
#include <string>

namespace PulpstrikeTest
{
class ClassicPlayTest : public GameTaskDragTest
{
protected:
    void SetUp() override
    {
        m_saveMount = Vellum::CreateHostFileSystem(m_saveFolder.Path().c_str(), false);
        Vellum::FileSystemManager::GetInstance()->Mount(m_saveMount, Vellum::HashStringNoCase("save"), 1000);
        GameTaskDragTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        Pulpstrike::LoadBombModels();
        Pulpstrike::AchievementManager::GetInstance().Load();
        StartClassicGame();
    }
    void TearDown() override
    {
        Pulpstrike::QuitToMenu(false);
        Pulpstrike::AchievementManager::GetInstance().Release();
        Pulpstrike::ReleaseBombResources();
        GameTaskDragTest::TearDown();
        Vellum::FileSystemManager::GetInstance()->Unmount(m_saveMount);
    }

    // A classic game started from the menus, in play.
    void StartClassicGame()
    {
        // A game start hides the menu, which otherwise keeps the menu blend at the menu.
        Pulpstrike::gameWork.mainScreen->Hide();
        Pulpstrike::gameWork.gameMode = 0;
        Pulpstrike::CreateModeControl();
        Pulpstrike::StartGame();
        Pulpstrike::gameWork.menuTransition = 0.0f; // as the title's click leaves the menus
        Pulpstrike::gameWork.roundOver = false;     // as the mode choice's settled fade begins play
        PlayFrame();
    }
    // One frame as the frame driver runs it: the save record's step (unlock queue), then the task's frame.
    void PlayFrame()
    {
        save.Update(kFrame, Pulpstrike::gameWork.hud);
        Frame();
    }
    void PlayFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            PlayFrame();
        }
    }
    // A drag of the mouse along a window row from column x0 to x1, then the release and two frames.
    void Drag(int x0, int x1, int row)
    {
        source.SetCursor(x0, row);
        PlayFrame();
        source.SetButton(0, true);
        PlayFrame();
        const int step = x1 >= x0 ? 24 : -24;
        for (int x = x0; step > 0 ? x <= x1 : x >= x1; x += step)
        {
            source.SetCursor(x, row);
            PlayFrame();
        }
        source.SetButton(0, false);
        PlayFrames(2);
    }
    // Still fruit of the named types in a row across the field's middle (left to right), each scale times its
    // size.
    static std::vector<Pulpstrike::Fruit*> PlaceRow(std::initializer_list<const char*> names, float y = 0.0f,
                                                   float scale = 1.5f)
    {
        std::vector<Pulpstrike::Fruit*> fruit;
        const float width = Pulpstrike::GetScreenWidth() - 120.0f;
        const float gap = names.size() > 1 ? width / float(names.size() - 1) : 0.0f;
        float x = names.size() > 1 ? -width / 2.0f : 0.0f;
        for (const char* name : names)
        {
            fruit.push_back(PlaceStillFruit(name, Vector3(x, y, 0.0f), scale));
            x += gap;
        }
        return fruit;
    }
    // 2 queued, 1 unlocked, 0 neither, in the test's save record.
    int UnlockStatus(const char* id) const { return save.GetUnlockStatus(Vellum::HashStringNoCase(id)); }
    // Frames until the queued unlock of id is announced and moves to the unlocked set (at most 5 s).
    void RunUntilUnlocked(const char* id)
    {
        for (int i = 0; i < 60 * 15 && UnlockStatus(id) == 2; ++i)
        {
            PlayFrame();
        }
    }
    // What a suspend and the next start do: the task's exit saves, the save file is read into a fresh
    // record, and the task comes up again from it.
    // The play field, the slice streak and the camera's shake start out empty, as in a new process.
    void RestartFromTheSave()
    {
        using Pulpstrike::gameWork;
        Pulpstrike::GameTaskExit();
        save = Pulpstrike::SaveData();
        gameWork.saveData = &save;
        Pulpstrike::ResetGameWork();
        gameWork.resumeGame = false;
        ASSERT_TRUE(Pulpstrike::LoadSaveData(&save)) << quiet.Interleaved();
        gameWork.gameMode = save.mode;
        gameWork.camera = &camera;
        camera.SetShakeTimes(0.0f, 1.0f);
        Pulpstrike::ResetFruitSliceState();
        Pulpstrike::GameTaskEnter(0);
    }

    VellumTest::TempFolder m_saveFolder;
    Vellum::IFileSystem* m_saveMount = nullptr; // owned by the manager while mounted
};
} // namespace PulpstrikeTest
