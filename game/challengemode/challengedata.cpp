// The challenge mode's static data.
#include "game/challengemode/challengedata.h"

namespace Pulpstrike
{
namespace
{
bool s_loaded = false;
} // namespace

void LoadChallengeData()
{
    s_loaded = true;
}

void ReleaseChallengeData()
{
    s_loaded = false;
}

bool IsChallengeDataLoaded()
{
    return s_loaded;
}
} // namespace Pulpstrike
