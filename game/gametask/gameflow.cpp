// The game flow's pause, game over and bomb cuts.
#include "game/gametask/gameflow.h"

#include "engine/debug/debugreport.h"
#include "engine/platform/platformutilities.h"
#include "engine/types/stringhash.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/debug/developermenu.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/gametask/gameflow_internal.h"
#include "game/gametask/gametask_internal.h"
#include "game/hud/hud.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/screens/mainscreen.h"
#include "game/screens/pausescreen.h"
#include "game/screens/resultsscreen.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/utils/gamemodemask.h"
#include "game/wavemanager/wavemanager.h"

#include <cstdio>

namespace Pulpstrike
{
namespace
{
// The camera's shake at a classic bomb cut: seconds, scale and amplitude.
constexpr float kBombShakeTime = 1.6f;
constexpr float kBombShakeScale = 2.0f;
constexpr float kBombShakeAmplitude = 9.0f;
// Games ended from 2:00 to 4:59 local time count as played at the graveyard hour.
constexpr int kGraveyardFirstHour = 2;
// The end hour is exclusive: 4:59 has hour 4 and counts, 5:00 has hour 5 and does not.
constexpr int kGraveyardEndHour = 5;

// Tells which kind of bomb cut began last: OnChallengeBombHit sets it and OnBombHit clears it.
bool s_challengeBombHit = false;

void PlayFlowEffect(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlayEffect(name, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
    }
}

// The HUD owns the control once added; without a HUD it is dropped.
void AddToHud(HUDControl* control)
{
    // The control may be deleted in this call, so callers finish with their pointer, including
    // Init, before they hand it over.
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(control, false);
    }
    else
    {
        delete control;
    }
}

int LocalHour()
{
    return Vellum::GetDateTime(true).hours;
}

} // namespace

void ShowPauseScreen()
{
    PauseScreen* screen = new PauseScreen();
    screen->Init();
    AddToHud(screen);
}

void ClearResultsFields()
{
    if (SaveData* save = gameWork.saveData)
    {
        save->go_body = -1;
        save->go_head = -1;
        save->go_fruit = -1;
        save->go_fact = -1;
    }
}

// Keeps a count of consecutive days played for each mode, in the stat named after the mode with
// "_days" added. The day of the mode's last counted game is in dolg.
void CountGameEnd(SaveData& save, int hour, int day)
{
    if (hour >= kGraveyardFirstHour && hour < kGraveyardEndHour)
    {
        static const Vellum::u32 s_graveyardId = Vellum::HashStringNoCase("games_at_grave_yard_time");
        save.AddStat("games_at_grave_yard_time", s_graveyardId, 1, true, true);
    }
    const int mode = gameWork.gameMode;
    // The mode indexes dolg below, so one outside the save's range stops here. The graveyard stat
    // has been counted by then, as it does not depend on the mode.
    if (mode < 0 || mode >= kSaveModeCount)
    {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "%s_days", ModeName(mode));
    // The name changes with the mode, so the id is worked out on each call and not kept in a
    // static as the fixed names' ids are.
    const Vellum::u32 id = Vellum::HashStringNoCase(name);
    const int last = save.dolg[mode];
    // With a last day of 100 and a count of 4, a game on day 101 makes it 5, a second game on day
    // 100 leaves 4, and one on day 103 starts again at 1. A count of 0 takes the adding branch
    // whatever the day, so it becomes 1.
    if (day != last + 1 && save.GetStat(id) != 0)
    {
        if (day != last)
        {
            save.SetStat(name, 1, true, true);
        }
    }
    else
    {
        save.AddStat(name, id, 1, true, true);
    }
    // Stored last, because the branches above compare against the previous day.
    save.dolg[mode] = day;
}

// A new call replaces the time left and does not add to it, so a shorter block can cut a longer
// one short. OnPauseButton honours the lock; PauseGame does not look at it.
void BlockPauseFor(float seconds)
{
    GameTaskState& state = TaskState();
    state.pauseLock = true;
    state.pauseLockTime = seconds;
}

void PauseGame()
{
    // Besides keeping the pause out of a bomb cut or a finished round, this stops a second call
    // from adding another pause screen.
    if (gameWork.gameOverTime > 0.0f || gameWork.paused || gameWork.roundOver)
    {
        return;
    }
    gameWork.paused = true;
    // A toggle requested before this pause is dropped so that it does not act on the new one.
    TaskState().pauseToggleRequested = false;
    ShowPauseScreen();
    if (BaseModeControl* mode = GetModeControl())
    {
        mode->OnPaused();
    }
    // Every bean in play when the game is paused counts once.
    const int bean = FruitTypeFromName(Vellum::HashStringNoCase("bean"), false);
    // A negative type means the name matched no fruit, so there is nothing to count.
    if (bean < 0 || gameWork.saveData == nullptr)
    {
        return;
    }
    static const Vellum::u32 s_pauseWithBeanId = Vellum::HashStringNoCase("pause_with_bean");
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
    {
        const Fruit* fruit = static_cast<const Fruit*>(e);
        // Fruit marked dead can still be in the actor list, so the flag has to be tested as well
        // as the type.
        if ((fruit->m_flags & Entity::FLAG_DEAD) == 0 && fruit->m_fruitType == bean)
        {
            gameWork.saveData->AddStat("pause_with_bean", s_pauseWithBeanId, 1, false, true);
        }
    }
}

// The mode is told of the resume within this call, right after the toggle is requested. Unpause,
// by contrast, clears the flag directly and tells the mode nothing.
void RequestResume()
{
    DEBUG_LOG("RequestResume> the game resumes");
    RequestPauseToggle();
    if (BaseModeControl* mode = GetModeControl())
    {
        mode->OnResumed();
    }
}

void OnPauseButton(Vellum::Component* button, bool& handled)
{
    (void)button;
    if (TaskState().pauseLock)
    {
        // During the lock the press is reported as handled although nothing happens, so it is used
        // up here.
        handled = true;
        return;
    }
    const bool menuOpen = IsDeveloperMenuOpen();
    // These are PauseGame's own conditions plus the closed developer menu. The press therefore
    // counts as handled exactly when the call below will pause.
    handled = !menuOpen && gameWork.gameOverTime <= 0.0f && !gameWork.paused && !gameWork.roundOver;
    if (handled)
    {
        PauseGame();
    }
}

void Unpause()
{
    gameWork.paused = false;
}

bool IsGameOverFlashDone()
{
    // gameOverTime runs down during a cut, so the flash is over once the time has dropped below
    // the mark.
    return gameWork.gameOverTime < kGameOverFlashDoneTime;
}

void GameOver(int reason)
{
    if (gameWork.roundOver)
    {
        return;
    }
    // Set before the other steps, so a repeated call returns above and adds no second results
    // screen. It also makes PauseGame and OnBombHit return early.
    gameWork.roundOver = true;
    WaveManager::GetInstance().StopSpawning();
    ResultsScreen* screen = new ResultsScreen();
    screen->Init();
    AddToHud(screen);
    MusicPlayer::GetInstance().SetTrack("Music-menu");
    ClearResultsFields();
    // Other reasons end the round just the same but leave the day counts and the graveyard stat
    // alone.
    if (reason == -1 && gameWork.saveData != nullptr)
    {
        CountGameEnd(*gameWork.saveData, LocalHour(), GetDayNumber());
    }
}

void OnBombHit(const Vector3& point)
{
    // Once the round is over, a further bomb neither counts in the stat nor restarts the cut.
    if (gameWork.roundOver)
    {
        return;
    }
    static const Vellum::u32 s_bombId = Vellum::HashStringNoCase("bomb");
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat("bomb", s_bombId, 1, true, true);
    }
    // While this time is above zero, PauseGame refuses to pause and UpdateGame skips the save
    // data's update.
    gameWork.gameOverTime = kClassicBombTime;
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->Shake(point, kBombShakeTime, kBombShakeScale, kBombShakeAmplitude);
    }
    TaskState().bombPoint = point;
    s_challengeBombHit = false;
    DEBUG_LOG("OnBombHit> Bomb-explode at (%.1f, %.1f)", double(point.x), double(point.y));
    PlayFlowEffect("Bomb-explode");
}

// Starts the cut without the bomb stat and the camera shake of OnBombHit, and does not test for a
// finished round. In the main screen's menu state it does nothing.
void OnChallengeBombHit(const Vector3& point)
{
    if (gameWork.mainScreen != nullptr && gameWork.mainScreen->GetState() == MainScreen::kStateMenu)
    {
        return;
    }
    DEBUG_LOG("OnChallengeBombHit> menu-bomb at (%.1f, %.1f)", double(point.x), double(point.y));
    PlayFlowEffect("menu-bomb");
    gameWork.gameOverTime = kChallengeBombTime;
    TaskState().bombPoint = point;
    s_challengeBombHit = true;
}

bool IsChallengeBombHit()
{
    return s_challengeBombHit;
}

void SetChallengeBombHit(bool hit)
{
    s_challengeBombHit = hit;
}

void GameOverStep(float previousTime)
{
    // Compares the time before and after the step, so the playfield is cleared once, as the mark
    // is crossed. If the mark were 1.0, a step from 1.05 to 0.96 would clear it and the next, from
    // 0.96 to 0.87, would not.
    if (previousTime > kGameOverClearTime && gameWork.gameOverTime <= kGameOverClearTime)
    {
        ClearPlayfield(false, false);
    }
    // Unlike the clearing above, this repeats on each step inside the window, so blasts that
    // appear during it are caught too. It stops when the time reaches zero.
    if (gameWork.gameOverTime > 0.0f && gameWork.gameOverTime < kGameOverStepTime)
    {
        KillBombBlasts();
    }
}

void KillBombBlasts()
{
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeBombBlast, it); e != nullptr;
         e = actors->GetNext(kEntityTypeBombBlast, it))
    {
        // The blasts are flagged and not deleted here, so the iterator can go on to the next
        // entity.
        e->m_flags |= Entity::FLAG_DEAD | Entity::FLAG_ASLEEP;
    }
}
} // namespace Pulpstrike
