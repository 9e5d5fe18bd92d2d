// The social-network manager: every request's answer and log lines without a provider, each routing rule
// with recording providers, start-up, frame, pausing, shut-down, the proxies' fan-outs, the settings'
// proxy lists, the callbacks, the clock, and the extension proxy and multiplayer manager it drives.
#include "engine/network/socialnetworking/multiplayermanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "tests/engine/network/socialnetworking/socialnetworkproviderstandins.h"
#include "tests/engine/network/socialnetworking/socialnetworktesting.h"
#include "tests/support/fakesocialprovider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Vellum::SocialNetworkManager;
using VellumTest::FakeSocialProvider;
using VellumTest::FakeSocialUser;
using VellumTest::LogLines;

namespace
{
using Lines = std::vector<std::string>;

// Turns a bool into text, so that the table of requests can hold answers of different types in one
// string column.
std::string Flag(bool value)
{
    return value ? "true" : "false";
}

// Receives the manager's callbacks in three signatures and keeps the last error and result. The
// address of the record is bound into the callback, so the record must outlive the request.
struct AsyncRecord
{
    int calls = 0;
    Vellum::SocialNetworkErrorType error = Vellum::kSocialNetworkOk;
    // Starts as a pointer that is not null, so a callback that delivered null can be told from one
    // that did not run.
    void* result = this;
    void OnAsync(Vellum::SocialNetworkErrorType e, void* r)
    {
        ++calls;
        error = e;
        result = r;
    }
    void OnRequest(Vellum::SocialNetworkErrorType e, int value)
    {
        ++calls;
        error = e;
        // Stores the number in the pointer member, going through intptr_t so that the widths
        // match.
        result = reinterpret_cast<void*>(intptr_t(value));
    }
    void OnScores(Vellum::SocialNetworkErrorType e, Vellum::ILeaderboardView* view)
    {
        ++calls;
        error = e;
        result = view;
    }
};

class SocialManagerTest : public ::testing::Test
{
protected:
    // Shuts the manager's providers down when it goes, before the providers a test made go.
    struct Registration
    {
        SocialNetworkManager& manager;
        // Locals are destroyed in reverse order. A Registration made after the providers therefore
        // shuts the manager down while they still exist, also when a fatal check leaves the test
        // early.
        ~Registration() { manager.Shutdown(); }
    };
    // The result has to be kept in a named variable. Dropped, it would be destroyed at the end of
    // that statement and shut the providers down before the test had used them, hence nodiscard.
    [[nodiscard]] Registration Register(std::initializer_list<Vellum::ISocialNetworkProvider*> providers)
    {
        for (Vellum::ISocialNetworkProvider* provider : providers)
        {
            manager.RegisterProvider(provider);
        }
        return Registration{manager};
    }

    // The manager's proxies for the ids, as a settings file lists them.
    void LoadLists(const std::string& leaderboards, const std::string& achievements, const char* product = "SD",
                   const char* platform = nullptr)
    {
        // Wraps the fragments in a settings file without a provider section. With a null platform
        // the first registered provider's platform counts, as the cases for specific blocks show.
        const std::string path = files.Put("settings.xml", "<socialNetworkProviderSettings><leaderboards>" +
                                                               leaderboards + "</leaderboards><achievements>" +
                                                               achievements +
                                                               "</achievements></socialNetworkProviderSettings>");
        manager.LoadAggregates(path.c_str(), product, platform);
    }

    VellumTest::SocialFiles files;
    VellumTest::ReportCapture log;
    // Declared last and so destroyed first, while the log capture still exists.
    SocialNetworkManager manager;
};
} // namespace

TEST_F(SocialManagerTest, WithoutAProviderEveryRequestGivesItsNoneAnswerAndOnlyItsOwnLogLines)
{
    FakeSocialUser user("u1", "Una", 2);
    AsyncRecord record;
    Vellum::SocialNetworkEvent event("started", 3);
    // One request: a name for failure messages, the call with its answer turned into text, the
    // answer expected, and the exact log lines.
    struct Row
    {
        const char* request;
        std::function<std::string()> call;
        std::string answer;
        Lines lines;
    };
    // The rows run in order on one manager, so later rows see what earlier ones set. From its row
    // on, for instance, the preferred type is 2 when Initialize is called.
    const Row rows[] = {
        {"LaunchDashboard", [&] { return Flag(manager.LaunchDashboard(5, 0)); }, "false",
         {"LaunchDashboard - did not launch dashboard"}},
        {"PostMessage to a network", [&] { return manager.PostMessage(1, "m", 0, "icon", 0, 0), ""; }, "", {}},
        {"PostMessage", [&] { return manager.PostMessage("m", 0, "icon", 0, 0), ""; }, "", {}},
        {"RequestNews", [&] { return Flag(manager.RequestNews(1)); }, "false", {}},
        {"QueryUser", [&] { return Flag(manager.QueryUser(&user, 4)); }, "false", {}},
        {"QueryUser null", [&] { return Flag(manager.QueryUser(nullptr, 4)); }, "false", {}},
        {"LogEvent", [&] { return manager.LogEvent(&event), ""; }, "", {}},
        {"LogEvent value", [&] { return manager.LogEvent("e", 2), ""; }, "", {}},
        {"LogEvent pairs", [&] { return manager.LogEvent("e", "k", "v", nullptr, "w"), ""; }, "", {}},
        {"GroupCommandA", [&] { return manager.GroupCommandA(1, 2), ""; }, "", {}},
        {"GroupCommandB", [&] { return manager.GroupCommandB(), ""; }, "", {}},
        {"GroupQueryC", [&] { return Flag(manager.GroupQueryC(1)); }, "false", {}},
        {"GroupQueryD", [&] { return std::to_string(manager.GroupQueryD(1)); }, "0", {}},
        {"GroupCommandE", [&] { return manager.GroupCommandE(1, 2), ""; }, "", {}},
        {"GroupCommandF", [&] { return manager.GroupCommandF(1), ""; }, "", {}},
        {"RequestWithCallback",
         [&] {
             // The callback is not run when nobody takes the request, so the count stays 0 and a
             // caller must not wait for it.
             manager.RequestWithCallback(1, 2, Vellum::SocialNetworkRequestCallback(&record, &AsyncRecord::OnRequest));
             return std::to_string(record.calls);
         },
         "0", {}},
        {"GetProviderObject", [&] { return Flag(manager.GetProviderObject(2) != nullptr); }, "false", {}},
        {"RequestForUser", [&] { return Flag(manager.RequestForUser(&user)); }, "false", {}},
        {"RequestForUser null", [&] { return Flag(manager.RequestForUser(nullptr)); }, "false", {}},
        {"RequestAsync",
         [&] {
             // Unlike the request above, this one does call back at once, with error 1 and a null
             // result. The record is shared with that row, and its count of 1 also confirms that
             // nothing was called there.
             manager.RequestAsync(2, Vellum::SocialNetworkAsyncCallback(&record, &AsyncRecord::OnAsync));
             return std::to_string(record.calls) + " " + std::to_string(record.error) + " " +
                    Flag(record.result == nullptr);
         },
         "1 1 true", {}},
        {"Login", [&] { return manager.Login(2), ""; }, "", {}},
        {"IsLoggedIn", [&] { return Flag(manager.IsLoggedIn(2)); }, "false", {}},
        {"flags B to F",
         [&] {
             return Flag(manager.GetFlagB(1) || manager.GetFlagC(2) || manager.GetFlagD(2) || manager.GetFlagE(2) ||
                         manager.GetFlagF(2));
         },
         "false", {}},
        {"SetFlagF by type", [&] { return manager.SetFlagF(2, true), ""; }, "", {}},
        {"SetFlagF", [&] { return manager.SetFlagF(true), ""; }, "", {}},
        {"SetLoginCredentials", [&] { return manager.SetLoginCredentials(4, "who", "hunter2"), ""; }, "", {}},
        {"CustomOperation3", [&] { return manager.CustomOperation3(4, 1, 2, 3), ""; }, "", {}},
        {"IsAnyProviderLoggedIn", [&] { return Flag(manager.IsAnyProviderLoggedIn()); }, "false", {}},
        {"PreferredProviderIsLoggedIn", [&] { return Flag(manager.PreferredProviderIsLoggedIn()); }, "false", {}},
        {"AnyProviderHasCapability", [&] { return Flag(manager.AnyProviderHasCapability(5)); }, "false", {}},
        {"PreferredProviderHasCapability", [&] { return Flag(manager.PreferredProviderHasCapability(5)); },
         "false", {}},
        {"GetLocalUser", [&] { return Flag(manager.GetLocalUser() != nullptr); }, "false", {}},
        {"GetPausingProviderTypes", [&] { return std::to_string(manager.GetPausingProviderTypes()); }, "0", {}},
        {"PopulateAchievements", [&] { return manager.PopulateAchievements(), ""; }, "", {}},
        {"Update", [&] { return manager.Update(), ""; }, "", {}},
        {"SetPreferredProvider",
         [&] {
             // The type is remembered although no provider has it, while the local user stays
             // null: "2 false".
             manager.SetPreferredProvider(2);
             return std::to_string(manager.GetPreferredProviderType()) + " " +
                    Flag(manager.GetLocalUser() != nullptr);
         },
         "2 false", {"SetPreferredProvider 2"}},
        {"SetPreferredNewsProvider",
         [&] { return manager.SetPreferredNewsProvider(32), std::to_string(manager.GetPreferredNewsProviderType()); },
         "32", {}},
        {"Initialize", [&] { return manager.Initialize(), ""; }, "", {"About to initialize multiplayer manager."}},
        {"InitializeInOrder", [&] { return manager.InitializeInOrder(), ""; }, "",
         {"About to initialize multiplayer manager."}},
        {"the game's sign-in names",
         [&] {
             // These calls log nothing and change nothing that the two queries after them can see.
             manager.RequestSignIn(512);
             manager.Login(4, "who", "hunter2");
             return Flag(manager.IsProviderSignedIn(2) || manager.IsProviderActive(64));
         },
         "false", {}},
    };
    for (const Row& row : rows)
    {
        // Cleared for each row, so the lines compared belong to that request alone.
        log.Clear();
        EXPECT_EQ(row.call(), row.answer) << row.request;
        EXPECT_EQ(LogLines(log), row.lines) << row.request;
        // Playing without a provider is a normal state and must not trip an assertion.
        EXPECT_EQ(log.Assertions(), 0u) << row.request;
    }
    // The last row passes this password and nothing clears the log after it, so the search covers
    // that login. The earlier row that passes it allows no log line at all.
    EXPECT_EQ(log.Interleaved().find("hunter2"), std::string::npos) << "a password is never printed";
    // Two rows above initialized the manager, which also starts the shared multiplayer manager;
    // with no providers it must have found nothing.
    EXPECT_FALSE(Vellum::MultiplayerManager::GetInstance()->HasProvider());
}

TEST_F(SocialManagerTest, WithoutAProviderTheProxiesAndTheExtensionProxyGiveTheirNoneAnswers)
{
    // The ids are listed but no provider is registered, so the proxies exist with nothing bound to
    // them.
    LoadLists("<leaderboard id=\"CLASSIC_SCORES\"/>", "<achievement id=\"a.1\"/>");
    Vellum::LeaderboardAggregateProxy* board = manager.GetLeaderboard("CLASSIC_SCORES");
    ASSERT_NE(board, nullptr);
    AsyncRecord record;
    Vellum::LeaderboardQuery query;
    // The failure comes back as the return value and not through the callback, so a caller has to
    // check it.
    EXPECT_EQ(board->RequestScores(&query, 1, 25, Vellum::LeaderboardScoresCallback(&record, &AsyncRecord::OnScores)),
              Vellum::kSocialNetworkNoProvider);
    EXPECT_EQ(record.calls, 0) << "an unbound board never calls back";
    EXPECT_EQ(board->PostScore(100), Vellum::kSocialNetworkNoProvider);
    EXPECT_EQ(board->GetBestScore(), 0);
    EXPECT_STREQ(board->GetId(), "") << "an unbound board has no id of its own";
    EXPECT_STREQ(board->GetDisplayText(), "");
    EXPECT_FALSE(board->IsVisible());

    Vellum::AchievementAggregateProxy* award = manager.GetAchievement("a.1");
    EXPECT_STREQ(award->GetId(), "a.1") << "an achievement proxy answers its own id";
    log.Clear();
    award->Unlock();
    award->ForceUnlock();
    award->SetProgress(3);
    award->IncrementProgress();
    award->Submit();
    // The two unlocks announce themselves even with no provider to receive them. Setting or
    // raising progress and submitting add no line, so the list has exactly two entries.
    EXPECT_EQ(LogLines(log), (Lines{"Unlocking ID on all providers: a.1", "Unlocking ID on all providers: a.1"}));
    EXPECT_EQ(award->GetRange() + award->GetProgress(), 0);
    EXPECT_FALSE(award->IsComplete() || award->IsSecret());

    // The manager's map owns its proxies: handing one back frees nothing.
    board->Release();
    award->Release();
    // The same pointer comes back after Release, so a caller's Release does not end the proxy's
    // life and the map has no dangling entry.
    EXPECT_EQ(manager.GetLeaderboard("CLASSIC_SCORES"), board);
    EXPECT_STREQ(manager.GetAchievement("a.1")->GetId(), "a.1");

    Vellum::SocialNetworkExtensionProxy* extension = manager.GetExtensionProxy();
    EXPECT_EQ(extension->ExtensionOperation1(true) + extension->ExtensionOperation2(1) +
                  extension->ExtensionOperation3(1, 2, 3),
              0);
    EXPECT_FALSE(extension->ExtensionQuery1() || extension->ExtensionQuery2());
    EXPECT_EQ(extension->ExtensionObject(), nullptr);
    EXPECT_TRUE(extension->GetCallback6().IsEmpty());
}

TEST_F(SocialManagerTest, UnknownAndNullIdsAnswerTheCatchAllsAndAMissingFileStillLeavesThem)
{
    // B is listed twice, which must be accepted as one board.
    LoadLists("<leaderboard id=\"B\"/><leaderboard id=\"B\"/>", "<achievement id=\"A\"/>");
    EXPECT_EQ(manager.GetLeaderboard("unlisted"), manager.GetLeaderboard(""));
    // Null is a valid argument here and must not be read as a string.
    EXPECT_EQ(manager.GetLeaderboard(nullptr), manager.GetLeaderboard(""));
    EXPECT_EQ(manager.GetAchievement(nullptr), manager.GetAchievement(""));
    EXPECT_NE(manager.GetLeaderboard("B"), manager.GetLeaderboard(""));
    EXPECT_NE(manager.GetAchievement("A"), manager.GetAchievement(""));

    // This manager has loaded nothing before, so the catch-all proxies have to be made even when
    // the settings file cannot be opened. Game code that posts a score would otherwise call
    // through null.
    SocialNetworkManager fresh;
    log.Clear();
    fresh.LoadSettings(files.Path("missing.xml").c_str(), files.Path("missing-save.xml").c_str(), "SD", nullptr);
    EXPECT_EQ(log.Assertions(), 0u);
    EXPECT_TRUE(log.MessageContains("Error parsing file: " + files.Path("missing.xml")));
    ASSERT_NE(fresh.GetLeaderboard("CLASSIC_SCORES"), nullptr);
    EXPECT_EQ(fresh.GetLeaderboard("CLASSIC_SCORES"), fresh.GetLeaderboard(""));
    EXPECT_EQ(fresh.GetLeaderboard("CLASSIC_SCORES")->PostScore(5), Vellum::kSocialNetworkNoProvider);
    // Asked again after the score was posted: the missing file is an error message, and using the
    // catch-all afterwards is no assertion either.
    EXPECT_EQ(log.Assertions(), 0u);
}

TEST_F(SocialManagerTest, SpecificBlocksAddIdsByProductAndPlatformAndTheFirstDefinitionWins)
{
    FakeSocialProvider provider(2, "p");
    // Boards exist for two of the ids only, enough to check the binding at the end. Whether an id
    // is listed does not depend on the provider having its board.
    provider.AddBoard("GENERAL");
    provider.AddBoard("SD_ONLY");
    const Registration registered = Register({&provider});
    manager.SetPreferredProvider(2);
    // Each block tries one rule: a product list with commas, a platform without a product, and a
    // platform with a leading space. GENERAL appears twice, and the repeat must not disturb the
    // first definition.
    const std::string lists = "<leaderboard id=\"GENERAL\"/>"
                              "<specificLeaderboards product=\"SD,XX\"><leaderboard id=\"SD_ONLY\"/>"
                              "<leaderboard id=\"GENERAL\"/></specificLeaderboards>"
                              "<specificLeaderboards product=\"\"><leaderboard id=\"ANY_PRODUCT\"/>"
                              "</specificLeaderboards>"
                              "<specificLeaderboards platform=\"linux\"><leaderboard id=\"LINUX\"/>"
                              "</specificLeaderboards>"
                              "<specificLeaderboards product=\"SD\" platform=\" win32\"><leaderboard id=\"SPACED\"/>"
                              "</specificLeaderboards>";
    struct Case
    {
        const char* product;
        const char* platform;
        std::vector<std::string> listed;
    };
    // The table traces the matching. S does not match SD, so whole entries are compared. XX
    // matches as the second entry of "SD,XX". " win32" matches only the block written with the
    // same space, so nothing is trimmed. LINUX does not match linux, so case counts, and a null
    // product matches no block that names one.
    const Case cases[] = {
        {"SD", nullptr, {"ANY_PRODUCT", "GENERAL", "SD_ONLY"}}, // the first provider's platform: win32
        {"S", nullptr, {"ANY_PRODUCT", "GENERAL"}},
        {"XX", "linux", {"ANY_PRODUCT", "GENERAL", "LINUX", "SD_ONLY"}},
        {"SD", " win32", {"ANY_PRODUCT", "GENERAL", "SD_ONLY", "SPACED"}},
        {nullptr, "LINUX", {"ANY_PRODUCT", "GENERAL"}},
    };
    for (const Case& c : cases)
    {
        // A new manager for each case, so that ids listed in one case cannot show up in the next.
        SocialNetworkManager reader;
        reader.RegisterProvider(&provider); // not shut down: the provider stays the outer manager's
        const std::string path = files.Put("lists.xml", "<socialNetworkProviderSettings><leaderboards>" + lists +
                                                            "</leaderboards></socialNetworkProviderSettings>");
        reader.LoadAggregates(path.c_str(), c.product, c.platform);
        std::vector<std::string> listed;
        for (const char* id : {"GENERAL", "SD_ONLY", "ANY_PRODUCT", "LINUX", "SPACED"})
        {
            // An id that was not listed answers the catch-all, so a different pointer means the id
            // is in the lists.
            if (reader.GetLeaderboard(id) != reader.GetLeaderboard(""))
            {
                listed.push_back(id);
            }
        }
        // The ids are probed in another order than the expected lists, which are alphabetical.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed) << (c.product != nullptr ? c.product : "null") << " "
                                    << (c.platform != nullptr ? c.platform : "null");
    }

    // No platform and no provider: only blocks without a platform apply.
    LoadLists(lists, "<achievement id=\"X\"/><specificAchievements product=\"SD\"><achievement id=\"X\"/>"
                     "</specificAchievements>");
    EXPECT_EQ(manager.GetLeaderboard("LINUX"), manager.GetLeaderboard(""));
    EXPECT_NE(manager.GetAchievement("X"), manager.GetAchievement(""));
    // The proxy binds the preferred provider's board of its id.
    EXPECT_EQ(manager.GetLeaderboard("SD_ONLY")->GetBound(), provider.GetBoard("SD_ONLY"));
    // The id is read from the bound board; an unbound proxy would answer an empty one.
    EXPECT_STREQ(manager.GetLeaderboard("SD_ONLY")->GetId(), "SD_ONLY");
    // The Registration shuts the manager down once more when the test ends, so a second Shutdown
    // must be harmless.
    manager.Shutdown();
}

TEST_F(SocialManagerTest, PreferredFirstRequestsFallBackToTheFirstCapableProviderInRegistrationOrder)
{
    // The capabilities overlap on purpose: 5 is shared by B and C, 20 by A and C, and B alone has
    // 16 and 17. Each request below can then be traced to preference or to registration order.
    FakeSocialProvider a(1, "A", {20});
    FakeSocialProvider b(2, "B", {5, 16, 17});
    FakeSocialProvider c(32, "C", {5, 20});
    const Registration registered = Register({&a, &b, &c});
    manager.SetPreferredProvider(2);
    log.Clear();
    // The page number doubles as the capability asked for. B and C both have 5, and B gets the
    // call because it is preferred.
    EXPECT_TRUE(manager.LaunchDashboard(5, 7));
    EXPECT_EQ(b.calls, Lines{"LaunchDashboard 5 7"});
    a.dashboardAnswer = false;
    // A and C both have 20 and A was registered first. Its false answer is final: the request does
    // not move on to C.
    EXPECT_FALSE(manager.LaunchDashboard(20, 1)) << "the preferred provider lacks 20: the first capable, A";
    EXPECT_EQ(a.calls, Lines{"LaunchDashboard 20 1"});
    EXPECT_FALSE(manager.LaunchDashboard(9, 0));
    // One line for each launch. The second says that a page was launched with A although A
    // answered false, so the line tells who was asked and not whether it worked. The third is for
    // page 9, which no provider has.
    EXPECT_EQ(LogLines(log), (Lines{"LaunchDashboard with preferred provider",
                                    "LaunchDashboard - launched page with provider A",
                                    "LaunchDashboard - did not launch dashboard"}));

    // The form without a network argument posts as network 0, as the first recorded entry shows.
    // The post to network 3 leaves no entry with B.
    manager.PostMessage("score!", 0, "icon", 0, 0);
    manager.PostMessage(1, "again", 0, "pic", 0, 0);
    manager.PostMessage(3, "nobody", 0, "pic", 0, 0);
    EXPECT_EQ(b.posts, (Lines{"0|score!|icon", "1|again|pic"}));

    // News: the news provider first, else preferred first.
    EXPECT_TRUE(manager.RequestNews(1));
    EXPECT_EQ(a.Count("RequestNews 1"), 1u) << "no news provider and the preferred lacks 20";
    // Type 32 is C, which has 20 but stands after A, so the next request shows the news preference
    // winning over registration order.
    manager.SetPreferredNewsProvider(32);
    EXPECT_TRUE(manager.RequestNews(2));
    EXPECT_EQ(c.Count("RequestNews 2"), 1u);
    // B is now both the news provider and the preferred one and lacks 20, so the request passes
    // over both choices and ends at A, the first capable.
    manager.SetPreferredNewsProvider(2);
    manager.RequestNews(3);
    EXPECT_EQ(a.Count("RequestNews 3"), 1u) << "a news provider without 20 is passed over";

    // The preferred provider's local user; a change of preference shows at the next call.
    FakeSocialUser* pip = b.SignIn("Pip");
    EXPECT_EQ(manager.GetLocalUser(), pip);
    EXPECT_TRUE(manager.PreferredProviderIsLoggedIn());
    EXPECT_TRUE(manager.PreferredProviderHasCapability(16));
    // No provider of type 64 is registered. The questions about the preferred provider now answer
    // null or false, while those about any provider still find B.
    manager.SetPreferredProvider(64);
    EXPECT_EQ(manager.GetLocalUser(), nullptr);
    EXPECT_FALSE(manager.PreferredProviderHasCapability(16));
    EXPECT_TRUE(manager.AnyProviderHasCapability(16));
    EXPECT_TRUE(manager.IsAnyProviderLoggedIn());
}

TEST_F(SocialManagerTest, FirstCapableTypedUserAndEveryProviderRulesReachTheRightProviders)
{
    // Three providers share type 4 and differ in capabilities, so the rules separate: by type the
    // first match is plain, by capability it is first, and second is reached only when a rule goes
    // on past these two.
    FakeSocialProvider plain(4, "plain");
    FakeSocialProvider first(4, "first", {15, 23, 27, 29});
    FakeSocialProvider second(4, "second", {15, 21, 23, 27});
    FakeSocialProvider other(2, "other", {21});
    const Registration registered = Register({&plain, &first, &second, &other});
    // First capable: only the first provider with the capability is asked.
    manager.LogEvent("start", "level", "3", "mode", nullptr);
    EXPECT_EQ(first.events, Lines{"start 0 level=3"});
    EXPECT_TRUE(second.events.empty());
    manager.GroupCommandA(1, 2);
    manager.GroupCommandB();
    EXPECT_TRUE(manager.GroupQueryC(5));
    manager.GroupCommandE(3, 4);
    manager.GroupCommandF(6);
    EXPECT_EQ(first.calls, (Lines{"GroupCommandA 1 2", "GroupCommandB", "GroupQueryC 5", "GroupCommandE 3 4",
                                  "GroupCommandF 6"}));
    EXPECT_TRUE(second.calls.empty());
    AsyncRecord record;
    manager.RequestWithCallback(2, 3, Vellum::SocialNetworkRequestCallback(&record, &AsyncRecord::OnRequest));
    EXPECT_EQ(record.calls, 1) << "the provider got a copy of the callback";

    // First non-zero answer: a capable provider answering 0 does not stop the walk.
    second.groupQueryDAnswer = 7;
    // The calls recorded so far are cleared before the walk over GroupQueryD is counted.
    first.calls.clear();
    EXPECT_EQ(manager.GroupQueryD(9), 7);
    // One call each makes 2: the walk asked first, got 0, and went on to second.
    EXPECT_EQ(first.Count("GroupQueryD 9") + second.Count("GroupQueryD 9"), 2u);

    // By type: the first provider of the type only, and GetProviderObject checks it alone.
    plain.SetLoggedIn(true);
    EXPECT_TRUE(manager.IsLoggedIn(4));
    manager.Login(4);
    EXPECT_EQ(plain.Count("Login") + first.Count("Login"), 1u);
    EXPECT_EQ(plain.Count("Login"), 1u);
    int object = 0;
    // The object is given to a provider that does have 27. Getting null below proves that the
    // search ended at plain and did not try the next provider of that type.
    first.providerObject = &object;
    EXPECT_EQ(manager.GetProviderObject(4), nullptr) << "the first of type 4 lacks 27";
    AsyncRecord async;
    manager.RequestAsync(4, Vellum::SocialNetworkAsyncCallback(&async, &AsyncRecord::OnAsync));
    EXPECT_EQ(async.calls, 1);
    EXPECT_EQ(plain.Count("RequestAsync") + first.Count("RequestAsync"), 1u);
    EXPECT_EQ(plain.Count("RequestAsync"), 1u);

    // Every provider of the type, and every provider.
    manager.SetLoginCredentials(4, "who", "secret");
    manager.CustomOperation3(4, 1, 2, 3);
    manager.SetFlagF(2, false);
    EXPECT_FALSE(other.GetFlagF());
    manager.SetFlagF(false);
    for (FakeSocialProvider* provider : {&plain, &first, &second})
    {
        // The name is compared once per provider, so sending the credentials twice would fail as
        // well.
        EXPECT_EQ(provider->credentials, Lines{"who"}) << provider->GetProviderID();
        EXPECT_EQ(provider->Count("CustomOperation3 1 2 3"), 1u) << provider->GetProviderID();
        EXPECT_FALSE(provider->GetFlagF());
    }
    EXPECT_TRUE(other.credentials.empty());

    // The user's provider: QueryUser needs 21 of it; a null user goes to a capable preferred provider.
    FakeSocialUser typeFour("u4", "Four", 4);
    FakeSocialUser typeTwo("u2", "Two", 2);
    // second is of type 4 and has 21, but it is not tried once plain was chosen by the user's
    // type.
    EXPECT_FALSE(manager.QueryUser(&typeFour, 1)) << "plain, the first of type 4, lacks 21";
    EXPECT_TRUE(manager.QueryUser(&typeTwo, 2));
    // Two providers have 21, yet a request with a null user does not fall back to the first
    // capable one; it needs a preferred provider.
    EXPECT_FALSE(manager.QueryUser(nullptr, 3)) << "no preferred provider";
    manager.SetPreferredProvider(2);
    EXPECT_TRUE(manager.QueryUser(nullptr, 4));
    // Only the two accepted queries are listed, so the refused ones did not reach this provider.
    EXPECT_EQ(other.calls, (Lines{"QueryUser u2 2", "QueryUser null 4"}));
    EXPECT_TRUE(manager.RequestForUser(&typeFour)) << "no capability is needed";
    EXPECT_EQ(plain.Count("RequestForUser u4"), 1u);
}

TEST_F(SocialManagerTest, StartUpFrameAndShutDownWalkTheProvidersInOrder)
{
    // This provider is on the heap because the manager is to free it at shut-down, so late must
    // not be used after that point. early is a local and can still be examined then.
    auto* late = new FakeSocialProvider(2, "late", {}, FakeSocialProvider::OwnedByManager);
    FakeSocialProvider early(512, "early");
    early.early = true;
    const Registration registered = Register({late, &early});
    log.Clear();
    // Nothing was preferred before this call. The first registered provider, late, supplies the
    // type, and the change is logged before the multiplayer manager starts.
    manager.Initialize();
    EXPECT_EQ(LogLines(log), (Lines{"SetPreferredProvider 2", "About to initialize multiplayer manager."}))
        << "without a preferred provider the first one's type is made preferred";
    EXPECT_EQ(manager.GetPreferredProvider(), late);
    log.Clear();
    // Both providers write to one journal, since their separate call lists cannot show who came
    // first.
    Lines journal;
    late->journal = &journal;
    early.journal = &journal;
    manager.InitializeInOrder();
    EXPECT_EQ(journal, (Lines{"early Initialize", "late Initialize"})) << "the early provider starts first";
    // There is no SetPreferredProvider line this time, because the choice made by the first start
    // is kept.
    EXPECT_EQ(LogLines(log), Lines{"About to initialize multiplayer manager."});
    // Each start reaches the providers again, so two starts mean two Initialize calls.
    EXPECT_EQ(early.calls, (Lines{"Initialize", "Initialize"}));
    EXPECT_EQ(late->calls, (Lines{"Initialize", "Initialize"}));

    late->pausing = true;
    early.pausing = true;
    // Types are single bits and are combined: 2 | 512 = 514. Once early stops pausing, 2 is left.
    EXPECT_EQ(manager.GetPausingProviderTypes(), 514u);
    early.pausing = false;
    EXPECT_EQ(manager.GetPausingProviderTypes(), 2u);
    journal.clear();
    manager.Update();
    EXPECT_EQ(journal, (Lines{"late Update", "early Update"})) << "registration order";
    // The journal is a local that is gone before the Registration shuts the manager down at the
    // end, so the providers must not keep pointers to it.
    late->journal = nullptr;
    early.journal = nullptr;

    manager.SetPreferredNewsProvider(512);
    manager.SetSpareProvider(512);
    EXPECT_EQ(manager.GetSpareProvider(), &early);
    // Called here and not left to the Registration, so that the state after the shut-down can be
    // checked.
    manager.Shutdown();
    EXPECT_EQ(manager.GetProviderCount(), 0);
    // Shutdown comes before Destroy, so a provider can still finish its work before it is
    // released.
    EXPECT_EQ(early.calls, (Lines{"Initialize", "Initialize", "Update", "Shutdown", "Destroy"}));
    EXPECT_TRUE(early.destroyed);
    // The manager must forget its pointers along with the providers: late has been freed, so a
    // pointer kept here would dangle.
    EXPECT_EQ(manager.GetPreferredProvider(), nullptr);
    EXPECT_EQ(manager.GetSpareProvider(), nullptr);
    EXPECT_EQ(manager.GetLocalUser(), nullptr);
    EXPECT_FALSE(manager.RequestNews(1)) << "the destroyed news provider is not asked";
    EXPECT_EQ(manager.GetPreferredProviderType(), 2) << "the preferred type is kept";
}

TEST_F(SocialManagerTest, TheProxiesFollowThePreferredProviderAndFanOutToEveryProvider)
{
    // The ids are listed before a provider is registered, so the proxies have to bind to boards
    // that appear later.
    LoadLists("<leaderboard id=\"B\"/>", "<achievement id=\"A\"/>");
    FakeSocialProvider one(2, "one");
    FakeSocialProvider two(64, "two");
    FakeSocialProvider three(512, "three");
    const Registration registered = Register({&one, &two, &three});
    for (FakeSocialProvider* provider : {&one, &two, &three})
    {
        provider->AddBoard("B");
    }
    // The preferred provider, two, gets the board but not the achievement. That makes the
    // leaderboard proxy bound and the achievement proxy unbound at the same time.
    one.AddAward("A", 3);
    three.AddAward("A", 3);
    manager.SetPreferredProvider(64);
    Vellum::LeaderboardAggregateProxy* board = manager.GetLeaderboard("B");
    EXPECT_EQ(board->GetBound(), two.GetBoard("B"));

    two.GetBoard("B")->postAnswer = Vellum::kSocialNetworkFailed;
    // The score goes to all three providers and a failure does not stop it. The value 1 << 40 does
    // not fit in 32 bits, so a narrowing on the way would show in the recorded scores.
    EXPECT_EQ(board->PostScore(Vellum::s64(1) << 40), Vellum::kSocialNetworkFailed) << "0, 2, 0: 2";
    three.GetBoard("B")->postAnswer = Vellum::SocialNetworkErrorType(6);
    // The answers are now 0, 2 and 6, and a later answer replaces an earlier one, so 6 is returned
    // and the 2 is lost.
    EXPECT_EQ(board->PostScore(9), Vellum::SocialNetworkErrorType(6)) << "the last non-zero answer";
    for (FakeSocialProvider* provider : {&one, &two, &three})
    {
        EXPECT_EQ(provider->scores["B"], (std::vector<Vellum::s64>{Vellum::s64(1) << 40, 9}));
    }
    one.GetBoard("B")->bestScore = -3;
    two.GetBoard("B")->bestScore = -1;
    three.GetBoard("B")->bestScore = -8;
    // The highest value is sought starting from 0: with -3, -1 and -8 nothing exceeds it, and with
    // 40 the third provider's score wins.
    EXPECT_EQ(board->GetBestScore(), 0) << "a negative best never wins";
    three.GetBoard("B")->bestScore = 40;
    EXPECT_EQ(board->GetBestScore(), 40);

    // The achievement is unlocked everywhere, bound or not; progress travels only while bound.
    Vellum::AchievementAggregateProxy* award = manager.GetAchievement("A");
    EXPECT_EQ(award->GetBound(), nullptr) << "the preferred provider has no achievement A";
    // The proxy is unbound at this point, so this progress goes nowhere, while the unlock on the
    // next line still reaches both providers that have A.
    award->SetProgress(2);
    award->ForceUnlock();
    EXPECT_EQ(one.unlocks, Lines{"ForceUnlock A"});
    EXPECT_EQ(three.unlocks, Lines{"ForceUnlock A"});
    // The unlock raised the progress to the full range of 3.
    EXPECT_EQ(one.GetAward("A")->GetProgress(), 3) << "SetProgress did not travel, the unlock did";
    manager.SetPreferredProvider(2);
    award = manager.GetAchievement("A");
    EXPECT_EQ(award->GetBound(), one.GetAward("A"));
    // Now that the proxy is bound, progress is sent to the other providers too. Both awards go to
    // 1 and then to 2, and the third provider's count shows that it took part.
    award->SetProgress(1);
    award->IncrementProgress();
    EXPECT_EQ(three.GetAward("A")->GetProgress(), 2);
    EXPECT_EQ(award->GetProgress(), 2);
    EXPECT_EQ(award->GetRange(), 3);
    award->Unlock();
    EXPECT_EQ(one.GetAward("A")->submits, 4) << "force unlock, progress, increment, unlock";

    // The view the bound board hands back comes through the proxy's callback.
    AsyncRecord record;
    Vellum::LeaderboardQuery query;
    // The request goes to the bound board alone, and its callback runs only when the provider
    // answers further down.
    EXPECT_EQ(manager.GetLeaderboard("B")->RequestScores(
                  &query, 1, 25, Vellum::LeaderboardScoresCallback(&record, &AsyncRecord::OnScores)),
              Vellum::kSocialNetworkOk);
    VellumTest::FakeLeaderboardView* view = one.MakeView();
    // Answers the first waiting request, index 0. The record's result starts as its own address,
    // so finding the view there proves that the callback ran.
    one.AnswerScoreRequest(0, Vellum::kSocialNetworkOk, view);
    EXPECT_EQ(record.result, view);
    manager.Shutdown();
    // The boards belong to the providers while the proxies belong to the manager and live on, so
    // each binding must be cleared at shut-down.
    EXPECT_EQ(manager.GetLeaderboard("B")->GetBound(), nullptr) << "no proxy keeps a released board";
}

TEST_F(SocialManagerTest, TheExtensionProxyFollowsThePreferredProviderAndTheMultiplayerManagerTakesTheFirstObject)
{
    // Operation 2 answers the base plus 2, so 12 means a's extension and 22 means b's.
    VellumTest::StandInExtension first(10);
    VellumTest::StandInExtension preferred(20);
    FakeSocialProvider a(1, "a", {28});
    FakeSocialProvider b(2, "b");
    a.extension = &first;
    b.extension = &preferred;
    VellumTest::StandInMultiplayerObject object;
    object.answer = true;
    b.multiplayerObject = &object;
    object.owner = &b;
    const Registration registered = Register({&a, &b});
    LoadLists("", "");
    manager.SetPreferredProvider(2);
    Vellum::SocialNetworkExtensionProxy* extension = manager.GetExtensionProxy();
    EXPECT_EQ(extension->ExtensionOperation2(0), 12) << "the preferred provider lacks 28: the first capable";
    // Only the provider is changed; the proxy is not told, so it has to look for its target at
    // each call.
    b.SetCapability(28, true);
    EXPECT_EQ(extension->ExtensionOperation2(0), 22) << "the next call goes to the preferred provider";

    // Starting the manager also starts the shared multiplayer manager. Provider a has no
    // multiplayer object, so b's is taken, and with it type 2.
    manager.Initialize();
    Vellum::MultiplayerManager* multiplayer = Vellum::MultiplayerManager::GetInstance();
    EXPECT_TRUE(multiplayer->HasProvider());
    EXPECT_EQ(multiplayer->GetMultiplayerObject(), &object);
    EXPECT_EQ(multiplayer->GetProviderType(), 2);
    manager.Shutdown();
    // The shared instance outlives this test while the object is a local of it, so a pointer kept
    // past Shutdown would dangle for whichever test comes next.
    EXPECT_FALSE(multiplayer->HasProvider()) << "the destroyed provider's object is dropped";
}

TEST_F(SocialManagerTest, ProvidersReachTheGamesCallbacksThroughTheNotifications)
{
    // Writes each callback as one line of text with its arguments, so a single comparison checks
    // order, values and the number of calls.
    struct Heard
    {
        Lines calls;
        void SignIn(Vellum::SocialNetworkErrorType e, Vellum::SocialNetworkProviderType t, Vellum::ISocialNetworkUser* u)
        {
            calls.push_back("signIn " + std::to_string(e) + " " + std::to_string(t) + " " +
                            (u != nullptr ? u->GetName() : "null"));
        }
        // It has the signature of SignIn but another prefix, so if the callback replaced further
        // down were still called, a line beginning with "other" would appear.
        void Other(Vellum::SocialNetworkErrorType e, Vellum::SocialNetworkProviderType t, Vellum::ISocialNetworkUser*)
        {
            calls.push_back("other " + std::to_string(e) + " " + std::to_string(t));
        }
        void Login(Vellum::SocialNetworkErrorType e, bool a, Vellum::SocialNetworkProviderType t, bool c)
        {
            calls.push_back("login " + std::to_string(e) + Flag(a) + std::to_string(t) + Flag(c));
        }
        void Post(bool ok, Vellum::SocialPostNetwork n) { calls.push_back("post " + Flag(ok) + std::to_string(n)); }
        void Result(bool ok) { calls.push_back("result " + Flag(ok)); }
        void News(Vellum::SocialNetworkErrorType e, Vellum::INewsFeed* f)
        {
            calls.push_back("news " + std::to_string(e) + Flag(f != nullptr));
        }
    } heard;
    // With no callback installed a notification must do nothing, as providers may report before
    // the game has set one.
    manager.NotifySignIn(Vellum::kSocialNetworkOk, 2, nullptr); // nothing installed: nothing happens
    manager.SetSignInCallback(SocialNetworkManager::SignInCallback(&heard, &Heard::Other));
    manager.SetSignInCallback(SocialNetworkManager::SignInCallback(&heard, &Heard::SignIn));
    manager.SetLoginRequestCallback(SocialNetworkManager::LoginRequestCallback(&heard, &Heard::Login));
    manager.SetPostCallback(SocialNetworkManager::PostCallback(&heard, &Heard::Post));
    manager.SetPostResultCallback(SocialNetworkManager::PostResultCallback(&heard, &Heard::Result));
    manager.SetNewsFeedCallback(SocialNetworkManager::NewsFeedCallback(&heard, &Heard::News));
    FakeSocialUser pip("1", "Pip", 2);
    VellumTest::FakeNewsFeed feed;
    manager.NotifySignIn(Vellum::kSocialNetworkOk, 2, &pip);
    manager.NotifyLoginRequest(Vellum::kSocialNetworkOk, true, 4, false);
    // One notification feeds two callbacks: the post callback gets the success flag and the
    // network, then the result callback gets the flag alone.
    manager.NotifyPost(true, 0);
    manager.NotifyNewsFeed(Vellum::kSocialNetworkFailed, &feed);
    // Read "login 0true4false" as error 0, first flag true, type 4, second flag false. Swapped
    // flags or a mixed-up type would change the text.
    EXPECT_EQ(heard.calls,
              (Lines{"signIn 0 2 Pip", "login 0true4false", "post true0", "result true", "news 2true"}))
        << "the second sign-in callback replaced the first";
}

TEST_F(SocialManagerTest, TheClockRunsOnFromTheReferenceTime)
{
    // Static, so that the lambda can use it without a capture and still convert to a plain
    // function pointer.
    static Vellum::s64 s_now = 5000;
    manager.SetClockFunction([] { return s_now; });
    // Sets a reference: the clock shows 5000 when the time is declared to be 1000. From then on
    // the answer is 1000 plus what the clock has gained, so 5090 gives 1000 + 90 = 1090.
    manager.SetTime(1000);
    EXPECT_EQ(manager.GetTime(), 1000);
    s_now += 90;
    EXPECT_EQ(manager.GetTime(), 1090);
    manager.SetClockFunction(nullptr);
    SocialNetworkManager fresh;
    const Vellum::s64 system = Vellum::GetTime();
    // The two readings are taken one after the other and the clock may tick between them, so a
    // difference of 1 is allowed.
    EXPECT_LE(std::llabs(fresh.GetTime() - system), 1) << "the system time before any SetTime";
}
