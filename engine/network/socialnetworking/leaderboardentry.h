// One downloaded leaderboard score: the 64-bit score, the provider's user it belongs to and its extra texts.
#pragma once

#include "engine/types/basictypes.h"

#include <map>
#include <string>

namespace Vellum
{
class ISocialNetworkUser;

// Extra texts an entry may carry; the rank is written in decimal under kLeaderboardValueRank.
enum LeaderboardEntryValueKey : s32
{
    kLeaderboardValueRank = 2,
};

class LeaderboardEntry
{
public:
    LeaderboardEntry() = default;
    // user: owned by the view that carries the entry (its provider releases it), or null.
    LeaderboardEntry(s64 score, ISocialNetworkUser* user) : m_score(score), m_user(user) {}

    s64 GetScore() const { return m_score; }
    ISocialNetworkUser* GetUser() const { return m_user; }
    // Replaces the text of key (null stores "").
    void SetValue(LeaderboardEntryValueKey key, const char* text) { m_values[key] = text != nullptr ? text : ""; }
    bool HasValue(LeaderboardEntryValueKey key) const { return m_values.count(key) != 0; }
    // The text of key, or "" when the entry has none.
    const char* GetValue(LeaderboardEntryValueKey key) const
    {
        const auto found = m_values.find(key);
        return found != m_values.end() ? found->second.c_str() : "";
    }

private:
    s64 m_score = 0;
    ISocialNetworkUser* m_user = nullptr;
    std::map<LeaderboardEntryValueKey, std::string> m_values;
};
} // namespace Vellum
