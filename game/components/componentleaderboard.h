// A screen's leaderboard: on its first update with time passing (and again after each reset of its screen)
// it asks the social layer for the current mode's board, all-time or weekly ("leaderboardType"), shows its
// "loading" child until the reply and its "error" child after a failure, a refused request or the
// high-score lists' time-out, and keeps the reply's rows, one per player (the best rank and score of a
// player's rows). Its "addFriends.button" opens the social dashboard. A reply that arrives after the
// component was destroyed, or to an older request, is dropped. Laying the rows out is left to LayoutRows.
// Main thread only.
#pragma once

#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/userinterface/componentvisual.h"
#include "game/components/leaderboardrow.h"

#include <list>

namespace Vellum
{
class ILeaderboardView;
class ISocialNetworkUser;
} // namespace Vellum

namespace Pulpstrike
{
class ComponentLeaderboard : public Vellum::ComponentVisual
{
public:
    // The rows asked for, from rank 1.
    static constexpr int kRequestCount = 25;
    // The social dashboard page the add-friends button opens.
    static constexpr int kFriendsDashboardPage = 5;

    ComponentLeaderboard();
    ~ComponentLeaderboard() override;

    static const Vellum::ComponentType& GetStaticType();

    void Update(float dt) override;

    // Empties the rows and asks for the board (or shows "error" at once when online play is not allowed,
    // the board has no name or the request is refused).
    void Refresh();
    // The request's answer; only the component's own current request reaches it.
    void OnLeaderboardLoaded(Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view);
    // Adds a row, or merges it into the row of the same user (smaller rank, larger score); dropped once
    // "maxEnteries" (when positive) rows were added.
    void AddRow(const char* name, Vellum::s64 score, int rank, Vellum::ISocialNetworkUser* user, bool isLocalUser);
    // The signed-in user's row with the game's score, when there is a signed-in user.
    void AddLocalUserRow(int rank);
    int GetMaxRows() const { return m_maxEntries.GetValue(); }
    // The board asked for: the weekly board of modes 0 and 1 when "leaderboardType" is "weekly" (any case),
    // else the mode's main board; null when the mode has none.
    const char* GetLeaderboardName() const;

    const std::list<LeaderboardRow>& GetRows() const { return m_rows; }
    bool IsWaiting() const { return m_request != nullptr; }
    bool NeedsRefresh() const { return m_needsRefresh; }

    // One request on its way (kept in a process-wide list until its provider answers).
    struct Request;

private:

    void BindAddFriendsButton(Vellum::Component* component, bool& handled);
    void OpenFriendsDashboard(Vellum::Component* component, bool& handled);
    void OnBeforeReset(Vellum::Component* component, bool& handled);
    // The layout hook: nothing lays the rows out here.
    void LayoutRows() {}
    void ShowChild(const char* path, bool enabled);
    void ShowError();
    // Stops waiting: a later reply to the request is dropped.
    void AbandonRequest();
    void ReleaseView();
    static void PruneRequests();

    std::list<LeaderboardRow> m_rows;
    Vellum::ILeaderboardView* m_view = nullptr; // owned: released when replaced and at destruction
    int m_rowCount = 0;
    bool m_needsRefresh = true;
    bool m_needsLayout = false;
    Vellum::UIPropertyRef<Vellum::AsciiString> m_leaderboardType;
    Vellum::UIPropertyRef<int> m_maxEntries;
    Vellum::UIPropertyRef<Vector3> m_entriesPosition;
    Vellum::UIPropertyRef<int> m_entriesStepSize;
    Request* m_request = nullptr; // the request waited for; kept in the process-wide list
    Vellum::u64 m_requestStartMs = 0;
};
} // namespace Pulpstrike
