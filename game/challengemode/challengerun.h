// What the challenge rules ask of the challenge being played (its fruit, the run's misses) and the two
// services of the waves they use (the chapter and a challenge's wave). The challenge controller answers for
// the running challenge; the game task installs the waves' services at start-up.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class ChallengeRun
{
public:
    virtual ~ChallengeRun() = default;
    // The fruit type chosen for the current challenge, -1 when none.
    virtual int GetChallengeFruitType() const = 0;
    // The name id of that fruit type, 0 when none.
    virtual Vellum::u32 GetChallengeFruitNameId() const = 0;
    // The challenges the run has failed so far (0 to 3).
    virtual int GetRunMisses() const = 0;
};

// The running challenge, or null outside one. Main thread only.
ChallengeRun* GetChallengeRun();
// Installed by the controller while it runs (null removes it).
void SetChallengeRun(ChallengeRun* run);

// The play field's services: the chapter whose challenge waves are played, the wave a challenge plays (its
// name id, forced or only preferred) with whether the waves took it, and the fruit alive in play. Missing
// ones do nothing, refuse and count 0.
struct ChallengeWaveServices
{
    void (*setChapter)(int chapter) = nullptr;
    bool (*setWave)(Vellum::u32 waveNameId, bool forced) = nullptr;
    int (*countLiveFruit)() = nullptr;
    // The chapter played, the waves begun since the challenge's set-up (one more than begun, as the wave
    // manager counts them) and the wave count a resume restores; 0 and nothing when missing.
    int (*getChapter)() = nullptr;
    int (*getWavesSinceReset)() = nullptr;
    void (*setWavesSinceReset)(int count) = nullptr;
    int (*getWaveCount)() = nullptr;
    void (*setWaveCount)(int count) = nullptr;
};
const ChallengeWaveServices& GetChallengeWaveServices();
void SetChallengeWaveServices(const ChallengeWaveServices& services);
} // namespace Pulpstrike
