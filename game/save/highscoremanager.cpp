// The high-score lists' table, their requests to the leaderboards and the replies bound to those requests.
#include "game/save/highscoremanager.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/ileaderboardview.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/core/gamework.h"
#include "game/save/achievementmanager.h"

namespace Pulpstrike
{
HighscoreManager& HighscoreManager::GetInstance()
{
    static HighscoreManager s_manager;
    return s_manager;
}

HighscoreManager::~HighscoreManager()
{
    // Shutdown leaves null pointers behind, so running it again here after an explicit call
    // deletes nothing twice.
    Shutdown();
}

bool HighscoreManager::InRange(int mode, int type)
{
    const bool modeOk = mode >= 0 && mode < kModeCount;
    const bool typeOk = type >= 0 && type < kListKinds;
    DEBUG_ASSERT_MSG(modeOk, "BETWEEN(mode, 0, GM_MAX)");
    DEBUG_ASSERT_MSG(typeOk, "BETWEEN(type, 0, LEADERBOARDTYPE_MAX)");
    return modeOk && typeOk;
}

void HighscoreManager::Init()
{
    m_loaded = true;
    ++m_loadCount;
}

QVHighscoreList* HighscoreManager::GetList(int mode, int type)
{
    return InRange(mode, type) ? m_lists[mode][type] : nullptr;
}

bool HighscoreManager::IsOnlineAllowed()
{
    const Vellum::ISocialNetworkUser* user = Vellum::SocialNetworkManager::GetInstance().GetLocalUser();
    // Having no local user does not block the request; only a user who disallows online play does.
    return user == nullptr || user->IsOnlineAllowed();
}

const char* HighscoreManager::GetLeaderboardName(int mode, int type)
{
    if (type == 3)
    {
        return mode == 0 ? "CLASSIC_WEEKLY_SCORES" : "NEW_MODE_WEEKLY_SCORES";
    }
    // Types 0 to 2 share the mode's board; they differ in the query options and in how the list
    // ranks and keeps entries.
    return AchievementManager::GetLeaderboardName(mode, 0);
}

QVHighscoreList* HighscoreManager::RequestList(int mode, int type)
{
    QVHighscoreList* list = ResetList(mode, type);
    if (list == nullptr)
    {
        return nullptr;
    }
    if (!IsOnlineAllowed())
    {
        list->AddScore(nullptr, 0, -2, nullptr);
        return list;
    }
    // Type 0 asks with option A alone, types 1 and 2 with neither option, and type 3 with both and
    // a span of 7 days.
    Vellum::LeaderboardQuery query;
    query.m_optionA = type == 0 || type == 3;
    query.m_timeSpanDays = type == 3 ? 7 : 0;
    query.m_optionB = query.m_optionA && type == 3;

    PruneRequests();
    auto request = std::make_unique<Request>();
    request->list = list;
    // The number ties the reply to this download: OnReply compares it with the list's current
    // request, so an outdated reply cannot fill the list.
    request->number = list->BeginRequest(gameWork.clockMs);
    Request* pending = request.get();
    // Stored before the board is called, because the callback holds the plain pointer and may run
    // inside RequestScores. Moving the unique_ptr does not move the request.
    m_requests.push_back(std::move(request));
    Vellum::LeaderboardAggregateProxy& board =
        *Vellum::SocialNetworkManager::GetInstance().GetLeaderboard(GetLeaderboardName(mode, type));
    const Vellum::SocialNetworkErrorType refused = board.RequestScores(
        &query, 1, kRequestCount, Vellum::LeaderboardScoresCallback(pending, &Request::OnReply));
    // If the reply already came during the call, it has finished the list, and a failure entry
    // must not be added on top.
    if (refused != Vellum::kSocialNetworkOk && !pending->answered)
    {
        // Refused: no reply will come.
        DEBUG_LOG("HighscoreManager::RequestList> %s refused the request (%d)", board.GetProxyId().c_str(),
                  int(refused));
        pending->answered = true;
        if (list->IsCurrentRequest(pending->number))
        {
            list->CancelRequest();
            list->AddScore(nullptr, 0, -2, nullptr);
        }
    }
    return list;
}

void HighscoreManager::Request::OnReply(Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
{
    // Worked out before answered is set, so a second reply to the same request counts as outdated.
    const bool current = !answered && list != nullptr && list->IsCurrentRequest(number);
    answered = true;
    if (current)
    {
        list->OnLeaderboardLoaded(error, view);
        // An empty success leaves nothing more to wait for.
        if (list->IsWaiting())
        {
            list->CancelRequest();
            list->AddScore(nullptr, 0, 0, nullptr);
        }
    }
    else if (view != nullptr)
    {
        // No list takes this view, so it has to be released here.
        view->Release();
    }
}

void HighscoreManager::PruneRequests()
{
    // Unanswered requests must stay, since the provider's callback still points to them. OnReply
    // does not call this, as it would destroy the object it is running in.
    m_requests.remove_if([](const std::unique_ptr<Request>& request) { return request->answered; });
}

QVHighscoreList* HighscoreManager::ResetList(int mode, int type)
{
    if (!InRange(mode, type))
    {
        return nullptr;
    }
    // A reference to the table's slot, so the new list is stored there. Later resets reuse the
    // same object, and pointers handed out earlier stay valid until Shutdown.
    QVHighscoreList*& list = m_lists[mode][type];
    if (list == nullptr)
    {
        list = new QVHighscoreList();
        list->SetRankByPosition(type != 1);
        list->SetKeepDuplicates(type == 2);
    }
    // Cancelled along with the emptying, so that a late reply cannot refill the list.
    list->CancelRequest();
    list->Clear();
    list->ResetFlags();
    return list;
}

void HighscoreManager::ClearList(int mode, int type)
{
    if (QVHighscoreList* list = GetList(mode, type))
    {
        list->CancelRequest();
        list->Clear();
    }
}

void HighscoreManager::ClearAll()
{
    ++m_reloadCount;
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        for (int type = 0; type < kListKinds; ++type)
        {
            ClearList(mode, type);
        }
    }
}

void HighscoreManager::Shutdown()
{
    for (const std::unique_ptr<Request>& request : m_requests)
    {
        // Detached before the lists are deleted: a reply arriving later finds null and releases
        // its view instead of touching freed memory.
        request->list = nullptr;
    }
    PruneRequests();
    for (auto& row : m_lists)
    {
        for (QVHighscoreList*& list : row)
        {
            delete list;
            // Null lets a later RequestList make the list anew.
            list = nullptr;
        }
    }
    m_loaded = false;
}

void HighscoreManager::Reset()
{
    Shutdown();
    m_loadCount = 0;
    m_reloadCount = 0;
}
} // namespace Pulpstrike
