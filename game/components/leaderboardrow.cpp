// A leaderboard row's bounded name.
#include "game/components/leaderboardrow.h"

#include <cstdio>

namespace Pulpstrike
{
void LeaderboardRow::SetName(const char* text)
{
    std::snprintf(name, sizeof(name), "%s", text != nullptr ? text : "");
}
} // namespace Pulpstrike
