// The save record's per-frame step: the unlock queue's countdown and announcements, then the publishing.
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/types/stringhash.h"
#include "game/save/achievementmanager.h"
#include "game/save/progresshooks.h"
#include "game/save/savedata.h"
#include "game/save/savepublishing.h"

namespace Pulpstrike
{
namespace
{
// Entries waiting longer than this are not counted down.
constexpr float kQueueTimeLimit = 100.0f;
// The frame whose step crosses this time is the entry's first on screen: it is announced then.
constexpr float kAnnounceTime = 2.89f;

bool IsAchievementId(const char* name)
{
    return name[0] >= '0' && name[0] <= '9';
}

void Announce(Vellum::u32 id, const AchievementItem& item, SaveData& save, HUD* hud)
{
    AchievementManager& achievements = AchievementManager::GetInstance();
    if (IsAchievementId(item.name))
    {
        static const Vellum::u32 s_countId = Vellum::HashStringNoCase("total_achievements_unlocked");
        achievements.UnlockAchievementInNetwork(item.name);
        save.AddStat("total_achievements_unlocked", s_countId, 1, true, true);
    }
    else
    {
        if (const auto unlockItem = GetProgressHooks().unlockItem)
        {
            save.SetStat("total_items_unlocked", Vellum::s32(unlockItem(id)), true, true);
        }
    }
    achievements.ShowNotification(id, hud);
}
} // namespace

void SaveData::Update(float dt, HUD* hud)
{
    // The waiting entry with the smallest time; the first in id order on a tie.
    auto current = que.end();
    for (auto entry = que.begin(); entry != que.end(); ++entry)
    {
        if (entry->second.time < kQueueTimeLimit && (current == que.end() || entry->second.time < current->second.time))
        {
            current = entry;
        }
    }
    if (current != que.end())
    {
        const Vellum::u32 id = current->first;
        const float before = current->second.time;
        current->second.time -= dt;
        if (before >= kAnnounceTime && current->second.time < kAnnounceTime)
        {
            Announce(id, current->second, *this, hud);
        }
        // The announcement may have changed the maps; look the entry up again.
        const auto entry = que.find(id);
        if (entry != que.end() && entry->second.time <= 0.0f)
        {
            unlocked[id] = entry->second;
            que.erase(entry);
        }
    }
    SavePublishing::Step(*this, dt);
}

void SaveData::PublishUnlockedAchievements()
{
    const Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    const bool signedIn = social.IsProviderSignedIn(SavePublishing::kProviderA) ||
                          social.IsProviderSignedIn(SavePublishing::kProviderB1) ||
                          social.IsProviderSignedIn(SavePublishing::kProviderB2) ||
                          social.IsProviderSignedIn(SavePublishing::kOnlineService);
    if (!signedIn)
    {
        return;
    }
    for (const auto& [id, item] : unlocked)
    {
        (void)id;
        if (IsAchievementId(item.name))
        {
            AchievementManager::GetInstance().UnlockAchievementInNetwork(item.name);
        }
    }
}
} // namespace Pulpstrike
