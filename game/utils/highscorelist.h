// One high-score list of a game mode and leaderboard type: entries merged by player (or all kept), sorted and
// ranked by score, filled from a leaderboard download, with the flags its reader polls (finished, failed).
#pragma once

#include "game/utils/highscore.h"

#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"

#include <list>

namespace Vellum
{
class ILeaderboardView;
}

namespace Pulpstrike
{
// Main thread only. Lists live in memory only and are owned by HighscoreManager.
class QVHighscoreList
{
public:
    // A download that has not answered after this long on gameWork's millisecond clock has failed.
    static constexpr Vellum::u64 kRequestTimeoutMs = 15000;

    QVHighscoreList() = default;
    // Destroys the view, then hands back the entries' user handles.
    ~QVHighscoreList();
    QVHighscoreList(const QVHighscoreList&) = delete;
    QVHighscoreList& operator=(const QVHighscoreList&) = delete;

    // Adds an entry (score: its low 32 bits are kept) and answers true. Merging (no keepDuplicates) keeps a
    // player's best score only; rankByPosition re-sorts and re-ranks. A null name finishes the list instead:
    // rank -2 marks it failed.
    bool AddScore(const char* name, Vellum::s64 score, int rank, Vellum::ISocialNetworkUser* user);
    // The signed-in local user's score at rank 1; nothing when nobody is signed in.
    void AddLocalScore(Vellum::s64 score);
    // A download's completion: an error finishes the list as failed; a view's entries are added in order
    // (rank from the entry's rank value, else the previous rank plus one) and the list is finished. The list
    // owns view from here (null allowed): the previous view is released.
    void OnLeaderboardLoaded(Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view);
    // Copies the first entry of the player name into out, and its neighbours into outAbove / outBelow when
    // given and present. False when no entry matches; name and out are required (assertion otherwise).
    bool GetUserEntries(const char* name, QVHighscore* out, QVHighscore* outAbove, QVHighscore* outBelow) const;

    // Removes every entry; clears changed and complete (failed stays).
    void Clear();
    // Clears failed, changed and complete.
    void ResetFlags();
    // Whether the list is finished / its last download failed. A download unanswered for kRequestTimeoutMs
    // fails when either is asked.
    bool IsComplete();
    bool HasFailed();
    bool HasChanged() const { return m_changed; }

    // The download this list waits for: BeginRequest starts waiting at nowMs and answers the request's
    // number; a reply is this list's only while IsCurrentRequest says so. CancelRequest stops waiting.
    Vellum::u32 BeginRequest(Vellum::u64 nowMs);
    bool IsCurrentRequest(Vellum::u32 request) const { return m_waiting && request == m_request; }
    void CancelRequest();
    bool IsWaiting() const { return m_waiting; }

    const std::list<QVHighscore>& GetEntries() const { return m_entries; }
    int GetEntryCount() const { return int(m_entries.size()); }
    void SetRankByPosition(bool on) { m_rankByPosition = on; }
    void SetKeepDuplicates(bool on) { m_keepDuplicates = on; }
    bool IsRankByPosition() const { return m_rankByPosition; }
    bool KeepsDuplicates() const { return m_keepDuplicates; }

private:
    void CheckTimeout();
    void Finish(bool failed);
    void SortAndRank();
    void ReleaseEntries();
    void ReleaseView();

    std::list<QVHighscore> m_entries;
    Vellum::ILeaderboardView* m_view = nullptr; // owned: released when replaced, destroyed with the list
    bool m_failed = false;
    bool m_changed = false;
    bool m_complete = false;
    bool m_rankByPosition = false;
    bool m_keepDuplicates = false;
    bool m_waiting = false;       // a download is pending
    Vellum::u32 m_request = 0;    // the pending download's number
    Vellum::u64 m_requestMs = 0;  // when it started, on gameWork.clockMs
};
} // namespace Pulpstrike
