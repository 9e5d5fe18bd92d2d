// The achievement checks that gameplay calls, and the unlock they share.
#include "game/core/achievementinfo.h"
#include "game/core/gamework.h"
#include "game/save/achievementmanager.h"
#include "game/save/progresshooks.h"
#include "game/save/savedata.h"
#include "game/utils/gamemodemask.h"

namespace Pulpstrike
{
namespace
{
using TypeMap = std::map<Vellum::u32, AchievementInfo*>;

bool ModeMatches(const AchievementInfo& info)
{
    return (ModeMask(gameWork.gameMode) & info.modeMask) != 0;
}

// Offers the entry to the save record's queue; true when it took it (false when it is already queued or
// unlocked, or there is no save record).
bool QueueUnlock(const AchievementInfo& info)
{
    return gameWork.saveData != nullptr && gameWork.saveData->QueueUnlock(info.id, info.idHash);
}

// Every entry of the map that meets condition and that the queue takes leaves the map (what is still to be
// earned); true when one did.
template <typename Condition> bool UnlockWhere(TypeMap& map, Condition condition)
{
    bool unlocked = false;
    for (auto entry = map.begin(); entry != map.end();)
    {
        if (condition(*entry->second) && QueueUnlock(*entry->second))
        {
            entry = map.erase(entry);
            unlocked = true;
        }
        else
        {
            ++entry;
        }
    }
    return unlocked;
}

// The one entry of the map under key, when it meets condition and the queue takes it.
template <typename Condition> bool UnlockKey(TypeMap& map, Vellum::u32 key, Condition condition)
{
    const auto entry = map.find(key);
    if (entry == map.end() || !condition(*entry->second) || !QueueUnlock(*entry->second))
    {
        return false;
    }
    map.erase(entry);
    return true;
}
} // namespace

bool AchievementManager::CheckTotal(Vellum::s32 value)
{
    return UnlockWhere(m_types[kTotal], [value](const AchievementInfo& info) { return value >= info.total; });
}

bool AchievementManager::CheckScore(Vellum::s32 value)
{
    if (GetProgressHooks().scoreChanged != nullptr)
    {
        GetProgressHooks().scoreChanged();
    }
    return UnlockWhere(m_types[kScore], [value](const AchievementInfo& info)
                       { return value >= info.total && ModeMatches(info); });
}

bool AchievementManager::CheckScoreUnsullied(Vellum::s32 value)
{
    return UnlockWhere(m_types[kScoreUnsullied], [value](const AchievementInfo& info)
                       { return value >= info.total && ModeMatches(info); });
}

AchievementInfo* AchievementManager::CheckSpecific(Vellum::s32 value, Vellum::u32 statisticId)
{
    const auto entry = m_types[kSpecific].find(statisticId);
    if (entry == m_types[kSpecific].end())
    {
        return nullptr;
    }
    AchievementInfo* info = entry->second;
    if (value < info->total || !ModeMatches(*info))
    {
        return nullptr;
    }
    UnlockKey(m_types[kSpecific], statisticId, [](const AchievementInfo&) { return true; });
    return info;
}

bool AchievementManager::CheckConsecutive(Vellum::s32 count, Vellum::u32 fruitNameId)
{
    if (GetProgressHooks().consecutive != nullptr)
    {
        GetProgressHooks().consecutive(count, fruitNameId);
    }
    UnlockKey(m_types[kConsecutive], fruitNameId,
              [count](const AchievementInfo& info) { return count >= info.total && ModeMatches(info); });
    // Keyed by its total: only a run of exactly that length finds it.
    UnlockKey(m_types[kConsecutiveAny], Vellum::u32(count), ModeMatches);
    return false;
}

bool AchievementManager::CheckCombo(Vellum::s32 count, const int* fruitTypes, int fruitTypeCount)
{
    const auto hasFruitNamed = [&](Vellum::u32 wanted)
    {
        for (int i = 0; i < fruitTypeCount && fruitTypes != nullptr && m_fruitTypeName != nullptr; ++i)
        {
            const Vellum::u32 name = m_fruitTypeName(fruitTypes[i]);
            if (name != 0 && name == wanted)
            {
                return true;
            }
        }
        return false;
    };
    return UnlockWhere(m_types[kCombo],
                       [&](const AchievementInfo& info)
                       {
                           if (count < info.total || !ModeMatches(info))
                           {
                               return false;
                           }
                           if (info.sequence != nullptr && !hasFruitNamed(info.sequence->GetFirstName()))
                           {
                               return false;
                           }
                           // A game-over combo is the one that lands as the clock runs out.
                           return !info.isGameOver || (GetProgressHooks().isClockOut != nullptr &&
                                                       GetProgressHooks().isClockOut() && count > 2);
                       });
}

bool AchievementManager::CheckSpecificOrder(Vellum::u32 fruitNameId)
{
    return UnlockWhere(m_types[kSpecificOrder], [fruitNameId](const AchievementInfo& info)
                       { return info.sequence != nullptr && info.sequence->Advance(fruitNameId); });
}

bool AchievementManager::CheckBonus(Vellum::u32 bonusNameId)
{
    return UnlockKey(m_types[kBonusAchieved], bonusNameId, ModeMatches);
}

bool AchievementManager::CheckQuickShot(float time)
{
    return UnlockWhere(m_types[kQuickShot],
                       [time](const AchievementInfo& info) { return info.totalF >= time; });
}

bool AchievementManager::ReportValue(Vellum::s32 value, Vellum::u32 id)
{
    const auto found = m_all.find(id);
    if (found == m_all.end())
    {
        return false;
    }
    const AchievementInfo& info = *found->second;
    if (value < info.total || !ModeMatches(info) || !QueueUnlock(info))
    {
        return false;
    }
    // Earned: its kind's checks no longer look for it.
    if (info.type >= 0 && info.type < kTypeCount)
    {
        std::erase_if(m_types[info.type], [&info](const auto& entry) { return entry.second == &info; });
    }
    return true;
}
} // namespace Pulpstrike
