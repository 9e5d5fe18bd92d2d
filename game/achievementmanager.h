// The achievement manager as far as the save record needs it so far: the statistic check, the unlock pop-up,
// the report of an unlock to the networks and the leaderboard names. No achievement list is loaded yet, so
// no check finds anything to unlock.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class AchievementInfo;
class HUD;

// Main thread only.
class AchievementManager
{
public:
    // The process's manager, built on first use and destroyed at exit.
    static AchievementManager& GetInstance();

    // The achievement of the statistic whose total value reaches, or null: always null while no list is
    // loaded.
    AchievementInfo* CheckSpecific(Vellum::s32 value, Vellum::u32 statisticId);
    // Opens the unlock pop-up of the id on hud (not owned, may be null). The name comes from the save
    // record's queue entry of the id (the one being announced); false when the queue has no such entry.
    bool ShowNotification(Vellum::u32 id, HUD* hud);
    // Logs the call, reports the unlock to the network manager and to the achievement proxy of its social id
    // (empty: no list gives social ids yet).
    void UnlockAchievementInNetwork(const char* id);

    // "CLASSIC_SCORES" and "NEW_MODE_SCORES" for modes 0 and 1 on network 0 (-1 is the current network, 0);
    // "0" on network 1; null for any other mode or network.
    static const char* GetLeaderboardName(int mode, int network);
    // "TOTAL_FRUIT_KILLED" on network 0 (or -1), null on any other.
    static const char* GetTotalFruitLeaderboardName(int network);
};
} // namespace Pulpstrike
