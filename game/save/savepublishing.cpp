// The publishing timers.
#include "game/save/savepublishing.h"

#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"

namespace Pulpstrike
{
namespace
{
// Turns the sign-in state of the providers into single publishing events. Step runs once per frame
// and moves the timers; Advance reports the one frame in which a timer reaches 1, and the timer
// then stays there until a sign-out resets it. A and B also look at each other, so that
// achievements are not published twice when both are about to finish. The timers are shared by all
// callers, whichever record they pass.
float s_timerA = 0.0f;
float s_timerB = 0.0f;
float s_timerC = 0.0f;
int s_lastOnline = -1; // -1 unknown, so the first look always counts as a change

bool InsideOpenUnit(float t)
{
    return t > 0.0f && t < 1.0f;
}

// Adds dt to timer while it is below 1; true on the frame it reaches 1.
bool Advance(float& timer, float dt)
{
    if (timer >= 1.0f)
    {
        return false;
    }
    timer += dt;
    return timer >= 1.0f;
}
} // namespace

void SavePublishing::Step(SaveData& save, float dt)
{
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();

    if (social.IsProviderSignedIn(kProviderA))
    {
        // If B is still running, the publishing is left to it. With both started together and dt
        // 0.25, A reaches 1 in the fourth frame while B is at 0.75, so A skips; B then reaches 1
        // in the same frame, finds A finished and publishes.
        if (Advance(s_timerA, dt) && !InsideOpenUnit(s_timerB))
        {
            save.PublishUnlockedAchievements();
        }
    }
    else
    {
        s_timerA = 0.0f;
    }

    if (social.IsProviderSignedIn(kProviderB1) || social.IsProviderSignedIn(kProviderB2))
    {
        if (Advance(s_timerB, dt))
        {
            PostUnpostedScores(save);
            if (!InsideOpenUnit(s_timerA))
            {
                save.PublishUnlockedAchievements();
            }
        }
    }
    else
    {
        s_timerB = 0.0f;
    }

    const int online = social.IsProviderSignedIn(kOnlineService) ? 1 : 0;
    if (online != s_lastOnline)
    {
        DEBUG_LOG_DETAIL("SavePublishing::Step> the online service is %s", online != 0 ? "online" : "offline");
        s_lastOnline = online;
        // Timer C measures the publishing delay while online and the retry interval while offline,
        // so a change of state must not carry over the time already counted.
        s_timerC = 0.0f;
    }
    if (online != 0)
    {
        if (Advance(s_timerC, dt))
        {
            PostUnpostedScores(save);
            DEBUG_LOG("SavePublishing::Step> publishing the unlocked achievements to the online service");
            save.PublishUnlockedAchievements();
        }
    }
    else
    {
        s_timerC += dt;
        if (s_timerC > 1.0f)
        {
            social.RequestSignIn(kOnlineService);
            s_timerC = 0.0f;
        }
    }
}

bool SavePublishing::HasAnyTimerCompleted()
{
    return s_timerA >= 1.0f || s_timerB >= 1.0f || s_timerC >= 1.0f;
}

void SavePublishing::PostScore(const char* board, Vellum::s32 value)
{
    if (board == nullptr)
    {
        return;
    }
    Vellum::NetworkManager::GetInstance().PostLeaderboardScore(board, value);
    Vellum::SocialNetworkManager::GetInstance().GetLeaderboard(board)->PostScore(value);
}

void SavePublishing::PostUnpostedScores(SaveData& save)
{
    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        if (save.unposted[mode] > 0)
        {
            PostScore(AchievementManager::GetLeaderboardName(mode, -1), save.unposted[mode]);
            // Cleared at once, so that timers B and C do not both post the same score.
            save.unposted[mode] = 0;
        }
    }
}

void SavePublishing::Reset()
{
    s_timerA = 0.0f;
    s_timerB = 0.0f;
    s_timerC = 0.0f;
    s_lastOnline = -1;
}
} // namespace Pulpstrike
