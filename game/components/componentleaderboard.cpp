// The leaderboard component: its request, the reply's rows and the loading and error children.
#include "game/components/componentleaderboard.h"

#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/ileaderboardview.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/modes/gamescore.h"
#include "game/save/achievementmanager.h"
#include "game/save/highscoremanager.h"
#include "game/utils/highscorelist.h"

#include <cstdlib>
#include <memory>
#include <strings.h>

namespace Pulpstrike
{
// One request on its way. The provider holds a delegate to it, so it lives until answered, whatever
// becomes of the component (whose pointer is cleared when it stops waiting).
struct ComponentLeaderboard::Request
{
    // Runs when the provider answers. The request is only marked here and stays in the list until
    // a later PruneRequests, so it is not destroyed while its own method is running. The view is
    // either handed on to the component or released here, so one of the two always takes charge of
    // it.
    void OnReply(Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
    {
        answered = true;
        ComponentLeaderboard* receiver = owner;
        owner = nullptr;
        // Both links must agree: the owner is cleared when the component stops waiting, and
        // m_request shows that this is still its current request.
        if (receiver != nullptr && receiver->m_request == this)
        {
            // Cleared before the result is handled, so the component no longer counts as waiting
            // and the time-out in Update cannot fire for an answered request.
            receiver->m_request = nullptr;
            receiver->OnLeaderboardLoaded(error, view);
        }
        else if (view != nullptr)
        {
            DEBUG_LOG("ComponentLeaderboard> a reply nobody waits for any more was dropped");
            view->Release();
        }
    }

    // Null once nobody waits for the reply.
    ComponentLeaderboard* owner = nullptr;
    // Lets PruneRequests delete the request, and tells Refresh whether the reply came during the
    // call itself.
    bool answered = false;
};

namespace
{
// The list holds pointers rather than the requests themselves, and each request keeps its address
// until pruned. Both m_request and the provider's delegate rely on that address.
std::list<std::unique_ptr<ComponentLeaderboard::Request>>& Requests()
{
    static std::list<std::unique_ptr<ComponentLeaderboard::Request>> s_requests;
    return s_requests;
}
} // namespace

const Vellum::ComponentType& ComponentLeaderboard::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentLeaderboard",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentLeaderboard"),
                                              &Vellum::ComponentVisual::GetStaticType());
    return s_type;
}

ComponentLeaderboard::ComponentLeaderboard()
{
    m_typeInfo = &GetStaticType();
    m_leaderboardType.Register(this, Vellum::AsciiString("leaderboardType"), Vellum::AsciiString());
    m_maxEntries.Register(this, Vellum::AsciiString("maxEnteries"), 0);
    m_entriesPosition.Register(this, Vellum::AsciiString("enteriesPosition"), Vector3(0.0f, 0.0f, 0.0f));
    m_entriesStepSize.Register(this, Vellum::AsciiString("enteriesStepSize"), 0);
    m_onFinishedLoadingEvent.Add(this, &ComponentLeaderboard::BindAddFriendsButton);
    m_onBeforeResetEvent.Add(this, &ComponentLeaderboard::OnBeforeReset);
}

// Abandoning the request clears its owner, so a reply that comes later does not reach the
// destroyed component. The request itself stays in the process-wide list.
ComponentLeaderboard::~ComponentLeaderboard()
{
    AbandonRequest();
    ReleaseView();
    m_rows.clear();
}

void ComponentLeaderboard::AbandonRequest()
{
    if (m_request != nullptr)
    {
        m_request->owner = nullptr;
        m_request = nullptr;
    }
}

void ComponentLeaderboard::ReleaseView()
{
    if (m_view != nullptr)
    {
        m_view->Release();
        m_view = nullptr;
    }
}

// Requests without an answer must stay, even abandoned ones, because the provider still holds a
// delegate to them.
void ComponentLeaderboard::PruneRequests()
{
    Requests().remove_if([](const std::unique_ptr<Request>& request) { return request->answered; });
}

// A screen without the named child is accepted, and the call then does nothing. Hiding "loading"
// also stops its animation, which Refresh starts with "animate_in".
void ComponentLeaderboard::ShowChild(const char* path, bool enabled)
{
    if (Vellum::Component* child = GetComponent(Vellum::AsciiString(path)))
    {
        child->SetEnabled(enabled);
        if (!enabled && Vellum::AsciiString(path) == "loading")
        {
            child->StopAnimation(Vellum::AsciiString(), true);
        }
    }
}

void ComponentLeaderboard::ShowError()
{
    ShowChild("loading", false);
    ShowChild("error", true);
}

void ComponentLeaderboard::Update(float dt)
{
    Vellum::ComponentVisual::Update(dt);
    if (m_needsLayout)
    {
        LayoutRows();
    }
    // No request goes out while dt is 0; the flag stays set until an update in which time passes.
    if (m_needsRefresh && dt > 0.0f)
    {
        Refresh();
        m_needsRefresh = false;
    }
    // Measured with gameWork.clockMs, the same clock that Refresh stored, and not by adding up dt.
    // After the time-out the error stays until the next Refresh, and a late reply is released in
    // OnReply.
    if (m_request != nullptr && gameWork.clockMs - m_requestStartMs >= QVHighscoreList::kRequestTimeoutMs)
    {
        DEBUG_LOG("ComponentLeaderboard> no reply from the leaderboard in time");
        AbandonRequest();
        ShowError();
    }
}

const char* ComponentLeaderboard::GetLeaderboardName() const
{
    const bool weekly = strcasecmp(m_leaderboardType.GetValue().c_str(), "weekly") == 0;
    // Only modes 0 and 1 have a weekly board of their own. In another mode a weekly type still
    // gets the name below, and Refresh then limits the query to 7 days.
    if (weekly && (gameWork.gameMode == 0 || gameWork.gameMode == 1))
    {
        return HighscoreManager::GetLeaderboardName(gameWork.gameMode, 3);
    }
    return AchievementManager::GetLeaderboardId(0);
}

// Starts over from an empty list. The old request is abandoned before anything else can fail, so
// its reply cannot fill the rows after an error is shown. The old view is kept until the next
// reply replaces it or the component is destroyed.
void ComponentLeaderboard::Refresh()
{
    m_rowCount = 0;
    m_rows.clear();
    AbandonRequest();
    ShowChild("error", false);
    if (!HighscoreManager::IsOnlineAllowed())
    {
        ShowError();
        return;
    }
    const char* name = GetLeaderboardName();
    if (name == nullptr)
    {
        DEBUG_LOG("ComponentLeaderboard> game mode %d has no leaderboard", gameWork.gameMode);
        ShowError();
        return;
    }
    const bool weekly = strcasecmp(m_leaderboardType.GetValue().c_str(), "weekly") == 0;
    Vellum::LeaderboardQuery query;
    query.m_optionA = weekly;
    query.m_timeSpanDays = weekly ? 7 : 0;
    query.m_optionB = query.m_optionA && weekly;

    PruneRequests();
    auto request = std::make_unique<Request>();
    request->owner = this;
    Request* pending = request.get();
    Requests().push_back(std::move(request));
    // The owner, m_request and the start time are set before RequestScores, because the provider
    // may answer during that call and OnReply checks the first two.
    m_request = pending;
    m_requestStartMs = gameWork.clockMs;
    // Shown before the request is made, so that a reply during the call can hide it again.
    if (Vellum::Component* loading = GetComponent(Vellum::AsciiString("loading")))
    {
        loading->SetEnabled(true);
        loading->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    }
    // Never null: an unknown board answers through the catch-all proxy.
    Vellum::LeaderboardAggregateProxy* board = Vellum::SocialNetworkManager::GetInstance().GetLeaderboard(name);
    const Vellum::SocialNetworkErrorType refused = board->RequestScores(
        &query, 1, kRequestCount, Vellum::LeaderboardScoresCallback(pending, &Request::OnReply));
    // A reply that already came during the call has had its effect and stands. Otherwise the
    // request is marked as answered by hand, or PruneRequests would keep it for ever. Reading
    // pending is still valid after a reply, since answered requests are deleted only by the next
    // prune.
    if (refused != Vellum::kSocialNetworkOk && !pending->answered)
    {
        // No reply will come.
        DEBUG_LOG("ComponentLeaderboard> %s refused the request (%d)", name, int(refused));
        pending->answered = true;
        if (m_request == pending)
        {
            AbandonRequest();
            ShowError();
        }
    }
}

// Takes over the view, also when the reply is an error, and releases the one held before. A
// successful reply without a view adds no rows and leaves both "loading" and "error" hidden.
void ComponentLeaderboard::OnLeaderboardLoaded(Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
{
    ShowChild("loading", false);
    if (error != Vellum::kSocialNetworkOk)
    {
        ShowChild("error", true);
        ReleaseView();
        m_view = view;
        return;
    }
    if (view == nullptr)
    {
        return;
    }
    // Added first, so the player has a row even when the reply does not list them, and it takes
    // one of the "maxEnteries" places. The rank 999 is a placeholder: if the reply lists the
    // player at 12, AddRow keeps the smaller number.
    AddLocalUserRow(999);
    ReleaseView();
    m_view = view;
    int rank = 0;
    for (int i = 0; i < view->GetEntryCount(); ++i)
    {
        const Vellum::LeaderboardEntry* entry = view->GetEntry(i);
        if (entry == nullptr)
        {
            continue;
        }
        const char* rankText = entry->GetValue(Vellum::kLeaderboardValueRank);
        // An entry without rank text follows the one before it: "5" and then two empty ones give
        // 5, 6 and 7. If the first entry has none, it gets 1.
        rank = rankText[0] != '\0' ? int(std::strtol(rankText, nullptr, 10)) : rank + 1;
        Vellum::ISocialNetworkUser* user = entry->GetUser();
        // A missing user or name becomes an empty text, because the log's %s and the row must not
        // get a null pointer.
        const char* name = user != nullptr && user->GetName() != nullptr ? user->GetName() : "";
        DEBUG_LOG("ComponentLeaderboard> %d %s %lld", rank, name, static_cast<long long>(entry->GetScore()));
        AddRow(name, entry->GetScore(), rank, user, false);
    }
    m_needsLayout = true;
}

void ComponentLeaderboard::AddRow(const char* name, Vellum::s64 score, int rank, Vellum::ISocialNetworkUser* user,
                                  bool isLocalUser)
{
    const int maxRows = GetMaxRows();
    // A limit of 0 or less means no limit. The test comes before the merge, so once the list is
    // full, a row for a player already in it is dropped too.
    if (maxRows >= 1 && m_rowCount >= maxRows)
    {
        return;
    }
    Vellum::u32 userHash = 0;
    if (user != nullptr)
    {
        // Players are matched by a hash of their name that ignores case, so "Ann" and "ANN" share
        // a row. A row without a user skips the search and is always added as a new one.
        userHash = Vellum::HashStringNoCase(user->GetName() != nullptr ? user->GetName() : "");
        for (LeaderboardRow& row : m_rows)
        {
            if (row.userHash == userHash)
            {
                // Rank and score are merged separately: 999 with 4200 points and 12 with 3900
                // become 12 with 4200. The local mark, once set, survives a merge with the reply's
                // unmarked row.
                row.rank = rank < row.rank ? rank : row.rank;
                row.score = score > row.score ? score : row.score;
                row.isLocalUser = row.isLocalUser || isLocalUser;
                return;
            }
        }
    }
    LeaderboardRow row;
    row.rank = rank;
    row.SetName(name);
    row.score = score;
    row.userHash = userHash;
    row.isLocalUser = isLocalUser;
    m_rows.push_back(row);
    // Counts new rows only, not merges, and matches the size of m_rows because Refresh empties
    // both together.
    ++m_rowCount;
}

void ComponentLeaderboard::AddLocalUserRow(int rank)
{
    Vellum::ISocialNetworkUser* user = Vellum::SocialNetworkManager::GetInstance().GetLocalUser();
    if (user != nullptr)
    {
        AddRow(user->GetName(), GetScore(), rank, user, true);
    }
}

void ComponentLeaderboard::BindAddFriendsButton(Vellum::Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    // Neither state shows before the first request.
    ShowChild("loading", false);
    ShowChild("error", false);
    Vellum::Component* button = GetComponent(Vellum::AsciiString("addFriends.button"));
    if (button == nullptr)
    {
        return;
    }
    // The cast gives null when the event has another signature, and the button is then left as it
    // was.
    if (auto* pressed = dynamic_cast<Vellum::UIEvent2<Vellum::Component*, bool&>*>(
            button->GetEvent(Vellum::AsciiString("OnButtonPressed"))))
    {
        // Clearing first keeps the dashboard from opening twice for one press if loading finishes
        // again. It also removes listeners that others added to this button.
        pressed->GetListeners().Clear();
        pressed->Add(this, &ComponentLeaderboard::OpenFriendsDashboard);
    }
}

void ComponentLeaderboard::OpenFriendsDashboard(Vellum::Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    Vellum::NetworkManager::GetInstance().LaunchDashboard(kFriendsDashboardPage);
}

// Only sets flags; the next update with time passing does the refresh and abandons a request still
// on its way. Clearing m_needsLayout keeps Update from laying out the old rows before then.
void ComponentLeaderboard::OnBeforeReset(Vellum::Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    m_needsRefresh = true;
    m_needsLayout = false;
}
} // namespace Pulpstrike
