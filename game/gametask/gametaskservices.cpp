// The save of the game state, the network callbacks, the preferred network, the in-game backgrounds and the
// scattering of the menu fruit.
#include "game/gametask/gametaskservices.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/platform/dialogmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/achievementinfo.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask_internal.h"
#include "game/hud/hud.h"
#include "game/hud/notificationcontrol.h"
#include "game/items/itemmanager.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/highscoremanager.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"
#include "game/screens/mainscreen.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// The network notification of an achievement to announce.
constexpr int kNotifyAchievementPopup = 2;
// The social provider whose preference makes network 1.
constexpr Vellum::s32 kNetwork1Provider = 1;
// The classic mode's and the challenge mode's modeState values of a finished game.
constexpr Vellum::s32 kClassicEndedStates[] = {2, 4};
constexpr Vellum::s32 kChallengeEndedState = 4;

// Tested and set without a lock, so it stops a save started from inside another on the same
// thread, not one from a second thread.
bool s_saveInProgress = false;
// The two textures are replaced separately: LoadGameBackground loads both, SetBackgroundTexture
// changes this one alone. These file-scope references keep the textures alive until
// ReleaseGameBackgrounds drops them.
Vellum::SmartPtr<Vellum::Texture> s_backgroundTexture;
Vellum::SmartPtr<Vellum::Texture> s_backgroundTexture2;

// Clears the in-progress flag however the save leaves.
struct SaveInProgressScope
{
    // Built only after SaveGame has found the flag clear. A scope made in a refused nested call
    // would clear the outer save's flag when it left.
    SaveInProgressScope() { s_saveInProgress = true; }
    ~SaveInProgressScope() { s_saveInProgress = false; }
    SaveInProgressScope(const SaveInProgressScope&) = delete;
    SaveInProgressScope& operator=(const SaveInProgressScope&) = delete;
};

// Game mode 1 is tested against the challenge value and every other mode against the classic pair.
// A modeState of 2 therefore ends a classic game but not one in mode 1, while 4 ends both. The
// preset -1 matches neither.
bool HasModeEnded(const BaseModeControl& mode, Vellum::s32 modeState)
{
    if (mode.GetGameMode() == 1)
    {
        return modeState == kChallengeEndedState;
    }
    for (Vellum::s32 ended : kClassicEndedStates)
    {
        if (modeState == ended)
        {
            return true;
        }
    }
    return false;
}

// The resume fields of the game in play, without the mode's and the waves' own state.
void FillResumeFields(SaveData& copy)
{
    copy.hasDropped = gameWork.fruitMissed;
    copy.score = gameWork.score;
    copy.misses = GetMissCount();
    copy.mode = gameWork.gameMode;
    copy.critical_chance = gameWork.criticalChance;
    copy.consecutiveType = GetLastSlicedFruitType();
    copy.consecutiveCount = GetSameTypeStreak();
    // A bomb in play leaves its remaining sequence time to play out on resume; a challenge's bomb does not.
    copy.go_bombHitTime =
        gameWork.gameOverTime > 0.0f && !IsChallengeBombHit() ? gameWork.gameOverTime : 0.0f;
    // The copy starts out with whatever the live save data holds, so these fields are overwritten
    // one by one; otherwise old values would go into the file.
    copy.go_state = -1;
    copy.go_time = -1.0f;
    copy.go_body = -1;
    copy.go_head = -1;
    copy.go_fruit = -1;
    copy.go_fact = -1;
    copy.go_showHighScore = false;
    copy.go_setScore = false;
    copy.go_transition = 0.0f;
    // Without a camera the two shake fields keep the values copied from the live save data.
    if (gameWork.camera != nullptr)
    {
        copy.shake_time = gameWork.camera->GetShakeTime();
        copy.shake_max_time = gameWork.camera->GetShakeDuration();
    }
    // Defaults for a save without saveState or without a mode control. FillGameState overwrites
    // them, so it has to run after this function.
    copy.gameStateData.gameState = 0;
    copy.gameStateData.modeState = -1;
    copy.gameStateData.modeTime = 0.0f;
    copy.challengeData.hasData = false;
}

// With saveState: the mode's state and, for a game that can be resumed, the waves'.
void FillGameState(SaveData& copy)
{
    DEBUG_LOG_DETAIL("SAVING GAME STATE\n");
    // gameState takes three values here: 0 for nothing to resume, 1 for a game that can be
    // resumed, 2 for a finished one.
    copy.gameStateData.gameState = gameWork.resumeGame ? 1 : 0;
    if (const BaseModeControl* mode = GetModeControl())
    {
        // Must come before the test below, which reads the modeState held in the copy.
        mode->SaveState(copy);
        if (HasModeEnded(*mode, copy.gameStateData.modeState))
        {
            // Finished wins over resumable. With resumeGame set and a classic modeState of 2,
            // gameState goes from 1 to 2, so the branch below leaves the waves out and
            // hasGameState becomes false.
            copy.gameStateData.gameState = 2;
            // Reset a second time because SaveState has had the copy in its hands since
            // FillResumeFields set these.
            copy.go_state = -1;
            copy.go_time = -1.0f;
        }
    }
    if (copy.gameStateData.gameState == 1)
    {
        WaveManager::GetInstance().SaveWaveState(&copy);
        copy.hasGameState = gameWork.resumeGame;
    }
    else
    {
        copy.hasGameState = false;
    }
}

// The audio options that are off become per-game statistics of the written file.
void AddAudioOptions(SaveData& copy)
{
    static const Vellum::u32 s_soundOffId = Vellum::HashStringNoCase("soundOff");
    static const Vellum::u32 s_musicOffId = Vellum::HashStringNoCase("musicOff");
    static const Vellum::u32 s_voOffId = Vellum::HashStringNoCase("voOff");
    // Only an option that is off leaves an entry; one that is on adds nothing. The entries go into
    // the copy, so repeated saves do not pile them up in the live data.
    if (!gameWork.soundOn)
    {
        copy.AddStat("soundOff", s_soundOffId, 1, false, true);
    }
    if (!gameWork.musicOn)
    {
        copy.AddStat("musicOff", s_musicOffId, 1, false, true);
    }
    if (!gameWork.voOn)
    {
        copy.AddStat("voOff", s_voOffId, 1, false, true);
    }
}

// The hash is worked out on the first call and kept. Reading and adding the statistic both go
// through here, so they use the same key.
Vellum::u32 PreferredNetworkId()
{
    static const Vellum::u32 s_id = Vellum::HashStringNoCase("preferredNetwork");
    return s_id;
}

// Fits ChooseNetwork1 to the dialog's callback signature. The result is not needed, since each
// button has a callback of its own.
void OnChooseNetwork1(int result)
{
    (void)result;
    ChooseNetwork1();
}

void OnChooseNetwork2(int result)
{
    (void)result;
    ChooseNetwork2();
}

void IgnoreDialogButton(int result)
{
    (void)result;
}
} // namespace

bool IsSaveInProgress()
{
    return s_saveInProgress;
}

bool SaveGame(bool saveState)
{
    // Comes before the scope and before the item save, so a refused call has no effect beyond its
    // log line.
    if (s_saveInProgress)
    {
        DEBUG_LOG("SaveGame> a save is already running; this one is left out.");
        return false;
    }
    SaveInProgressScope scope;
    // Runs before the save data is checked, so the items are saved even when there is no save data
    // and the function returns false.
    ItemManager::GetInstance().Save();
    if (gameWork.saveData == nullptr)
    {
        DEBUG_WARNING("SaveGame> there is no save data to write.");
        return false;
    }
    // From here on only the copy is changed. The order matters: resume fields first, then the game
    // state over their defaults, then the restart's veto.
    SaveData copy(*gameWork.saveData);
    FillResumeFields(copy);
    if (saveState)
    {
        FillGameState(copy);
    }
    else
    {
        DEBUG_LOG("NOT SAVING GAME STATE");
        copy.hasGameState = false;
    }
    // A restart under way throws the game away, whatever was asked.
    if (gameWork.restartPending)
    {
        // Only hasGameState is withdrawn; gameStateData may still say 1 from FillGameState.
        copy.hasGameState = false;
    }
    AddAudioOptions(copy);
    if (!WriteSaveData(&copy))
    {
        DEBUG_WARNING("SaveGame> the save file could not be written; the previous one is kept.");
        return false;
    }
    return true;
}

void SaveOnSuspend()
{
    // SaveGame would refuse a nested call by itself, but the HUD controls would already have
    // stored their state by then, so the flag is tested here too. Without a HUD nothing is saved,
    // the items included.
    if (s_saveInProgress || gameWork.hud == nullptr)
    {
        return;
    }
    gameWork.hud->Save();
    SaveGame(true);
}

void OnAchievementPopup(void* achievement, int state)
{
    // The kind is checked before the cast below: the pointer arrives untyped and is taken for an
    // AchievementInfo for this kind alone.
    if (state != kNotifyAchievementPopup || achievement == nullptr)
    {
        return;
    }
    GameTaskState& task = TaskState();
    // A second pop-up before the next update: the first one goes to the HUD now rather than being lost.
    if (task.pendingNotification != nullptr)
    {
        if (gameWork.hud != nullptr)
        {
            gameWork.hud->AddControl(task.pendingNotification, false);
        }
        else
        {
            // With no HUD to take it, the waiting pop-up has no other owner here and is deleted.
            delete task.pendingNotification;
        }
        // Emptied before the next pop-up is built, so the slot does not keep pointing at a control
        // that was handed over or deleted.
        task.pendingNotification = nullptr;
    }
    NotificationControl* popup = new NotificationControl(static_cast<AchievementInfo*>(achievement), -1, nullptr);
    popup->Init();
    task.pendingNotification = popup;
}

HUDControl* GetPendingNotification()
{
    return TaskState().pendingNotification;
}

// Any provider type other than 1 gives 2, so the result does not show whether a preference exists.
int GetPreferredNetworkIndex()
{
    return Vellum::SocialNetworkManager::GetInstance().GetPreferredProviderType() == kNetwork1Provider ? 1 : 2;
}

void SetPreferredNetwork(int network, bool onlyIfUnset)
{
    const int previous = GetPreferredNetworkIndex();
    SaveData* save = gameWork.saveData;
    // Zero stands for no choice yet, which is why the networks count from 1. Missing save data
    // also gives 0, so the notice below then appears on each call and nothing is stored.
    const Vellum::s32 chosen = save != nullptr ? save->GetStat(PreferredNetworkId()) : 0;
    if (save != nullptr && !(onlyIfUnset && chosen != 0))
    {
        save->AddStat("preferredNetwork", PreferredNetworkId(), network, true, true);
    }
    // Uses the value read before AddStat; reading the statistic again here would find the new
    // choice and suppress the notice.
    if (chosen == 0)
    {
        const char* title = GetLocalisedString(network == 1 ? "ArcadeMode_38" : "ArcadeMode_39");
        const char* text = GetLocalisedString("ArcadeMode_40");
        Vellum::OneButtonDialogRequest request{title, text, GetLocalisedString("GEN_OK"),
                                               Vellum::DialogButtonCallback(&IgnoreDialogButton), false};
        Vellum::DialogManager& dialogs = Vellum::DialogManager::GetInstance();
        if (Vellum::Dialog* dialog = dialogs.ShowDialog1(request))
        {
            dialogs.AddDialog(dialog);
        }
        else
        {
            DEBUG_LOG("SetPreferredNetwork> %s: %s", title, text);
        }
    }
    // previous comes from the social manager, chosen from the statistic, so the two tests are
    // independent. With provider type 1 and no stored choice, picking network 1 shows the notice
    // but refreshes nothing.
    if (gameWork.mainScreen != nullptr && network != previous)
    {
        gameWork.mainScreen->RefreshNetwork();
        HighscoreManager::GetInstance().ReloadBoards();
    }
}

void ChooseNetwork1()
{
    SetPreferredNetwork(1, false);
}

void ChooseNetwork2()
{
    SetPreferredNetwork(2, false);
}

// Returns without a choice: the answer arrives later through the button callbacks, which lead to
// SetPreferredNetwork. The first button stands for network 2 and the second for network 1, so the
// labels and callbacks must be kept paired when either is changed.
void AskPreferredNetwork()
{
    const char* title = GetLocalisedString("ArcadeMode_41");
    const char* text = GetLocalisedString("ArcadeMode_42");
    Vellum::TwoButtonDialogRequest request{title,
                                           text,
                                           GetLocalisedString("ArcadeMode_43"),
                                           Vellum::DialogButtonCallback(&OnChooseNetwork2),
                                           GetLocalisedString("ArcadeMode_44"),
                                           Vellum::DialogButtonCallback(&OnChooseNetwork1),
                                           false};
    Vellum::DialogManager& dialogs = Vellum::DialogManager::GetInstance();
    if (Vellum::Dialog* dialog = dialogs.ShowDialog2(request))
    {
        dialogs.AddDialog(dialog);
    }
    else
    {
        // Nobody can answer: the text goes to the log and nothing waits for a choice.
        DEBUG_LOG("AskPreferredNetwork> %s: %s", title, text);
    }
}

bool LoadGameBackground(const char* name)
{
    const char* base = name != nullptr ? name : kDefaultGameBackground;
    // The suffix goes before the pair's "1": on a slow device the default name gives
    // "gb_game_sml.tex" and "gb_game_sml1.tex".
    const char* suffix = IsFastDevice() ? "" : "_sml";
    char full[kGameBackgroundNameSize];
    const int length = std::snprintf(full, sizeof(full), "%s%s", base, suffix);
    // snprintf returns the length the whole name would need, so a cut name shows as 72 or more. A
    // base of 67 characters with "_sml" makes 71 and fits; one of 68 is refused. A negative value
    // is a formatting error.
    if (length < 0 || length >= int(sizeof(full)))
    {
        DEBUG_WARNING("LoadGameBackground> the name \"%s%s\" is longer than %d bytes; the background is kept.",
                      base, suffix, kGameBackgroundNameSize - 1);
        return false;
    }
    // Eight bytes more are enough for the longer ending: 71 characters, "1.tex" and the terminator
    // take 77 of the 80.
    char file[kGameBackgroundNameSize + 8];
    std::snprintf(file, sizeof(file), "%s.tex", full);
    LoadLocalizedTexture(s_backgroundTexture, file);
    std::snprintf(file, sizeof(file), "%s1.tex", full);
    LoadLocalizedTexture(s_backgroundTexture2, file);
    // True means that the name fitted; the outcome of the two texture loads is not checked.
    return true;
}

// Returned by value, so the caller holds its own reference and keeps the texture through a later
// change. GetGameBackground2 returns a reference to the static itself, which follows each change.
Vellum::SmartPtr<Vellum::Texture> GetGameBackground()
{
    return s_backgroundTexture;
}

const Vellum::SmartPtr<Vellum::Texture>& GetGameBackground2()
{
    return s_backgroundTexture2;
}

void LoadEquippedBackground()
{
    LoadGameBackground(ItemManager::GetInstance().GetEquippedBackground());
}

void ApplyItemBackground(const char* name, bool onlyWhenUnset)
{
    // Only the first texture decides, so one stored by SetBackgroundTexture counts as loaded, and
    // after ReleaseGameBackgrounds the name is loaded again.
    if (!onlyWhenUnset || s_backgroundTexture == nullptr)
    {
        LoadGameBackground(name);
    }
}

// The second texture stays as it was. A null texture makes the background count as unset for
// ApplyItemBackground.
void SetBackgroundTexture(const Vellum::SmartPtr<Vellum::Texture>& texture)
{
    s_backgroundTexture = texture;
}

void ReleaseGameBackgrounds()
{
    s_backgroundTexture = nullptr;
    s_backgroundTexture2 = nullptr;
}

// Works in three passes that share one iterator, each restarted by GetFirst: fruit, then bombs
// that can be knocked, then all bombs.
void ScatterMenuFruit()
{
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* entity = actors->GetFirst(kEntityTypeFruit, it); entity != nullptr;
         entity = actors->GetNext(kEntityTypeFruit, it))
    {
        Fruit* fruit = static_cast<Fruit*>(entity);
        if ((entity->m_flags & Entity::FLAG_DEAD) != 0 || fruit->IsSliced())
        {
            continue;
        }
        // Marked as a piece but drawn whole through m_drawWhole below, so the fruit flies off
        // uncut.
        fruit->m_isPiece = true;
        const float r10 = random.GetRandomFloat(10.0f);
        const float r5 = random.GetRandomFloat(5.0f);
        // Away from the centre: the sideways speed takes the side the fruit is on.
        const float vx = std::copysign(std::fabs(r10 - 5.0f), fruit->m_position.x);
        fruit->m_velocity = Vector3(vx, r5, 0.0f);
        // Saved too: a menu button sees a changed velocity as a cut, and a scattered fruit was not cut.
        fruit->m_savedVelocity = fruit->m_velocity;
        fruit->m_pieceVelocity = fruit->m_velocity;
        fruit->m_drawWhole = true;
    }
    // Bombs not yet knocked off are knocked now, in any direction; then every bomb flies.
    for (Entity* entity = actors->GetFirst(kEntityTypeBomb, it); entity != nullptr;
         entity = actors->GetNext(kEntityTypeBomb, it))
    {
        Bomb* bomb = static_cast<Bomb*>(entity);
        if ((entity->m_flags & Entity::FLAG_DEAD) != 0 || !bomb->CanBeKnocked())
        {
            continue;
        }
        bomb->MakeUncuttable();
        const float r10 = random.GetRandomFloat(10.0f);
        const float r5 = random.GetRandomFloat(5.0f);
        // No copysign here: r10 at 2 gives -3 and at 8 gives 3, whichever side the bomb is on.
        bomb->m_velocity = Vector3(r10 - 5.0f, r5, 0.0f);
    }
    // A pass of its own without the tests above, so the bombs skipped there are set moving as
    // well.
    for (Entity* entity = actors->GetFirst(kEntityTypeBomb, it); entity != nullptr;
         entity = actors->GetNext(kEntityTypeBomb, it))
    {
        static_cast<Bomb*>(entity)->SetMoving(true);
    }
}
} // namespace Pulpstrike
