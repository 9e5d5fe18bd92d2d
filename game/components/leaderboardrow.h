// One row of a leaderboard component: rank, name (at most 31 characters), score and whose it is.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
struct LeaderboardRow
{
    static constexpr int kNameSize = 32;

    int rank = 0;
    char name[kNameSize] = {};
    Vellum::s64 score = 0;
    Vellum::u32 userHash = 0; // HashStringNoCase of the user's name; 0 for a row without a user
    bool isLocalUser = false;

    // Copies name, cut to kNameSize - 1 characters and terminated; null gives "".
    void SetName(const char* text);
};
} // namespace Pulpstrike
