// The game task's bring-up, its UI bring-up and its exit.
#include "game/gametask/gametask.h"

#include "engine/debug/debugreport.h"
#include "engine/input/inputmanager.h"
#include "engine/sound/soundmanager.h"
#include "engine/texture/texturemanager.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/uimessagelistener.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengerun.h"
#include "game/challengemode/componentchallengescore.h"
#include "game/challengemode/componentchallengetotalscore.h"
#include "game/components/componentbackgroundcontrol.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentleaderboard.h"
#include "game/components/componentscore.h"
#include "game/controls/misscontrol.h"
#include "game/controls/timecontrol.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/core/steptrace.h"
#include "game/debug/developermenu.h"
#include "game/debug/observer.h"
#include "game/debug/wavedemo.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/gameentityfactory.h"
#include "game/entities/splatpool.h"
#include "game/entity/entity.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask_internal.h"
#include "game/gametask/gametaskservices.h"
#include "game/gametask/hudgallery.h"
#include "game/gametask/inputactions.h"
#include "game/hud/componenttextvalue.h"
#include "game/hud/hud.h"
#include "game/hud/tutorialcontrol.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodeinfo.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"
#include "game/screens/componentfruit.h"
#include "game/screens/mainscreen.h"
#include "game/screens/shopscreen.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/sound/vomanager.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"
#include "game/wavemanager/wavemanager_internal.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// The bring-up's sizes: the miss pop-up pool, the entity heap and the actor manager's own heap (bytes).
constexpr int kMissPopupCount = 12;
constexpr Vellum::u32 kEntityHeapSize = 0x20000;
constexpr Vellum::u32 kActorHeapSize = 0x2000;
// Entities of each play-field type made at bring-up for reuse.
constexpr int kPrecreatedEntities = 30;
// The time the game clock's reset counts down from, in seconds.
constexpr float kTimeControlStart = 90.9f;

void IgnoreGlobalMessage(const Vellum::UIMessage& message, Vellum::UIMessageResponse& response, bool& handled)
{
    (void)message;
    (void)response;
    (void)handled;
}

// An ultra-rare cut's pop-up: the next free entry of the miss pop-up pool.
void ShowUltraRarePopup(const Vector3& point)
{
    if (MissControl* popup = MissControl::GetFreeFromPool())
    {
        popup->ShowUltraRare(point);
    }
}

bool IsMusicOn()
{
    return gameWork.musicOn;
}

// The player's sound, music and voice-over settings reach the UI and the players; the music player asks for
// the music setting at each update, so that switching it off fades the music out.
void ApplyAudioOptions()
{
    Vellum::UserInterfaceManager::GetInstance()->SetSoundOff(!gameWork.soundOn);
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->SetEnabled(gameWork.soundOn);
    }
    if (gameWork.voManager != nullptr)
    {
        gameWork.voManager->SetEnabled(gameWork.voOn);
    }
    MusicPlayer::GetInstance().SetMusicOnQuery(Vellum::Delegate0<bool>(&IsMusicOn));
}

void BringUp()
{
    // 1. The display's integer setting has no counterpart here.
    TraceStep("displaySetting");
    // 2.-4. The HUD, the miss pop-ups and the game clock.
    TraceStep("hud");
    if (gameWork.hud == nullptr)
    {
        gameWork.hud = new HUD();
    }
    gameWork.hud->Clear();
    TraceStep("missPopups");
    MissControl::CreatePool(kMissPopupCount, gameWork.hud);
    TraceStep("timeControl");
    TimeControl* timeControl = new TimeControl();
    timeControl->Init();
    timeControl->SetStartTime(kTimeControlStart);
    gameWork.hud->AddControl(timeControl, false);
    gameWork.timeControl = timeControl;
    // 5.
    TraceStep("taskStarted");
    GameTaskState& state = TaskState();
    gameWork.paused = false;
    state.pauseToggleRequested = false;
    state.taskStarted = true;
    // 6. The developer menu.
    TraceStep("developerMenu");
    delete gameWork.developerMenu;
    gameWork.developerMenu = new DeveloperMenu();
    // 7. The sound manager's mixer and preload list.
    TraceStep("soundManager");
    Vellum::SoundManager::GetInstance()->Init(kSoundFolder, 0, 0);
    // 8. "ActorManager creation": the entity heap and the actor manager with the entity factory.
    TraceStep("actorManager");
    Entity::CreateHeap(kEntityHeapSize);
    ActorManager* actors = ActorManager::GetInstance();
    actors->Init(kEntityTypeCount, kActorHeapSize);
    actors->SetCreateDelegate(ActorManager::CreateDelegate(&CreateGameEntity));
    actors->SetTypeNameResolver(ActorManager::TypeNameResolver(&EntityTypeFromName));
    // 9. The tutorial control.
    TraceStep("tutorial");
    TutorialControl* tutorial = new TutorialControl();
    tutorial->Init();
    gameWork.tutorialControl = tutorial;
    // 10. The user interface.
    TraceStep("userInterface");
    InitUserInterface();
    // 11. "LoadMenus": the backdrop. A missing screen is reported by the UI manager.
    TraceStep("background");
    Vellum::UserInterfaceManager::GetInstance()->DisplayScreenAndEnable(kBackgroundScreen);
    // 12. The 30 fruit, bombs and bomb blasts parked for reuse: the actor manager's first update moves them
    // into its recycle store. A critical cut starts the task's flash (an ultra-rare one also a pop-up); a
    // bomb's cut goes to the game flow.
    TraceStep("precreate");
    SetCritHitStarter(&StartCritHit);
    SetUltraRarePopup(&ShowUltraRarePopup);
    SetBombHitHandlers(&OnBombHit, &OnChallengeBombHit);
    for (int i = 0; i < kPrecreatedEntities; ++i)
    {
        for (const int type : {kEntityTypeFruit, kEntityTypeBomb, kEntityTypeBombBlast})
        {
            if (Entity* entity = actors->CreateEntity(type))
            {
                entity->m_flags |= Entity::FLAG_ASLEEP | Entity::FLAG_DEAD;
            }
        }
    }
    // 13. The flash texture.
    TraceStep("flashTexture");
    state.flashTexture = Vellum::TextureManager::GetInstance().Load(kFlashTextureFile);
    // 14. The splat pool.
    TraceStep("splatPool");
    CreateSplatPool(kSplatPoolSize);
    // 15.-17. The main screen, kept through HUD::Clear, then it and the tutorial at the HUD's back.
    TraceStep("mainScreen");
    state.mainScreen = new MainScreen();
    state.mainScreen->Init();
    gameWork.mainScreen = state.mainScreen;
    state.mainScreen->SetPersistent(true);
    TraceStep("menus");
    gameWork.roundOver = true;
    gameWork.menuTransition = -1.0f;
    TraceStep("hudControls");
    gameWork.hud->AddControl(state.mainScreen, false);
    gameWork.hud->AddControl(tutorial, false);
    if (HudGallery::IsRequested())
    {
        // The gallery instead of the title.
        state.mainScreen->Hide();
        HudGallery* gallery = new HudGallery();
        gallery->Init();
        gameWork.hud->AddControl(gallery, false);
    }
    // 18. Spawn probabilities.
    TraceStep("probabilities");
    WaveManager::GetInstance().Init();
    if (IsWaveDemoRequested())
    {
        StartWaveDemo();
    }
    // 19.
    TraceStep("inputActions");
    SetupInputActions();
    // 20. The modes' data.
    TraceStep("modeData");
    SetChallengeWaveServices({[](int chapter) { WaveManager::GetInstance().SetChapter(chapter); },
                              [](Vellum::u32 wave, bool forced)
                              { return WaveManager::GetInstance().SetWaveByName(wave, forced); },
                              [] { return CountLiveEntities(kEntityTypeFruit, false); },
                              [] { return WaveManager::GetInstance().GetChapter(); },
                              [] { return WaveManager::GetInstance().GetWavesSinceReset(); },
                              [](int count) { WaveManager::GetInstance().SetWavesSinceReset(count); },
                              [] { return WaveManager::GetInstance().GetWaveCount(0); },
                              [](int count) { WaveManager::GetInstance().SetWaveCount(count); }});
    LoadStaticData();
    // Read on the first entry only: the tuning stays for the process.
    if (!OriginalModeInfo::IsLoaded())
    {
        OriginalModeInfo::Load();
    }
    // 21. A saved game waiting: the wave lists now.
    TraceStep("resumeWaves");
    if (gameWork.resumeGame)
    {
        WaveManager::GetInstance().RestoreFromSave();
        ResumeFromSaveData();
    }
    // 22.
    TraceStep("uiUpdate");
    Vellum::UserInterfaceManager::GetInstance()->Update(0.001f);
    // 23. The audio options.
    TraceStep("audioOptions");
    ApplyAudioOptions();
}
} // namespace

void ResumeFromSaveData()
{
    if (!gameWork.resumeGame || gameWork.saveData == nullptr)
    {
        return;
    }
    // A game saved in its game-over sequence goes on with it; any other goes on paused, its controller rebuilt
    // from the save.
    const SaveData& save = *gameWork.saveData;
    const bool gameOver = save.go_state >= 0 || save.go_bombHitTime > 0.0f;
    DEBUG_LOG("ResumeFromSaveData> a saved %s game goes on%s", gameWork.gameMode == 1 ? "challenge" : "classic",
              gameOver ? " in its game-over sequence" : "");
    if (gameOver)
    {
        RestoreGameState(save.go_state, save.go_time, save.go_transition, save.go_bombHitTime);
    }
    ResumeSavedGame(!gameOver);
}

GameTaskState& TaskState()
{
    static GameTaskState s_state;
    return s_state;
}

void GameTaskEnter(int unused)
{
    (void)unused;
    if (!TaskState().taskStarted)
    {
        BringUp();
    }
    // The display's boolean setting has no counterpart here.
    TraceStep("displayFlag");
}

void InitUserInterface()
{
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    if (ui->InitFromFile(kProjectFile, kProjectSku) != 0)
    {
        DEBUG_PANIC("UserInterfaceManager failed to init. Cannot proceed.");
        return;
    }
    // The game's component builders were registered through the game object's hook during the init; again here
    // for a task brought up without the game object (tests, benchmarks), before any screen is loaded: a type
    // first built without its builder would keep its base's template. In the game this changes nothing.
    RegisterGameComponentBuilders();
    ui->SetComponentTypeProperty("ComponentText", "fontName", "fontstruetype/bronic.ttf");
    ui->SetComponentTypeProperty("ComponentButton", "fontName", "fontstruetype/bronic.ttf");
    GameTaskState& state = TaskState();
    state.globalUiListener = std::make_unique<Vellum::UIMessageListener>(kGlobalListenerName, &IgnoreGlobalMessage);
    ui->AddMessageListener(state.globalUiListener.get());
}

void RegisterGameComponentBuilders()
{
    // Explicitly, in this order: a registrar left to static initialisation in the game library could be
    // dropped by the linker.
    Vellum::RegisterComponentBuilder<ComponentBackgroundControl>();
    Vellum::RegisterComponentBuilder<ComponentChallengeScore>();
    Vellum::RegisterComponentBuilder<ComponentChallengeTotalScore>();
    Vellum::RegisterComponentBuilder<ComponentFruit>();
    Vellum::RegisterComponentBuilder<ComponentLeaderboard>();
    Vellum::RegisterComponentBuilder<ComponentScore>();
    Vellum::RegisterComponentBuilder<ComponentTextValue>();
    Vellum::RegisterComponentBuilder<ComponentGameTimer>();
    ScreenCache::SetBackgroundReset(&ComponentBackgroundControl::ResetCachedControl);
}

void GameTaskNetworkHook(int value)
{
    (void)value;
}

void GameTaskExit()
{
    GameTaskState& state = TaskState();
    // 1. The HUD's controls keep their state, then the whole game state is saved (a failed write is logged
    // and leaves the file that was there); not while another save runs.
    TraceStep("save");
    if (!IsSaveInProgress())
    {
        if (gameWork.hud != nullptr)
        {
            gameWork.hud->Save();
        }
        SaveGame(true);
    }
    // 2.
    TraceStep("uiDestroy");
    // The mode's controller holds its in-game screen: it goes before the screens do.
    DeleteModeControl();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    if (state.globalUiListener)
    {
        ui->RemoveMessageListener(state.globalUiListener.get());
    }
    ui->Destroy();
    state.globalUiListener.reset();
    // 3.
    TraceStep("fuseSound");
    if (HeldFuseSound() != nullptr)
    {
        if (gameWork.gameSound != nullptr)
        {
            gameWork.gameSound->Release(state.fuseSound, "Bomb-Fuse");
        }
        state.fuseSound = nullptr;
    }
    // 4.
    TraceStep("slashSlots");
    state.pauseToggleRequested = false;
    for (SlashEntity*& slash : state.slashEntities)
    {
        slash = nullptr;
    }
    // 5.
    TraceStep("releaseData");
    WaveManager::GetInstance().Shutdown();
    UnloadStaticData();
    ShopScreen::ReleaseSharedTextures();
    state.flashTexture = nullptr;
    ParticleManager::GetInstance().Reset();
    Vellum::InputManager::GetInstance().RemoveActionMap(0);
    // 6. The HUD's own controls go with HUD::Clear (the clock and the tutorial among them).
    TraceStep("hud");
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->Clear();
    }
    gameWork.timeControl = nullptr;
    gameWork.tutorialControl = nullptr;
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->RemoveControl(state.mainScreen);
    }
    delete state.mainScreen;
    state.mainScreen = nullptr;
    gameWork.mainScreen = nullptr;
    delete gameWork.hud;
    gameWork.hud = nullptr;
    // A pop-up that never reached the HUD goes with it.
    delete state.pendingNotification;
    state.pendingNotification = nullptr;
    // 7.
    TraceStep("entities");
    MissControl::DestroyPool();
    ActorManager* actors = ActorManager::GetInstance();
    actors->DestroyAllEntities();
    actors->ClearListeners();
    actors->Shutdown();
    Entity::DestroyHeap();
    // The developer menu goes with the rest of the task (a next bring-up makes a new one).
    delete gameWork.developerMenu;
    gameWork.developerMenu = nullptr;
    // 8. The in-game background pair.
    TraceStep("taskFlags");
    ReleaseGameBackgrounds();
    gameWork.paused = false;
    state.taskStarted = false;
    // The observer's file ends with the game.
    Observer::Close();
}

TaskOperations GameTask()
{
    TaskOperations ops;
    ops.enter = &GameTaskEnter;
    ops.update = &GameTaskUpdate;
    ops.render = &GameTaskRender;
    ops.exit = &GameTaskExit;
    return ops;
}

bool IsGameTaskStarted()
{
    return TaskState().taskStarted;
}

void RequestPauseToggle()
{
    TaskState().pauseToggleRequested = true;
}

float GetTimeScale()
{
    return TaskState().timeScale;
}

void SetTimeScale(float scale)
{
    TaskState().timeScale = scale;
}

void SetTimeScaleRamp(float target, float duration)
{
    GameTaskState& state = TaskState();
    state.timeScale = 1.0f;
    state.timeScaleRampTarget = target;
    state.timeScaleRampRate = duration > 0.0f ? 1.0f / duration : 0.0f;
}

float GetTimeScaleRampTarget()
{
    return TaskState().timeScaleRampTarget;
}

float GetTimeScaleRampRate()
{
    return TaskState().timeScaleRampRate;
}

void UpdateMusicFade(float dt)
{
    GameTaskState& state = TaskState();
    const float quietest =
        gameWork.gameSound != nullptr ? 0.55f * gameWork.gameSound->GetEffectsLevel() : 0.0f;
    const float step = MusicPlayer::kFadePerSecond * dt;
    const float before = state.musicFadeLevel;
    state.musicFadeLevel =
        gameWork.musicOn ? std::max(before - step, -1.0f) : std::min(before + step, quietest);
    if (state.musicFadeLevel != before)
    {
        const float volume = std::fabs(state.musicFadeLevel) * MusicPlayer::kFullVolume;
        Vellum::SoundManager::GetInstance()->SetMusicVolume(volume);
    }
}

float GetMusicFadeLevel()
{
    return TaskState().musicFadeLevel;
}

float GetParticleFrameScale()
{
    return TaskState().particleFrameScale;
}

Colour GetCritHitColour()
{
    return TaskState().critHitColour;
}

const Vellum::SmartPtr<Vellum::Texture>& GetFlashTexture()
{
    return TaskState().flashTexture;
}
} // namespace Pulpstrike
