// The common part of a provider's leaderboard views: the entries by value, two texts and the stored request
// callback. Destroy, GetTotalCount and Release stay for the concrete view.
#pragma once

#include "engine/network/socialnetworking/ileaderboardview.h"

#include <string>
#include <vector>

namespace Vellum
{
// Main thread only.
class LeaderboardView : public ILeaderboardView
{
public:
    const char* GetTextA() const override { return m_textA.c_str(); }
    int GetEntryCount() const override { return int(m_entries.size()); }
    const LeaderboardEntry* GetEntry(int index) const override;
    LeaderboardScoresCallback GetCallback() const override { return m_callback; }
    void SetCallback(LeaderboardScoresCallback callback) override { m_callback = callback; }

    virtual ~LeaderboardView() = default;
    const char* GetTextB() const { return m_textB.c_str(); }
    void SetTexts(const char* textA, const char* textB);
    // Appends a copy of the entry.
    void AddEntry(const LeaderboardEntry& entry) { m_entries.push_back(entry); }
    // Releases every entry's user, in index order, then drops the entries.
    void ReleaseEntries();
    // Highest score first; equal scores in no set order.
    void SortEntries();

private:
    std::vector<LeaderboardEntry> m_entries;
    std::string m_textA;
    std::string m_textB;
    int m_first = 0;
    int m_count = 25;
    LeaderboardScoresCallback m_callback;
};
} // namespace Vellum
