// A leaderboard record: three numbers and a map of entry texts by value key.
#pragma once

#include "engine/network/socialnetworking/leaderboardentry.h"
#include "engine/types/basictypes.h"

#include <map>
#include <string>

namespace Vellum
{
struct LeaderboardRecord
{
    LeaderboardRecord() = default;
    LeaderboardRecord(s32 first, s32 second, s32 third) : m_first(first), m_second(second), m_third(third) {}

    s32 m_first = 0;
    s32 m_second = 0;
    s32 m_third = 0;
    std::map<LeaderboardEntryValueKey, std::string> m_values;
};
} // namespace Vellum
