// A recording social-network provider for tests: a type, an id and capabilities of the test's choosing, set
// answers, a record of every call (posts, 64-bit scores by board, unlocks, logins), and its own achievement,
// leaderboard, user, view and news-feed objects. The program itself registers no provider.
#pragma once

#include "engine/network/socialnetworking/achievement.h"
#include "engine/network/socialnetworking/inewsfeed.h"
#include "engine/network/socialnetworking/isocialnetworkprovider.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/leaderboard.h"
#include "engine/network/socialnetworking/leaderboardview.h"
#include "engine/network/socialnetworking/socialnetworkevent.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <tinyxml.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VellumTest
{
class FakeSocialProvider;

// A user of a fake provider; Release only counts (the test or the provider keeps it).
class FakeSocialUser : public Vellum::ISocialNetworkUser
{
public:
    FakeSocialUser(std::string id, std::string name, Vellum::SocialNetworkProviderType type = 0)
        : m_id(std::move(id)), m_name(std::move(name)), m_type(type)
    {
    }
    ~FakeSocialUser() override = default;
    void Release() override { ++released; }
    const char* GetId() const override { return m_id.c_str(); }
    const char* GetName() const override { return m_name.c_str(); }
    bool IsReady() const override { return ready; }
    bool IsOnlineAllowed() const override { return onlineAllowed; }
    Vellum::SocialNetworkProviderType GetProviderType() const override { return m_type; }

    bool ready = true;
    bool onlineAllowed = true;
    int released = 0;

private:
    std::string m_id;
    std::string m_name;
    Vellum::SocialNetworkProviderType m_type;
};

// A view whose hand-backs are counted; entries go in with AddEntry.
class FakeLeaderboardView final : public Vellum::LeaderboardView
{
public:
    ~FakeLeaderboardView() override = default;
    void Destroy() override { ++destroyed; }
    int GetTotalCount() const override { return GetEntryCount(); }
    void Release() override { ++released; }
    // Appends an entry of the user with the score and, when given, its rank text.
    void Add(Vellum::ISocialNetworkUser* user, Vellum::s64 score, const char* rank = nullptr)
    {
        Vellum::LeaderboardEntry entry(score, user);
        if (rank != nullptr)
        {
            entry.SetValue(Vellum::kLeaderboardValueRank, rank);
        }
        AddEntry(entry);
    }

    int destroyed = 0;
    int released = 0;
};

// A news item and a feed over a list of them.
class FakeNewsItem final : public Vellum::INewsItem
{
public:
    explicit FakeNewsItem(std::string text) : m_text(std::move(text)) {}
    const char* GetText() const override { return m_text.c_str(); }
    const char* GetTitle() const override { return ""; }
    const char* GetLink() const override { return ""; }
    int GetId() const override { return 0; }
    bool IsUnread() const override { return unread; }

    bool unread = true;

private:
    std::string m_text;
};

class FakeNewsFeed final : public Vellum::INewsFeed
{
public:
    bool HasFollowUp() const override { return followUp; }
    Vellum::INewsItem* GetCurrentItem() override { return current < items.size() ? &items[current] : nullptr; }
    void MarkCurrentRead() override
    {
        if (current < items.size())
        {
            items[current].unread = false;
        }
    }
    void RunFollowUp() override { ++followUps; }

    std::vector<FakeNewsItem> items;
    size_t current = 0;
    bool followUp = false;
    int followUps = 0;
};

// The recording provider. Made by the test; Destroy only marks it destroyed unless it was made with
// OwnedByManager, in which case the manager's shut-down deletes it.
class FakeSocialProvider : public Vellum::ISocialNetworkProvider
{
public:
    // One leaderboard request as it was asked.
    struct ScoreRequest
    {
        Vellum::LeaderboardQuery query;
        int first = 0;
        int count = 0;
        Vellum::LeaderboardScoresCallback callback;
    };

    class Board final : public Vellum::Leaderboard
    {
    public:
        Board(FakeSocialProvider* owner, const char* id) : m_owner(owner) { SetId(id); }
        ~Board() override = default;
        Vellum::SocialNetworkErrorType RequestScores(const Vellum::LeaderboardQuery* query, int first, int count,
                                                     Vellum::LeaderboardScoresCallback callback) override
        {
            requests.push_back({query != nullptr ? *query : Vellum::LeaderboardQuery(), first, count, callback});
            m_owner->m_requestOrder.emplace_back(GetId(), requests.size() - 1);
            m_owner->Record(std::string("RequestScores ") + GetId());
            return requestAnswer;
        }
        Vellum::SocialNetworkErrorType PostScore(Vellum::s64 score) override
        {
            m_owner->scores[GetId()].push_back(score);
            return postAnswer;
        }
        Vellum::s64 GetBestScore() override { return bestScore; }
        void Release() override
        {
            m_owner->released.push_back(std::string("leaderboard ") + GetId());
            delete this;
        }
        // Calls the callback of request index (the test answers when it likes).
        void Answer(size_t index, Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
        {
            requests.at(index).callback(error, view);
        }

        std::vector<ScoreRequest> requests;
        Vellum::SocialNetworkErrorType requestAnswer = Vellum::kSocialNetworkOk;
        Vellum::SocialNetworkErrorType postAnswer = Vellum::kSocialNetworkOk;
        Vellum::s64 bestScore = 0;

    private:
        FakeSocialProvider* m_owner;
    };

    class Award final : public Vellum::Achievement
    {
    public:
        Award(FakeSocialProvider* owner, const char* id) : m_owner(owner) { SetId(id); }
        ~Award() override = default;
        void Unlock() override
        {
            m_owner->unlocks.push_back(std::string("Unlock ") + GetId());
            Achievement::Unlock();
        }
        void ForceUnlock() override
        {
            m_owner->unlocks.push_back(std::string("ForceUnlock ") + GetId());
            Achievement::ForceUnlock();
        }
        void Submit() override { ++submits; }
        void Release() override
        {
            m_owner->released.push_back(std::string("achievement ") + GetId());
            delete this;
        }

        int submits = 0;

    private:
        FakeSocialProvider* m_owner;
    };

    static constexpr bool OwnedByManager = true;

    FakeSocialProvider(Vellum::SocialNetworkProviderType type, std::string id,
                       std::initializer_list<int> capabilities = {}, bool ownedByManager = false)
        : m_type(type), m_id(std::move(id)), m_ownedByManager(ownedByManager)
    {
        for (int capability : capabilities)
        {
            SetCapability(capability, true);
        }
    }
    ~FakeSocialProvider() override
    {
        // What the manager did not shut down is released here, so no object outlives its test.
        ISocialNetworkProvider::Shutdown();
    }

    // ---- what the test sets up ----
    // Adds (or replaces) a leaderboard or achievement object of the id, as the settings file would.
    Board* AddBoard(const char* id)
    {
        Board* board = new Board(this, id);
        AddLeaderboard(id, board);
        return board;
    }
    Award* AddAward(const char* id, int range = 1)
    {
        Award* award = new Award(this, id);
        award->SetRange(range);
        AddAchievement(id, award);
        return award;
    }
    Board* GetBoard(const char* id) { return static_cast<Board*>(GetLeaderboard(id)); }
    Award* GetAward(const char* id) { return static_cast<Award*>(GetAchievement(id)); }
    // The provider's signed-in user (kept by the provider; Release only counts).
    FakeSocialUser* SignIn(const char* name = "Pip", const char* id = "user-1")
    {
        m_users.push_back(std::make_unique<FakeSocialUser>(id, name, m_type));
        SetLocalUser(m_users.back().get());
        SetLoggedIn(true);
        return m_users.back().get();
    }
    void SignOut()
    {
        SetLocalUser(nullptr);
        SetLoggedIn(false);
    }
    FakeSocialUser* MakeUser(const char* id, const char* name)
    {
        m_users.push_back(std::make_unique<FakeSocialUser>(id, name, m_type));
        return m_users.back().get();
    }
    FakeLeaderboardView* MakeView()
    {
        m_views.push_back(std::make_unique<FakeLeaderboardView>());
        return m_views.back().get();
    }
    FakeNewsFeed& GetNewsFeed() { return m_newsFeed; }
    // The score requests over all boards, in the order they were asked.
    size_t GetScoreRequestCount() const { return m_requestOrder.size(); }
    ScoreRequest& GetScoreRequest(size_t n)
    {
        const auto& [board, index] = m_requestOrder.at(n);
        return GetBoard(board.c_str())->requests.at(index);
    }
    // Calls the callback of the n-th score request over all boards.
    void AnswerScoreRequest(size_t n, Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
    {
        GetScoreRequest(n).callback(error, view);
    }
    using ISocialNetworkProvider::AddAchievement;
    using ISocialNetworkProvider::AddLeaderboard;
    using ISocialNetworkProvider::GetAchievements;
    using ISocialNetworkProvider::GetLeaderboards;

    // ---- answers ----
    bool early = false;
    bool pausing = false;
    bool dashboardAnswer = true;
    bool newsAnswer = true;
    bool queryUserAnswer = true;
    bool requestForUserAnswer = true;
    bool groupQueryCAnswer = true;
    int groupQueryDAnswer = 0;
    void* providerObject = nullptr;
    Vellum::ISocialNetworkExtension* extension = nullptr;
    Vellum::IMultiplayerObject* multiplayerObject = nullptr;
    // Written into the provider's saved-state element as attribute "state" when not empty.
    std::string stateToSave;

    // ---- the record ----
    // Every call of the provider's operations that the manager routes, with its arguments, in order.
    std::vector<std::string> calls;
    std::vector<std::string> posts; // "network|message|picture"
    std::map<std::string, std::vector<Vellum::s64>> scores;
    std::vector<std::string> unlocks; // "Unlock <id>", "ForceUnlock <id>"
    std::vector<std::string> released;
    std::vector<std::string> credentials; // user names only
    std::vector<std::string> events;      // "name value key=value ..."
    // The saved-state element LoadSettings was given ("" when null; else its "state" attribute or "-").
    std::vector<std::string> savedStates;
    bool destroyed = false;

    // Calls of several providers in the order they were made, as "<id> <call>", when set.
    std::vector<std::string>* journal = nullptr;

    void Record(const std::string& call)
    {
        calls.push_back(call);
        if (journal != nullptr)
        {
            journal->push_back(m_id + " " + call);
        }
    }
    // The number of calls whose text is exactly call.
    size_t Count(const std::string& call) const
    {
        size_t count = 0;
        for (const std::string& made : calls)
        {
            count += made == call ? 1 : 0;
        }
        return count;
    }

    // ---- the provider ----
    bool ShouldInitializeEarly() override { return early; }
    void Initialize() override { Record("Initialize"); }
    void Shutdown() override
    {
        Record("Shutdown");
        ISocialNetworkProvider::Shutdown();
    }
    void Destroy() override
    {
        Record("Destroy");
        destroyed = true;
        if (m_ownedByManager)
        {
            delete this;
        }
    }
    void Update() override { Record("Update"); }
    void LoadSettings(const char* settingsFile, TiXmlElement* savedState, const char* product,
                      const char* platform) override;
    void PopulateAchievements() override { Record("PopulateAchievements"); }
    void SaveState(TiXmlElement* providerSave) override;
    Vellum::SocialNetworkProviderType GetType() override { return m_type; }
    const char* GetProviderID() override { return m_id.c_str(); }
    void Login() override { Record("Login"); }
    bool RequestNews(int request) override
    {
        Record("RequestNews " + std::to_string(request));
        return newsAnswer;
    }
    bool RequestForUser(Vellum::ISocialNetworkUser* user, Vellum::SocialNetworkUserCallback callback) override
    {
        (void)callback;
        Record(std::string("RequestForUser ") + (user != nullptr ? user->GetId() : "null"));
        return requestForUserAnswer;
    }
    bool LaunchDashboard(int page, int parameter) override
    {
        Record("LaunchDashboard " + std::to_string(page) + " " + std::to_string(parameter));
        return dashboardAnswer;
    }
    bool QueryUser(Vellum::ISocialNetworkUser* user, int value) override
    {
        Record(std::string("QueryUser ") + (user != nullptr ? user->GetId() : "null") + " " +
               std::to_string(value));
        return queryUserAnswer;
    }
    void PostMessage(Vellum::SocialPostNetwork network, const char* message, int a, const char* picture, int b,
                     int c) override
    {
        (void)a, (void)b, (void)c;
        posts.push_back(std::to_string(network) + "|" + (message != nullptr ? message : "") + "|" +
                        (picture != nullptr ? picture : ""));
    }
    void SetLoginCredentials(const char* userName, const char* password) override
    {
        (void)password;
        credentials.push_back(userName != nullptr ? userName : "");
    }
    void CustomOperation3(int a, int b, int c) override
    {
        Record("CustomOperation3 " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    void LogEvent(const Vellum::SocialNetworkEvent* event) override
    {
        std::string text = std::string(event->GetName()) + " " + std::to_string(event->GetValue());
        for (const auto& [key, value] : event->GetParameters())
        {
            text += " " + key + "=" + value;
        }
        events.push_back(text);
    }
    void RequestAsync(Vellum::SocialNetworkAsyncCallback callback) override
    {
        Record("RequestAsync");
        callback(Vellum::kSocialNetworkOk, this);
    }
    void GroupCommandA(int a, int b) override { Record("GroupCommandA " + std::to_string(a) + " " + std::to_string(b)); }
    void GroupCommandB() override { Record("GroupCommandB"); }
    bool GroupQueryC(int a) override
    {
        Record("GroupQueryC " + std::to_string(a));
        return groupQueryCAnswer;
    }
    int GroupQueryD(int a) override
    {
        Record("GroupQueryD " + std::to_string(a));
        return groupQueryDAnswer;
    }
    void GroupCommandE(int a, int b) override { Record("GroupCommandE " + std::to_string(a) + " " + std::to_string(b)); }
    void GroupCommandF(int a) override { Record("GroupCommandF " + std::to_string(a)); }
    void RequestWithCallback(int a, int b, Vellum::SocialNetworkRequestCallback callback) override
    {
        Record("RequestWithCallback " + std::to_string(a) + " " + std::to_string(b));
        callback(Vellum::kSocialNetworkOk, a + b);
    }
    void* GetProviderObject() override { return providerObject; }
    bool IsPausingGame() override { return pausing; }
    Vellum::IMultiplayerObject* GetMultiplayerObject() override { return multiplayerObject; }
    Vellum::ISocialNetworkExtension* GetExtension() override { return extension; }
    Vellum::Achievement* CreateAchievement(const char* id) override { return new Award(this, id); }
    Vellum::Leaderboard* CreateLeaderboard(const char* id) override { return new Board(this, id); }

private:
    Vellum::SocialNetworkProviderType m_type;
    std::string m_id;
    bool m_ownedByManager;
    std::vector<std::unique_ptr<FakeSocialUser>> m_users;
    std::vector<std::unique_ptr<FakeLeaderboardView>> m_views;
    std::vector<std::pair<std::string, size_t>> m_requestOrder; // (board, index in its requests)
    FakeNewsFeed m_newsFeed;
};

inline void FakeSocialProvider::LoadSettings(const char* settingsFile, TiXmlElement* savedState,
                                             const char* product, const char* platform)
{
    if (savedState == nullptr)
    {
        savedStates.push_back("");
    }
    else
    {
        const char* state = savedState->Attribute("state");
        savedStates.push_back(state != nullptr ? state : "-");
    }
    ISocialNetworkProvider::LoadSettings(settingsFile, savedState, product, platform);
}

inline void FakeSocialProvider::SaveState(TiXmlElement* providerSave)
{
    if (!stateToSave.empty())
    {
        providerSave->SetAttribute("state", stateToSave.c_str());
    }
}

// Gives the process's manager an aggregate proxy for each leaderboard and achievement id, as the settings
// file does at start-up (proxies are never removed, so this lasts for the rest of the test program).
inline void LoadSocialProxies(std::initializer_list<const char*> leaderboards,
                              std::initializer_list<const char*> achievements = {})
{
    std::string text = "<socialNetworkProviderSettings><leaderboards>";
    for (const char* id : leaderboards)
    {
        text += std::string("<leaderboard id=\"") + id + "\"/>";
    }
    text += "</leaderboards><achievements>";
    for (const char* id : achievements)
    {
        text += std::string("<achievement id=\"") + id + "\"/>";
    }
    text += "</achievements></socialNetworkProviderSettings>";
    std::string path = (std::filesystem::temp_directory_path() / "vellum-social-XXXXXX").string();
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0)
    {
        return;
    }
    ::close(descriptor);
    std::ofstream(path, std::ios::binary) << text;
    Vellum::IFileSystem* files = Vellum::CreateHostFileSystem(nullptr, true);
    Vellum::FileSystemManager::GetInstance()->Mount(files, 0x50C1A1u, 1000);
    Vellum::SocialNetworkManager::GetInstance().LoadAggregates(path.c_str(), "SD", nullptr);
    Vellum::FileSystemManager::GetInstance()->Unmount(files);
    std::remove(path.c_str());
}

// Registers fake providers with the process's manager for one test and shuts the manager's providers down
// afterwards (the fakes are only marked destroyed), with the preferred types back at 0.
class ScopedSocialProviders
{
public:
    ScopedSocialProviders() = default;
    ScopedSocialProviders(const ScopedSocialProviders&) = delete;
    ScopedSocialProviders& operator=(const ScopedSocialProviders&) = delete;
    ~ScopedSocialProviders()
    {
        Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
        social.Shutdown();
        social.SetPreferredProvider(0);
        social.SetPreferredNewsProvider(0);
        social.SetSpareProvider(0);
    }
    FakeSocialProvider& Add(FakeSocialProvider& provider)
    {
        Vellum::SocialNetworkManager::GetInstance().RegisterProvider(&provider);
        return provider;
    }
};
} // namespace VellumTest
