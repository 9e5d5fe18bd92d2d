// The save record's statistics, day streaks and unlock queue.
#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/save/achievementmanager.h"
#include "game/save/progresshooks.h"
#include "game/save/savedata.h"
#include "game/save/savepublishing.h"
#include "game/save/savexml.h"
#include "game/utils/gamemodemask.h"

#include <string>

namespace Pulpstrike
{
namespace
{
// The "%s_days" statistic of a mode.
std::string DaysStatName(int mode)
{
    // The mode's name is part of the key, so each mode's streak is a statistic of its own, and
    // every place that reads or removes it must build the name here.
    return std::string(ModeName(mode)) + "_days";
}
} // namespace

Vellum::s32 SaveData::AddStat(const char* name, Vellum::u32 id, Vellum::s32 amount, bool lifetime, bool notify)
{
    if (lifetime)
    {
        DEBUG_ASSERT(name && *name);
    }
    // The reference picks the map once, and everything below works the same on either one.
    StatMap& stats = lifetime ? lifetimeStats : gameStats;
    auto entry = stats.find(id);
    const bool created = entry == stats.end();
    if (created)
    {
        // This runs before anything is inserted, so a refused name leaves no empty entry behind.
        // An existing entry skips the check, because its name is stored only at creation.
        if (!FitsNameField(name, sizeof(SliceTotal::name), "statistic name"))
        {
            return 0;
        }
        entry = stats.try_emplace(id).first;
    }
    SliceTotal& total = entry->second;
    if (created)
    {
        CopyBoundedName(total.name, sizeof(total.name), name, "statistic name");
        total.nameId = id;
        total.value = amount;
    }
    else
    {
        // Wraps like the 32-bit counter it is rather than overflowing.
        total.value = Vellum::s32(Vellum::u32(total.value) + Vellum::u32(amount));
    }
    // Taken before the calls below, so the result is that of this addition whatever they do to the
    // maps.
    const Vellum::s32 value = total.value;
    if (notify)
    {
        AchievementManager::GetInstance().CheckSpecific(value, id);
    }
    // Called for both maps and whatever notify says. ReadSaveText nulls this hook while it fills a
    // separate record.
    if (GetProgressHooks().statsChanged != nullptr)
    {
        GetProgressHooks().statsChanged();
    }
    return value;
}

Vellum::s32 SaveData::SetStat(const char* name, Vellum::s32 value, bool lifetime, bool notify)
{
    const Vellum::u32 id = Vellum::HashStringNoCase(name);
    const Vellum::s32 previous = GetStat(id);
    // The subtraction wraps and AddStat's wrapping addition undoes it. From -1 to 2147483647 the
    // difference wraps to -2147483648, and adding that to -1 gives 2147483647 again. An id in
    // neither map reads as 0, so it is created with value itself.
    AddStat(name, id, Vellum::s32(Vellum::u32(value) - Vellum::u32(previous)), lifetime, notify);
    return previous;
}

Vellum::s32 SaveData::GetStat(Vellum::u32 id) const
{
    if (const auto found = gameStats.find(id); found != gameStats.end())
    {
        return found->second.value;
    }
    if (const auto found = lifetimeStats.find(id); found != lifetimeStats.end())
    {
        return found->second.value;
    }
    return 0;
}

Vellum::s32 SaveData::GetStat(const char* name) const
{
    return GetStat(Vellum::HashStringNoCase(name));
}

bool SaveData::HasStat(Vellum::u32 id) const
{
    return gameStats.count(id) != 0 || lifetimeStats.count(id) != 0;
}

bool SaveData::HasStat(const char* name) const
{
    return HasStat(Vellum::HashStringNoCase(name));
}

void SaveData::RemoveStat(Vellum::u32 id)
{
    gameStats.erase(id);
    lifetimeStats.erase(id);
}

void SaveData::ResetGameStats()
{
    gameStats.clear();
    if (SavePublishing::HasAnyTimerCompleted())
    {
        static const Vellum::u32 s_allId = Vellum::HashStringNoCase("all");
        // The per-game map is already empty here, so GetStat falls through to the lifetime "all".
        // Posting before the clear could send a per-game count instead.
        SavePublishing::PostScore(AchievementManager::GetTotalFruitLeaderboardName(-1), GetStat(s_allId));
    }
}

void SaveData::CheckDayStreaks()
{
    CheckDayStreaks(GetDayNumber());
}

void SaveData::CheckDayStreaks(int today)
{
    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        // Widened: a damaged save's last day may be the largest int, and one past it must not overflow.
        if (today != dolg[mode] && Vellum::s64(today) != Vellum::s64(dolg[mode]) + 1)
        {
            // With a last day of 100, today 100 or 101 keeps the streak, while 102 or 99 removes
            // it. Removing a statistic that is not there does nothing.
            RemoveStat(Vellum::HashStringNoCase(DaysStatName(mode).c_str()));
        }
    }
}

bool SaveData::IsStreakDay(int mode) const
{
    return IsStreakDay(mode, GetDayNumber());
}

bool SaveData::IsStreakDay(int mode, int today) const
{
    DEBUG_ASSERT_MSG(mode >= 0 && mode < kSaveModeCount, "That aint no proper game mode");
    // Tested again so that dolg is not indexed outside its two entries if execution goes on past
    // the assertion.
    if (mode < 0 || mode >= kSaveModeCount)
    {
        return false;
    }
    return today == dolg[mode] && GetStat(DaysStatName(mode).c_str()) > 0;
}

int SaveData::GetUnlockStatus(Vellum::u32 id) const
{
    if (que.count(id) != 0)
    {
        return 2;
    }
    return unlocked.count(id) != 0 ? 1 : 0;
}

bool SaveData::QueueUnlock(const char* name, Vellum::u32 id)
{
    // Past this test the id is in neither map, so the assignment to que below adds an entry and
    // replaces none.
    if (GetUnlockStatus(id) != 0)
    {
        return false;
    }
    if (!FitsNameField(name, sizeof(AchievementItem::name), "unlock name"))
    {
        return false;
    }
    AchievementItem item;
    CopyBoundedName(item.name, sizeof(item.name), name, "unlock name");
    // Update counts down the entry with the smallest time, ties going to the lower id. The extra
    // 0.1 keeps a newcomer behind one still at 2.9, whatever their ids. Both values start above
    // the 2.89 announcing threshold; an entry starting below it would never be announced.
    item.time = que.empty() ? 2.9f : 2.9f + 0.1f;
    que[id] = item;
    return true;
}
} // namespace Pulpstrike
