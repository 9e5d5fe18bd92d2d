// The achievement manager's lifetime, look-ups, pop-up, network report and leaderboard names.
#include "game/save/achievementmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/achievementinfo.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/notificationcontrol.h"
#include "game/save/progresshooks.h"

namespace Pulpstrike
{
namespace
{
// Keeps the loaded achievements and answers look-ups, shows unlock pop-ups, reports unlocks to the
// networks and names leaderboards. m_all owns the entries; the type maps point into it and m_order
// lists its keys, so they must be emptied together, as Release does. An id's first character
// decides whether an entry is treated as an achievement or as a shop item, which sets both the
// kind and the name of its pop-up.
bool IsAchievementId(const char* id)
{
    return id[0] >= '0' && id[0] <= '9';
}
} // namespace

AchievementManager& AchievementManager::GetInstance()
{
    static AchievementManager s_manager;
    return s_manager;
}

AchievementManager::~AchievementManager()
{
    Release();
}

void AchievementManager::Release()
{
    // The type maps hold plain pointers to entries owned by m_all, so they are emptied before the
    // entries are destroyed.
    for (TypeMap& map : m_types)
    {
        map.clear();
    }
    m_all.clear();
    m_order.clear();
    m_socialIds.clear();
    m_dialogTexture = nullptr;
    m_pointsTexture = nullptr;
    NotificationControl::SetClassTextures(nullptr, nullptr);
    // The texts were prepared with the addresses of entries that are now gone, so they must not
    // outlive them.
    NotificationControl::ClearPreparedTexts();
}

void AchievementManager::PrepareNotificationTexts()
{
    for (const Vellum::u32 id : m_order)
    {
        // Each id in m_order needs an entry in m_all, because at() throws when the key is missing.
        const AchievementInfo& info = *m_all.at(id);
        const int kind =
            IsAchievementId(info.id) ? NotificationControl::kKindAchievement : NotificationControl::kKindItem;
        NotificationControl::PrepareText(&info, Vellum::s32(info.score), kind, NotificationName(info));
    }
}

bool AchievementManager::Contains(Vellum::u32 id) const
{
    return m_all.count(id) != 0;
}

const AchievementInfo* AchievementManager::Find(Vellum::u32 id) const
{
    const auto found = m_all.find(id);
    // The pointer is borrowed from m_all and is dead after Release.
    return found != m_all.end() ? found->second.get() : nullptr;
}

const AchievementInfo* AchievementManager::FindInType(int type, Vellum::u32 key) const
{
    // The type indexes an array, so kTypeCount itself is already out of range.
    if (type < 0 || type >= kTypeCount)
    {
        return nullptr;
    }
    const auto found = m_types[type].find(key);
    return found != m_types[type].end() ? found->second : nullptr;
}

const char* AchievementManager::GetSocialId(Vellum::u32 id) const
{
    const auto found = m_socialIds.find(id);
    // The text belongs to the map and lasts as long as its entry. An unknown id gives an empty
    // string, so callers need no null test.
    return found != m_socialIds.end() ? found->second.c_str() : "";
}

const char* AchievementManager::NotificationName(const AchievementInfo& info) const
{
    const auto itemTitle = GetProgressHooks().itemTitle;
    // The title is looked up only for item ids, and only when the hook is set. A missing hook or a
    // null title falls back to the raw id.
    const char* title = !IsAchievementId(info.id) && itemTitle != nullptr ? itemTitle(info.idHash) : nullptr;
    return title != nullptr ? title : info.id;
}

bool AchievementManager::ShowNotification(Vellum::u32 id, HUD* hud)
{
    const auto found = m_all.find(id);
    if (found == m_all.end())
    {
        return false;
    }
    const AchievementInfo& info = *found->second;
    const int kind =
        IsAchievementId(info.id) ? NotificationControl::kKindAchievement : NotificationControl::kKindItem;
    // Allocated with new because the HUD takes ownership; without a HUD it is deleted below.
    auto* notification = new NotificationControl(&info, Vellum::s32(info.score), kind, kind,
                                                 NotificationName(info), info.texture);
    notification->Init();
    if (hud != nullptr)
    {
        hud->AddControl(notification, false);
    }
    else
    {
        delete notification;
    }
    // True means that the id is loaded, even when there was no HUD to show the pop-up on.
    return true;
}

void AchievementManager::UnlockAchievementInNetwork(const char* id)
{
    // A null id becomes an empty string, because the log format and the hash below both need real
    // text.
    id = id != nullptr ? id : "";
    DEBUG_LOG("AchievementManager::UnlockAchievementInNetwork(const char * id = \"%s\")", id);
    Vellum::NetworkManager::GetInstance().UnlockAchievement(id);
    // Social ids are keyed by the case-insensitive hash, so the letter case of the id does not
    // matter here.
    Vellum::SocialNetworkManager::GetInstance()
        .GetAchievement(GetSocialId(Vellum::HashStringNoCase(id)))
        ->ForceUnlock();
}

const char* AchievementManager::GetLeaderboardName(int mode, int network)
{
    // Rows are networks and columns are modes: network 0 with mode 1 gives "NEW_MODE_SCORES".
    static const char* const s_names[2][2] = {{"CLASSIC_SCORES", "NEW_MODE_SCORES"}, {"0", "0"}};
    const int row = network < 0 ? 0 : network;
    // The row needs only an upper check, since negative networks have already become 0.
    if (mode < 0 || mode > 1 || row > 1)
    {
        return nullptr;
    }
    return s_names[row][mode];
}

const char* AchievementManager::GetLeaderboardId(int network)
{
    return GetLeaderboardName(gameWork.gameMode, network);
}

const char* AchievementManager::GetTotalFruitLeaderboardName(int network)
{
    // Every network at or below 0 counts as the first one here, matching the row choice in
    // GetLeaderboardName.
    return network <= 0 ? "TOTAL_FRUIT_KILLED" : nullptr;
}
} // namespace Pulpstrike
