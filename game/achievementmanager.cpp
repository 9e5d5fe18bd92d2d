// The achievement manager's checks, pop-up and network report without an achievement list.
#include "game/achievementmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/gamework.h"
#include "game/hud/notificationcontrol.h"
#include "game/save/savedata.h"

namespace Pulpstrike
{
// Offers one shared manager, built on the first call, that looks up queued pop-ups in the save
// data, passes unlocks on to the network services and names the leaderboards.
AchievementManager& AchievementManager::GetInstance()
{
    static AchievementManager s_manager;
    return s_manager;
}

AchievementInfo* AchievementManager::CheckSpecific(Vellum::s32 value, Vellum::u32 statisticId)
{
    (void)value;
    (void)statisticId;
    // With no list to search, the answer is null for any value and statistic, so callers must
    // accept null.
    return nullptr;
}

bool AchievementManager::ShowNotification(Vellum::u32 id, HUD* hud)
{
    if (gameWork.saveData == nullptr)
    {
        return false;
    }
    const auto entry = gameWork.saveData->que.find(id);
    // The id must be queued in the save data. Otherwise nothing is shown and the caller gets
    // false.
    if (entry == gameWork.saveData->que.end())
    {
        return false;
    }
    const char* name = entry->second.name;
    // A name starting with a digit gives kind 1, any other gives 2: "50 Combos" is 1, "Combo" is
    // 2, and an empty name is also 2.
    const int kind = name[0] >= '0' && name[0] <= '9' ? 1 : 2;
    NotificationControl notification(name, 0, kind, kind, name);
    notification.Show(hud);
    return true;
}

void AchievementManager::UnlockAchievementInNetwork(const char* id)
{
    DEBUG_LOG("AchievementManager::UnlockAchievementInNetwork(const char * id = \"%s\")", id != nullptr ? id : "");
    Vellum::NetworkManager::GetInstance().UnlockAchievement(id);
    Vellum::SocialNetworkManager::GetInstance().GetAchievement("").Unlock();
}

const char* AchievementManager::GetLeaderboardName(int mode, int network)
{
    static const char* const s_names[2][2] = {{"CLASSIC_SCORES", "NEW_MODE_SCORES"}, {"0", "0"}};
    // A negative network counts as network 0, so only the upper bound needs testing below.
    const int row = network < 0 ? 0 : network;
    if (mode < 0 || mode > 1 || row > 1)
    {
        return nullptr;
    }
    // The network picks the row and the mode the column: mode 1 on network -1 gives
    // "NEW_MODE_SCORES".
    return s_names[row][mode];
}

const char* AchievementManager::GetTotalFruitLeaderboardName(int network)
{
    return network <= 0 ? "TOTAL_FRUIT_KILLED" : nullptr;
}
} // namespace Pulpstrike
