// The view's entries: bounds-checked access, release and sort.
#include "engine/network/socialnetworking/leaderboardview.h"

#include "engine/network/socialnetworking/isocialnetworkuser.h"

#include <algorithm>

namespace Vellum
{
// Guards, releases and sorts entries stored by value, so a pointer from GetEntry is good only
// until entries are added, dropped or sorted.
const LeaderboardEntry* LeaderboardView::GetEntry(int index) const
{
    return index >= 0 && index < GetEntryCount() ? &m_entries[size_t(index)] : nullptr;
}

void LeaderboardView::SetTexts(const char* textA, const char* textB)
{
    m_textA = textA != nullptr ? textA : "";
    m_textB = textB != nullptr ? textB : "";
}

void LeaderboardView::ReleaseEntries()
{
    for (LeaderboardEntry& entry : m_entries)
    {
        if (ISocialNetworkUser* user = entry.GetUser())
        {
            user->Release();
        }
    }
    // Drops the released user pointers too, so a second call cannot release them again.
    m_entries.clear();
}

void LeaderboardView::SortEntries()
{
    // std::sort needs a strict order; >= would break it on equal scores.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.GetScore() > b.GetScore(); });
}
} // namespace Vellum
