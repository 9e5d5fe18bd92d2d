// Score and coins.
#include "game/modes/gamescore.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"

namespace Pulpstrike
{
namespace
{
int IdentityScore(int points)
{
    return points;
}

// Never empty: it starts as the identity and SetScoreFilter swaps an empty delegate for it, so
// AddScore calls it unchecked.
Vellum::Delegate1<int, int> s_scoreFilter(&IdentityScore);
Vellum::Event2<int, int> s_scoreAdded;

// Counts a gain in the save data's statistics.
void CountScoreStatistics(int points)
{
    SaveData* save = gameWork.saveData;
    if (save == nullptr)
    {
        return;
    }
    static const Vellum::u32 s_allId = Vellum::HashStringNoCase("all");
    static const Vellum::u32 s_upsideDownId = Vellum::HashStringNoCase("upside_down_points");
    static const Vellum::u32 s_beanId = Vellum::HashStringNoCase("bean");
    static const Vellum::u32 s_withoutBeansId = Vellum::HashStringNoCase("score_without_beans");

    gameWork.totalPoints = save->AddStat("all", s_allId, points, true, false);
    // The lifetime total (what the total-fruit board posts) is what the TOTAL achievements wait for.
    AchievementManager::GetInstance().CheckTotal(gameWork.totalPoints);
    if (gameWork.upsideDownScoring)
    {
        save->AddStat("upside_down_points", s_upsideDownId, points, false, true);
    }
    // Grows only while the "bean" statistic is 0; after that it keeps what was scored before.
    if (save->GetStat(s_beanId) == 0)
    {
        save->AddStat("score_without_beans", s_withoutBeansId, points, false, true);
    }
}

// The best-score slot of the current mode, or null.
Vellum::s32* HighScoreSlot()
{
    const int mode = gameWork.gameMode;
    // Only modes 0 and 1 have a best score here; the range check also guards the array index.
    if (gameWork.saveData == nullptr || mode < 0 || mode > 1)
    {
        return nullptr;
    }
    return &gameWork.saveData->highScore[mode];
}
} // namespace

void AddScore(int points, int player, bool countStats)
{
    DEBUG_ASSERT(player >= 0 && player < MAX_PLAYERS);
    // Listeners get the raw points, before multiplier and filter, and GetScore still returns the
    // old score at this moment.
    s_scoreAdded(points, player);

    if (gameWork.gameMode == 4)
    {
        // Multiplies gains only: with a multiplier of 3, 10 points become 30 but -10 stays -10.
        const int multiplier = points > 0 ? GetPlayerScoreMultiplier(player) : 1;
        gameWork.score += s_scoreFilter(points * multiplier);
    }
    else
    {
        gameWork.score += s_scoreFilter(points);
        // A score of 5 losing 10 ends at 0. Modes 4 and 5 may go below zero.
        if (gameWork.score < 0 && gameWork.gameMode != 5)
        {
            gameWork.score = 0;
        }
    }

    if (points > 0 && countStats && player <= 1)
    {
        // Statistics count the points as passed in, not the multiplied or filtered amount.
        CountScoreStatistics(points);
    }
    if (BaseModeControl* mode = GetModeControl())
    {
        // Comes last so that the mode's copy is the score after clamping.
        mode->CopyScore(gameWork.score);
    }
}

void SetScoreFilter(Vellum::Delegate1<int, int> filter)
{
    s_scoreFilter = filter.IsEmpty() ? Vellum::Delegate1<int, int>(&IdentityScore) : filter;
}

Vellum::Event2<int, int>& GetScoreAddedEvent()
{
    return s_scoreAdded;
}

int GetScore()
{
    return gameWork.score;
}

void SetScore(int score)
{
    // Bypasses the filter, the event, the statistics and the mode's CopyScore.
    gameWork.score = score;
}

int GetGameStat(unsigned int id)
{
    return gameWork.saveData != nullptr ? gameWork.saveData->GetStat(id) : 0;
}

void AddGameStat(const char* name, int amount, bool notify)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), amount, false, notify);
    }
}

void AddLifetimeStat(const char* name, int amount)
{
    if (gameWork.saveData != nullptr)
    {
        // The true after the amount marks the lifetime count; AddGameStat passes false there.
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), amount, true, false);
    }
}

void SetGameStat(const char* name, int value)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->SetStat(name, value, false, false);
    }
}

void AddCoins(int amount)
{
    gameWork.coins += amount;
    if (amount > 0)
    {
        // Spending lowers coins but not this total: 100 gained and 30 spent leaves coins up 70 and
        // coinsTotal up 100.
        gameWork.coinsTotal += amount;
    }
}

int GetHighScore()
{
    const Vellum::s32* slot = HighScoreSlot();
    return slot != nullptr ? *slot : 0;
}

bool SetHighScoreIfBetter(int score)
{
    Vellum::s32* slot = HighScoreSlot();
    // Equalling the best is no improvement and returns false, as does a mode without a slot.
    if (slot == nullptr || *slot >= score)
    {
        return false;
    }
    *slot = score;
    return true;
}
} // namespace Pulpstrike
