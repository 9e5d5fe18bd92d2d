// The high-score list's merging, ranking, download completion and time-out.
#include "game/utils/highscorelist.h"

#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/ileaderboardview.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"

#include <cstdlib>

namespace Pulpstrike
{
// Merges scores into a list, ranks them and tracks the state of one download. A reply enters
// through OnLeaderboardLoaded, which hands its entries to AddScore and closes with a null name,
// which Finish turns into the complete and failed flags. Readers poll IsComplete or HasFailed, and
// those calls also run the time-out check, so a silent download fails only when somebody asks. The
// request number grows on both begin and cancel, which tells a late reply from the current one.
QVHighscoreList::~QVHighscoreList()
{
    if (m_view != nullptr)
    {
        m_view->Destroy();
        m_view = nullptr;
    }
    ReleaseEntries();
}

void QVHighscoreList::ReleaseEntries()
{
    // The handles go back before the clear, which drops the entries' pointers to them.
    for (const QVHighscore& entry : m_entries)
    {
        if (entry.user != nullptr)
        {
            Vellum::NetworkManager::GetInstance().ReleaseUserHandle(entry.user);
        }
    }
    m_entries.clear();
}

void QVHighscoreList::ReleaseView()
{
    if (m_view != nullptr)
    {
        m_view->Release();
        m_view = nullptr;
    }
}

void QVHighscoreList::Finish(bool failed)
{
    m_changed = true;
    // A failure sticks: finishing again without an error does not clear it, but adding a named
    // score or calling ResetFlags does.
    m_failed = m_failed || failed;
    m_complete = true;
    m_waiting = false;
}

bool QVHighscoreList::AddScore(const char* name, Vellum::s64 score, int rank, Vellum::ISocialNetworkUser* user)
{
    m_changed = true;
    if (name == nullptr)
    {
        // With a null name, rank serves as the result code: OnLeaderboardLoaded passes 0 after a
        // good download and -2 after an error.
        Finish(rank == -2);
        return true;
    }
    m_failed = false;
    // The boards' 64-bit values carry the score in their low half (a weekly board has the week above it).
    const int value = int(Vellum::u32(Vellum::u64(score)));
    QVHighscore entry;
    // When ranking by position the 1 is only a placeholder, since SortAndRank below numbers every
    // entry anew.
    entry.Set(name, m_rankByPosition ? 1 : rank, value, user);
    if (m_keepDuplicates)
    {
        m_entries.push_back(entry);
    }
    else
    {
        auto same = m_entries.begin();
        // Players are matched by the case-insensitive name hash, so "Ann" and "ANN" share one
        // entry.
        while (same != m_entries.end() && same->nameHash != entry.nameHash)
        {
            ++same;
        }
        if (same == m_entries.end())
        {
            m_entries.push_back(entry);
        }
        else if (same->score < value)
        {
            // With 120 stored, an incoming 150 replaces it, while 90 takes the branch below and
            // leaves the order as it was, so no sort is needed there.
            same->score = value;
        }
        else
        {
            return true;
        }
    }
    if (m_rankByPosition)
    {
        SortAndRank();
    }
    return true;
}

void QVHighscoreList::SortAndRank()
{
    // Equal scores keep the order in which they were added, apart from the local user, whom
    // operator< puts first.
    m_entries.sort(); // std::list::sort is stable
    int counter = 1;
    for (QVHighscore& entry : m_entries)
    {
        // Players without a score share rank 0 (shown unranked); the local user keeps a place.
        if (entry.score < 1 && !entry.isLocalUser)
        {
            // Scores 50, 30, 0 (local user), 0, 0 get the ranks 1, 2, 3, 0, 0: the increment below
            // is undone for each further player without a score.
            counter = 0;
        }
        entry.rank = counter;
        ++counter;
    }
}

void QVHighscoreList::AddLocalScore(Vellum::s64 score)
{
    char name[QVHighscore::kNameSize];
    if (GetLocalUserName(name, int(sizeof(name))))
    {
        AddScore(name, score, 1, nullptr);
    }
}

void QVHighscoreList::OnLeaderboardLoaded(Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
{
    if (error != Vellum::kSocialNetworkOk)
    {
        AddScore(nullptr, 0, -2, nullptr);
        ReleaseView();
        m_view = view;
        return;
    }
    if (view == nullptr)
    {
        return;
    }
    ReleaseView();
    m_view = view;
    int rank = 0;
    const int count = view->GetEntryCount();
    for (int i = 0; i < count; ++i)
    {
        const Vellum::LeaderboardEntry* entry = view->GetEntry(i);
        if (entry == nullptr)
        {
            continue;
        }
        const char* rankText = entry->GetValue(Vellum::kLeaderboardValueRank);
        // Rank texts "4", "", "" give 4, 5, 6. A board without any rank texts counts from 1,
        // because rank starts at 0.
        rank = rankText[0] != '\0' ? std::atoi(rankText) : rank + 1;
        Vellum::ISocialNetworkUser* user = entry->GetUser();
        AddScore(user != nullptr ? user->GetName() : "", entry->GetScore(), rank, user);
    }
    // This comes after the loop so that the list counts as complete only once its entries are in.
    AddScore(nullptr, 0, 0, nullptr);
}

bool QVHighscoreList::GetUserEntries(const char* name, QVHighscore* out, QVHighscore* outAbove,
                                     QVHighscore* outBelow) const
{
    DEBUG_ASSERT_MSG(name != nullptr && out != nullptr, "user && userScore");
    if (name == nullptr || out == nullptr)
    {
        return false;
    }
    const Vellum::u32 hash = Vellum::HashStringNoCase(name);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
    {
        if (entry->nameHash != hash)
        {
            continue;
        }
        *out = *entry;
        // Without a neighbour on that side the caller's struct is left untouched, so it should
        // hold a recognisable value beforehand.
        if (outAbove != nullptr && entry != m_entries.begin())
        {
            *outAbove = *std::prev(entry);
        }
        if (outBelow != nullptr && std::next(entry) != m_entries.end())
        {
            *outBelow = *std::next(entry);
        }
        return true;
    }
    return false;
}

void QVHighscoreList::Clear()
{
    // A pending request is not affected; CancelRequest ends that.
    ReleaseEntries();
    m_changed = false;
    m_complete = false;
}

void QVHighscoreList::ResetFlags()
{
    m_failed = false;
    m_changed = false;
    m_complete = false;
}

Vellum::u32 QVHighscoreList::BeginRequest(Vellum::u64 nowMs)
{
    m_waiting = true;
    m_requestMs = nowMs;
    return ++m_request;
}

void QVHighscoreList::CancelRequest()
{
    m_waiting = false;
    // The new number makes a reply to the cancelled request fail IsCurrentRequest even after
    // another request has begun.
    ++m_request;
}

void QVHighscoreList::CheckTimeout()
{
    // The times are unsigned, so a clock behind the start would wrap to a huge difference; the
    // first comparison prevents that. A request begun at 2000 fails from 17000 on.
    if (m_waiting && gameWork.clockMs >= m_requestMs && gameWork.clockMs - m_requestMs >= kRequestTimeoutMs)
    {
        DEBUG_LOG("QVHighscoreList> the scores did not arrive within %u ms", unsigned(kRequestTimeoutMs));
        CancelRequest();
        AddScore(nullptr, 0, -2, nullptr);
    }
}

bool QVHighscoreList::IsComplete()
{
    CheckTimeout();
    return m_complete;
}

bool QVHighscoreList::HasFailed()
{
    CheckTimeout();
    return m_failed;
}
} // namespace Pulpstrike
