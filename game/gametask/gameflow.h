// The game flow: the moves between the menus, play, pause, the game-over sequence after a cut bomb, the
// results and a restart. The situations are not states of their own but values of gameWork's roundOver,
// paused, gameOverTime and restartPending that the game task reads every frame:
//
//   situation                 roundOver  paused  gameOverTime      restartPending
//   menus (after bring-up)    true       false   0                 false
//   game starting (StartGame) true       false   0                 false
//   play                      false      false   0                 false
//   paused                    false      true    0                 false
//   game-over sequence        false      false   > 0               false
//   results (after GameOver)  true       false   0 or running out  false
//   restart counting down     true       false   0                 true
//
// The mode controllers, the screens, the waves and the bombs call these; each refuses silently when its
// situation does not hold (pausing outside play, a second game over, a bomb cut after the end). Times are
// seconds. Main thread only.
#pragma once

#include "engine/containers/vector3.h"

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
class SaveData;

// The game-over timer after a bomb cut in classic play and in challenge mode; the sequence's steps run from
// kGameOverStepTime down, the play field is cleared at kGameOverClearTime, and the main screen's flash is done
// below kGameOverFlashDoneTime.
inline constexpr float kClassicBombTime = 3.2f;
inline constexpr float kChallengeBombTime = 2.0f;
inline constexpr float kGameOverStepTime = 1.55f;
inline constexpr float kGameOverClearTime = 1.5f;
inline constexpr float kGameOverFlashDoneTime = 1.0f;
// The restart's pull-in, from RequestRestart to StartNewGame.
inline constexpr float kRestartCountdown = 0.1f;

// ---- pause ----
// Ignores the pause button and the cancel request for seconds (the game task counts it down).
void BlockPauseFor(float seconds);
// Play to paused: the pause screen at the HUD's back, the mode told, the "pause_with_bean" statistic. Nothing
// during the game-over sequence, while paused or while no game is in play.
void PauseGame();
// Asks for the pause to end: the game task's render toggles it after its passes; the mode is told now.
void RequestResume();
// The click callback of the in-game screen's pause button: swallowed (handled) while the pause lock runs;
// otherwise pauses and reports handled when a game is in play, not paused, not ending and the developer menu
// is closed; else handled stays false.
void OnPauseButton(Vellum::Component* button, bool& handled);
// Clears paused at once.
void Unpause();

// ---- game over ----
// The main screen's question: whether the bomb flash has faded far enough (gameOverTime below 1 s).
bool IsGameOverFlashDone();
// Ends the game once: the waves stop throwing, the results screen joins the HUD with the menu music, the
// results fields are cleared; reason -1 (an ordinary end) also counts the late-night and the day-streak
// statistics. A second call while roundOver is set does nothing, whatever its reason.
void GameOver(int reason);
// GameOver's count of a normal end at the local hour (0-23) of GetDayNumber's day: "games_at_grave_yard_time"
// from 2:00 to 4:59, and the mode's "%s_days" streak (one more on the day after the last one played, kept on
// the same day, back to 1 after a gap), with the day stored as the mode's last.
void CountGameEnd(SaveData& save, int hour, int day);
// A bomb was cut in classic play at point: the game-over sequence of 3.2 s with the camera's shake, the
// "bomb" statistic and "Bomb-explode". Nothing while roundOver is set.
void OnBombHit(const Vector3& point);
// A bomb was cut in challenge mode: "menu-bomb" and a 2.0 s sequence without slow motion. Nothing while the
// main screen shows its menu.
void OnChallengeBombHit(const Vector3& point);
// Whether the running sequence was started by a bomb cut in challenge mode.
bool IsChallengeBombHit();
void SetChallengeBombHit(bool hit);
// The sequence's step for the game task, with gameOverTime before this frame's decrease: the field cleared
// when the timer crossed 1.5 s, the bomb blasts removed while it runs below 1.55 s.
void GameOverStep(float previousTime);
// Marks every bomb blast dead and asleep.
void KillBombBlasts();

// ---- the play field ----
// Empties the play field downwards: the blades' strokes reset, bombs and launched fruit moved below the
// screen, balloons popped, whole fruit cut outward from the bomb point (only dropped when dropFruit is set or
// a restart is pending). Menu fruit stay. force also covers what is still waiting to launch (this build is
// always the authority, so everything is covered).
void ClearPlayfield(bool dropFruit, bool force);
// ClearPlayfield for what lies beyond 0.55 of the screen's width or height from its centre only.
void ClearOffscreenPlayfield();
// The blades reset, every live bomb and every fruit but the menu's killed (not as dropped).
void KillPlayfield();

// ---- new game, restart and quit ----
// The restart's end (the game task calls it when the countdown has run out): score and results cleared, the
// field cleared, the waves reset, play again.
void StartNewGame();
// The pause screen's restart: the super fruit reset, the 0.1 s pull-in armed, the splats shortened, the fuse
// silenced.
void RequestRestart();
// The pull-in's frame: every bomb and fruit shrinks towards nothing as restartCountdown runs out, and stops.
void RestartPullIn();
// Back to the menus from the pause and results screens: the mode controller deleted, the main screen shown
// again (its idle animation with startIdle), the score and the game's flags cleared.
void QuitToMenu(bool startIdle);
// Quitting without the menus: the fuse silenced, the waves stopped, the field dropped, the splats cleared.
void QuitGame();
// Starts a game of gameWork.gameMode from the menus with the current mode controller: the waves reset and
// armed to begin play, the mode's in-game screen animated in with its pause button bound.
void StartGame();
// Resumes a saved game paused (rebuildMode: a new mode controller restored from the save data). Nothing while
// paused or when no saved game waits.
void ResumeSavedGame(bool rebuildMode);
// Restores a saved game's game-over state: the saved timer and transition, and a game over with the saved
// reason when the game had ended (reason >= 0 and reasonTime > -1).
void RestoreGameState(int reason, float reasonTime, float transition, float gameOverTime);
} // namespace Pulpstrike
