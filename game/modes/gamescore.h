// Score and coins of the game in play: every score gain passes through one replaceable filter and counts
// the player's statistics; the best score of the current mode lives in the save data.
#pragma once

#include "engine/types/delegates/delegate.h"
#include "engine/types/delegates/event.h"

namespace Pulpstrike
{
// Adds points for player (0 to MAX_PLAYERS - 1; another index is reported and still scores): fires the
// score-added event with (points, player), adds the filtered points to gameWork.score (floored at 0 unless
// the mode is 4 or 5; in mode 4 a gain is first multiplied by the player's score multiplier) and hands the
// new score to the classic controller. A gain with countStats, for player 0 or 1, is also counted,
// unfiltered, in the save data's lifetime "all" (kept in gameWork.totalPoints), in "upside_down_points" while
// gameWork.upsideDownScoring is set, and in "score_without_beans" while the statistic "bean" is 0.
void AddScore(int points, int player, bool countStats);
// Every point amount passes through filter from now on; an empty delegate restores the identity.
void SetScoreFilter(Vellum::Delegate1<int, int> filter);
// Fired at the start of every AddScore with (points, player).
Vellum::Event2<int, int>& GetScoreAddedEvent();

int GetScore();
void SetScore(int score);
// The statistic of the game in play (name hash): the per-game value, else the lifetime value, else 0 (0
// without save data).
int GetGameStat(unsigned int id);
// Adds amount to the per-game statistic name, created when missing; nothing without save data. notify hands
// the new value to the statistic's achievement check.
void AddGameStat(const char* name, int amount, bool notify);
// Adds amount to the lifetime statistic name (created when missing), or sets the per-game statistic name to
// value; nothing without save data. Neither notifies the achievement checks.
void AddLifetimeStat(const char* name, int amount);
void SetGameStat(const char* name, int value);
// amount may be negative (spending); only a gain adds to gameWork.coinsTotal.
void AddCoins(int amount);

// The save data's best score of gameWork.gameMode; 0 without save data or in a mode other than 0 or 1.
int GetHighScore();
// Stores score as the mode's best when it beats it; true when stored. False under GetHighScore's conditions.
bool SetHighScoreIfBetter(int score);
} // namespace Pulpstrike
