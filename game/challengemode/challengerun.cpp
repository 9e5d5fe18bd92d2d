// The running challenge's registry and the waves' services.
#include "game/challengemode/challengerun.h"

namespace Pulpstrike
{
namespace
{
ChallengeRun* s_run = nullptr;
ChallengeWaveServices s_waveServices;
} // namespace

ChallengeRun* GetChallengeRun()
{
    return s_run;
}

void SetChallengeRun(ChallengeRun* run)
{
    s_run = run;
}

const ChallengeWaveServices& GetChallengeWaveServices()
{
    return s_waveServices;
}

void SetChallengeWaveServices(const ChallengeWaveServices& services)
{
    s_waveServices = services;
}
} // namespace Pulpstrike
