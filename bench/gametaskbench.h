// Benchmark helper: the game task's surroundings on the bench pbuffer, as start-up leaves them for it:
// gameWork reset, the camera with the game's projection, the game's texts, the fruit list and the fonts; and
// their release after the task's exit. Call StartBenchPbuffer first.
#pragma once

#include "engine/font/fontinterface.h"
#include "engine/sound/soundmanager.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/entities/bladesettings.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/fruitlist.h"
#include "game/entities/splatpool.h"
#include "game/gamestartup.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/save/savedata.h"
#include "game/screens/mainscreen.h"
#include "game/utils/particlemanager.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

#include "bench/pbufferbench.h"

// Before GameTaskEnter.
inline void PrepareBenchGameTask()
{
    using Pulpstrike::gameWork;
    Pulpstrike::ResetGameWork();
    // Screens and the challenge data look their texts up, and the menus' fruit their types, as after start-up:
    // without them each lookup is a reported miss.
    Pulpstrike::InitStringTables();
    Pulpstrike::LoadStringTables();
    Pulpstrike::LoadFruitList();
    gameWork.camera = new Pulpstrike::FruitCamera();
    gameWork.camera->SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
    Vellum::FontInterface::GetInstance().Init(1.0f, 1.0f, Vellum::s32(Vellum::kTextureAtlasRGBA8), false);
    Pulpstrike::LoadFonts();
}

// The bench pbuffer of width x height, the surroundings above and the task entered at its first state;
// whether the UI came up.
inline bool EnterBenchGameTask(int width, int height)
{
    if (StartBenchPbuffer(width, height) == nullptr)
    {
        return false;
    }
    PrepareBenchGameTask();
    Pulpstrike::GameTaskEnter(0);
    return Vellum::UserInterfaceManager::GetInstance()->IsInitialised();
}

// A classic game started as "-play classic" starts one, the main menu hidden (its menu fruit would otherwise
// stay in the field, where a stroke cuts them and opens their screens), and played through its intro, with
// the developer's forced result keeping unsliced fruit from ending it; the classic controller, or null when it
// did not start.
inline Pulpstrike::OriginalModeControl* StartBenchClassicGame(float frameTime)
{
    using Pulpstrike::gameWork;
    if (gameWork.mainScreen != nullptr)
    {
        gameWork.mainScreen->Hide();
    }
    gameWork.menuTransition = 0.0f;
    gameWork.gameMode = 0;
    gameWork.developerResult = 1;
    Pulpstrike::CreateModeControl();
    Pulpstrike::StartGame();
    gameWork.roundOver = false; // play begins at once, as after "-play classic" (no fade to settle)
    Pulpstrike::OriginalModeControl* classic = Pulpstrike::GetOriginalModeControl();
    for (int i = 0; i < 600 && classic != nullptr && classic->GetState() == 0; ++i)
    {
        Pulpstrike::GameTaskUpdate(frameTime, true);
    }
    return classic != nullptr && classic->GetState() == Pulpstrike::OriginalModeControl::kStatePlaying ? classic
                                                                                                        : nullptr;
}

// The field made the benchmark's alone: the waves' own throws stopped (a mode's wave list halted, the thrower
// of no mode off), nothing critical, and whatever they threw before taken off the field. A benchmark's script
// then throws or places what it needs.
inline void HaltBenchWaves()
{
    Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
    waves.SetHalted(true);
    waves.SetCriticalRate(0.0f);
    Pulpstrike::gameWork.criticalChance = 0;
    Pulpstrike::KillPlayfield();
}

// The task's exit, then what PrepareBenchGameTask made, the sound manager and the screen cache.
inline void EndBenchGameTask()
{
    using Pulpstrike::gameWork;
    Pulpstrike::GameTaskExit();
    Pulpstrike::FreeFruitData();
    Pulpstrike::UnloadStringTables();
    Pulpstrike::ReleaseFonts();
    Vellum::FontInterface::GetInstance().Shutdown();
    Vellum::SoundManager::GetInstance()->Shutdown();
    delete gameWork.camera;
    gameWork.camera = nullptr;
    delete gameWork.screenCache;
    gameWork.screenCache = nullptr;
}

// The bench pbuffer and the surroundings above with what play draws besides the UI (the splat,
// slash and ray pictures, bomb models, the particles) and save as the save record; then the task entered at
// its first state, the pbuffer (or with window, a window on the current X display) at scale times the
// viewport's pixels. Whether the UI, the ray picture and the particles came up.
inline bool EnterBenchPlayField(int width, int height, Pulpstrike::SaveData* save, int scale = 1, bool window = false)
{
    if ((window ? StartBenchWindow(width, height, scale) : StartBenchPbuffer(width, height, scale)) == nullptr)
    {
        return false;
    }
    PrepareBenchGameTask();
    Pulpstrike::gameWork.saveData = save;
    Pulpstrike::LoadSplatTextures();
    Pulpstrike::LoadSlashTextures();
    Pulpstrike::LoadBombModels();
    Pulpstrike::LoadBombBlastTexture();
    Pulpstrike::ParticleManager& particles = Pulpstrike::ParticleManager::GetInstance();
    particles.Load("particles", "particles/particles_fast.xml");
    Pulpstrike::GameTaskEnter(0);
    return Vellum::UserInterfaceManager::GetInstance()->IsInitialised() && Pulpstrike::IsBombBlastTextureLoaded() &&
           particles.IsLoaded();
}

// EndBenchGameTask, then what EnterBenchPlayField loaded besides.
inline void LeaveBenchPlayField()
{
    EndBenchGameTask();
    Pulpstrike::ParticleManager::GetInstance().Unload();
    Pulpstrike::ReleaseBombResources();
    Pulpstrike::gameWork.saveData = nullptr;
}
