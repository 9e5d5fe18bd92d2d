// The once-per-sign-in publishing of the save record's unlocked achievements and unposted scores: three
// process-wide timers, one per group of social providers, that run while their providers are signed in.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class SaveData;

// Provider types: 1 (timer A), 2 or 64 (timer B), 512, the online service (timer C). Main thread only.
class SavePublishing
{
public:
    static constexpr Vellum::s32 kProviderA = 1;
    static constexpr Vellum::s32 kProviderB1 = 2;
    static constexpr Vellum::s32 kProviderB2 = 64;
    static constexpr Vellum::s32 kOnlineService = 512;

    // One frame of the three timers, in the order A, B, C (dt in seconds): one second after its providers
    // sign in, a timer publishes the unlocked achievements (B and C also post and clear the unposted
    // scores); signing out resets it. While the online service is offline, it is asked to sign in again
    // every second. Changes of the service's state are logged.
    static void Step(SaveData& save, float dt);
    // Whether any of the three timers has reached 1.
    static bool HasAnyTimerCompleted();
    // Posts value to the leaderboard through the network manager and the leaderboard proxy; nothing for a
    // null name.
    static void PostScore(const char* board, Vellum::s32 value);
    // Every mode's unposted score above 0 goes to the mode's leaderboard and becomes 0.
    static void PostUnpostedScores(SaveData& save);
    // Timers at 0 and the online state unknown again, as at start (for tests).
    static void Reset();
};
} // namespace Pulpstrike
