// High-score lists: merging, order, ranks and display names, and the downloads through a test provider
// that answers when told to (a reply, an error, a time-out, a late reply after the request or the lists
// went away).
#include "game/save/highscoremanager.h"

#include "engine/network/socialnetworking/ileaderboardview.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/core/gamework.h"
#include "tests/support/fakesocialprovider.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Pulpstrike;
using Vellum::LeaderboardEntry;

namespace
{
// The name serves as both of the base's name arguments, and the 2 is the number that the fixture's
// provider is made with. A user with online set to false makes a request fail before it reaches a
// board.
class User : public VellumTest::FakeSocialUser
{
public:
    explicit User(const std::string& name, bool online = true) : FakeSocialUser(name, name, 2)
    {
        onlineAllowed = online;
    }
};

using View = VellumTest::FakeLeaderboardView;

const char* const kBoards[] = {"CLASSIC_SCORES", "NEW_MODE_SCORES", "CLASSIC_WEEKLY_SCORES",
                               "NEW_MODE_WEEKLY_SCORES"};

// Requests go from the manager to the board of a fake provider, which holds them by index until
// the test calls AnswerScoreRequest. That lets a test place a reply before a time-out, after it,
// or after the lists are gone. The score manager, the social network manager and gameWork are
// shared by all tests, so SetUp and TearDown put back what a test changes.
class HighscoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HighscoreManager::GetInstance().Reset();
        // The time-out is measured on this clock, which moves only when a test adds to it.
        gameWork.clockMs = 1000000;
        VellumTest::LoadSocialProxies({kBoards[0], kBoards[1], kBoards[2], kBoards[3]});
        for (const char* board : kBoards)
        {
            provider.AddBoard(board);
        }
        providers.Add(provider);
        // The number must be that of the registered provider. With a number that nobody has,
        // requests are refused.
        social().SetPreferredProvider(2);
    }
    void TearDown() override
    {
        HighscoreManager::GetInstance().Reset();
        // The local user is an object in the test's body and no longer exists here, so the
        // provider must let go of its pointer.
        provider.SetLocalUser(nullptr);
        gameWork.clockMs = 0;
    }
    static Vellum::SocialNetworkManager& social() { return Vellum::SocialNetworkManager::GetInstance(); }
    static HighscoreManager& scores() { return HighscoreManager::GetInstance(); }
    // The list's (display name, rank, score) in order.
    static std::vector<std::string> Rows(const QVHighscoreList& list)
    {
        std::vector<std::string> rows;
        for (const QVHighscore& entry : list.GetEntries())
        {
            rows.push_back(std::string(entry.displayName) + " " + std::to_string(entry.rank) + " " +
                           std::to_string(entry.score));
        }
        return rows;
    }

    // Every board answers its requests with this (kSocialNetworkOk: the reply comes when the test says).
    void Refuse(Vellum::SocialNetworkErrorType answer)
    {
        for (const char* board : kBoards)
        {
            provider.GetBoard(board)->requestAnswer = answer;
        }
    }

    // Declared before the registration below it, so it is destroyed after it and stays alive for
    // as long as it is registered.
    VellumTest::FakeSocialProvider provider{2, "boards"};
    VellumTest::ScopedSocialProviders providers;
    VellumTest::ReportCapture log;
};

using Table = std::vector<std::string>;
} // namespace

TEST_F(HighscoreTest, AMergingListKeepsEachPlayersBestScoreWhateverTheLetterCase)
{
    QVHighscoreList list;
    // The arguments are name, score, rank and user. The lower score of 50 is ignored together with
    // its rank 6. The higher 200 replaces the score but not the rank, so the entry still shows 5.
    list.AddScore("abc", 100, 5, nullptr);
    list.AddScore("ABC", 50, 6, nullptr);
    EXPECT_EQ(Rows(list), (Table{"ABC 5 100"}));
    list.AddScore("Abc", 200, 7, nullptr);
    EXPECT_EQ(Rows(list), (Table{"ABC 5 200"}));
    // Kept duplicates are all appended.
    QVHighscoreList all;
    // With duplicates kept, neither the best score nor the rank is merged: both entries stay as
    // they were added.
    all.SetKeepDuplicates(true);
    all.AddScore("abc", 100, 1, nullptr);
    all.AddScore("abc", 50, 2, nullptr);
    EXPECT_EQ(Rows(all), (Table{"ABC 1 100", "ABC 2 50"}));
}

TEST_F(HighscoreTest, RanksFollowTheOrderAndScorelessPlayersShareRankZeroButTheLocalUser)
{
    User me("me");
    // Must be set before the scores are added, because the list treats the local user's entry
    // differently.
    provider.SetLocalUser(&me);
    QVHighscoreList list;
    // The rank 9 passed with each score below is replaced by the position in the list.
    list.SetRankByPosition(true);
    for (auto [name, score] : std::vector<std::pair<const char*, int>>{{"zero", 0}, {"one", 1}, {"top", 300}})
    {
        list.AddScore(name, score, 9, nullptr);
    }
    EXPECT_EQ(Rows(list), (Table{"TOP 1 300", "ONE 2 1", "ZERO 0 0"}));
    list.AddScore("nil", 0, 9, nullptr);
    list.AddScore("ME", 0, 9, nullptr);
    // Of the three players without points the local user goes first and gets the real rank 3. The
    // others share rank 0 and keep the order in which they were added.
    EXPECT_EQ(Rows(list), (Table{"TOP 1 300", "ONE 2 1", "ME 3 0", "ZERO 0 0", "NIL 0 0"}));
    EXPECT_TRUE(list.GetEntries().begin()->isLocalUser == false);
    // Equal scores: the local user's entry first.
    list.AddScore("me", 300, 9, nullptr);
    EXPECT_EQ(Rows(list).front(), "ME 1 300");

    QVHighscore mine, above, below;
    // The name is found regardless of case. The local user now leads, so the entry below is "top",
    // and the one above keeps a name hash of zero.
    ASSERT_TRUE(list.GetUserEntries("Me", &mine, &above, &below));
    EXPECT_EQ(mine.score, 300);
    EXPECT_EQ(std::string(below.name), "top");
    EXPECT_EQ(above.nameHash, 0u) << "nothing above the first";
    EXPECT_FALSE(list.GetUserEntries("nobody", &mine, nullptr, nullptr));
}

TEST_F(HighscoreTest, DisplayNamesAreUpperCasedAndCutAfterTenCharacters)
{
    // Ten characters still fit; the eleventh makes the name its first ten plus three dots.
    // Upper-casing touches plain ASCII letters alone, so the accented ones stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"tenletters", "TENLETTERS"},
        {"elevenchars", "ELEVENCHAR..."},
        {"a-very-long-player-name-of-forty-characters", "A-VERY-LON..."},
        {"Ünï9x", "ÜNï9X"},
        {"", ""},
    };
    for (const auto& [name, shown] : cases)
    {
        QVHighscore entry;
        entry.Set(name, 1, 1, nullptr);
        EXPECT_STREQ(entry.displayName, shown) << name;
        EXPECT_LT(std::strlen(entry.name), size_t(QVHighscore::kNameSize));
    }
}

TEST_F(HighscoreTest, ARequestShowsNoPlaceholdersAndCompletesOnItsReply)
{
    // The current mode differs from the mode requested below: the list goes by the argument and
    // not by the running game.
    gameWork.gameMode = 1;
    QVHighscoreList* list = scores().RequestList(0, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetEntryCount(), 0);
    EXPECT_FALSE(list->IsComplete());
    ASSERT_EQ(provider.GetScoreRequestCount(), 1u);
    // Positions count from one, and a request asks for 25 rows.
    EXPECT_EQ(provider.GetScoreRequest(0).first, 1);
    EXPECT_EQ(provider.GetScoreRequest(0).count, 25);

    User a("alice"), b("bob"), c("carol");
    // The fake view just counts the calls to release and destroy it, so the test can still read
    // the counters after Shutdown and deletes the object itself.
    auto* view = new View();
    view->Add(&a, 500, "3");
    // The score is the low 32 bits of the value, here 400. That ties with carol, and the reply's
    // order decides between them.
    view->Add(&b, (Vellum::s64(2700) << 32) | 400); // the high half (a week) is not the score
    view->Add(&c, 400);
    provider.AnswerScoreRequest(0, Vellum::kSocialNetworkOk, view);
    EXPECT_TRUE(list->IsComplete());
    EXPECT_FALSE(list->HasFailed());
    // A type 0 list ranks by position, so alice is first although the reply gave her rank 3.
    EXPECT_EQ(Rows(*list), (Table{"ALICE 1 500", "BOB 2 400", "CAROL 3 400"}));
    EXPECT_EQ(list->GetEntries().front().user, &a);

    // A type 1 list keeps the reply's ranks and order; a missing rank is the previous plus one.
    QVHighscoreList* ranked = scores().RequestList(0, 1);
    auto* second = new View();
    second->Add(&c, 10, "7");
    second->Add(&a, 900);
    second->Add(&b, 20, "");
    provider.AnswerScoreRequest(1, Vellum::kSocialNetworkOk, second);
    // Carol brings rank 7; alice has none and gets 7 + 1 = 8, and bob's empty text gives 9. The
    // 900 stays behind the 10 because this list is not sorted by score.
    EXPECT_EQ(Rows(*ranked), (Table{"CAROL 7 10", "ALICE 8 900", "BOB 9 20"}));
    // A new reply releases the list's view; deleting the lists destroys the one they hold.
    scores().Shutdown();
    EXPECT_EQ(view->destroyed + second->destroyed, 2);
    delete view;
    delete second;
    gameWork.gameMode = 0;
}

TEST_F(HighscoreTest, EachTypeAsksItsBoardWithItsQuery)
{
    struct Case
    {
        int mode, type;
        const char* board;
        bool a, b;
        int days;
    };
    // Types 1 and 2 ask the same board with the same query. Type 3 goes to the weekly board and
    // limits the query to seven days.
    const Case cases[] = {
        {0, 0, "CLASSIC_SCORES", true, false, 0},        {0, 1, "CLASSIC_SCORES", false, false, 0},
        {0, 2, "CLASSIC_SCORES", false, false, 0},       {0, 3, "CLASSIC_WEEKLY_SCORES", true, true, 7},
        {1, 0, "NEW_MODE_SCORES", true, false, 0},       {1, 3, "NEW_MODE_WEEKLY_SCORES", true, true, 7},
    };
    for (const Case& c : cases)
    {
        // A board keeps the requests of earlier cases, so the test looks for one more than before.
        const size_t before = provider.GetBoard(c.board)->requests.size();
        scores().RequestList(c.mode, c.type);
        const std::vector<VellumTest::FakeSocialProvider::ScoreRequest>& asked =
            provider.GetBoard(c.board)->requests;
        ASSERT_EQ(asked.size(), before + 1) << c.board;
        EXPECT_EQ(asked.back().query.m_optionA, c.a) << c.mode << c.type;
        EXPECT_EQ(asked.back().query.m_optionB, c.b) << c.mode << c.type;
        EXPECT_TRUE(asked.back().query.m_optionC);
        EXPECT_EQ(asked.back().query.m_timeSpanDays, c.days);
        scores().Shutdown(); // the unanswered request is dropped with the lists
    }
}

TEST_F(HighscoreTest, AnErrorOrARefusalFailsTheListAndKeepsWhatItHas)
{
    QVHighscoreList* list = scores().RequestList(0, 0);
    View view;
    // The list takes over the view even when it arrives with an error, and destroys it at
    // Shutdown, which the last expectation counts.
    provider.AnswerScoreRequest(0, Vellum::kSocialNetworkFailed, &view);
    EXPECT_TRUE(list->IsComplete());
    EXPECT_TRUE(list->HasFailed());
    list->AddLocalScore(10); // nobody signed in: nothing
    EXPECT_EQ(list->GetEntryCount(), 0);

    Refuse(Vellum::kSocialNetworkNoProvider);
    // A refusal arrives at once, so the list is complete and failed without a reply.
    list = scores().RequestList(0, 2);
    EXPECT_TRUE(list->IsComplete());
    EXPECT_TRUE(list->HasFailed());
    // Without a provider at all the board refuses too.
    Refuse(Vellum::kSocialNetworkOk);
    social().SetPreferredProvider(64);
    list = scores().RequestList(0, 1);
    EXPECT_TRUE(list->HasFailed());
    // Back to the working provider, so that the next failure can come from the user alone.
    social().SetPreferredProvider(2);
    // A user who may not go online asks nothing.
    User offline("kid", false);
    provider.SetLocalUser(&offline);
    const size_t asked = provider.GetScoreRequestCount();
    EXPECT_TRUE(scores().RequestList(1, 0)->HasFailed());
    EXPECT_EQ(provider.GetScoreRequestCount(), asked);
    scores().Shutdown();
    EXPECT_EQ(view.destroyed, 1);
}

TEST_F(HighscoreTest, AnUnansweredRequestFailsAfterFifteenSecondsAndItsLateReplyIsDropped)
{
    QVHighscoreList* list = scores().RequestList(0, 0);
    // One millisecond before the limit the list still waits; the next one makes 15000 and fails
    // it. No update runs in between: asking IsComplete is enough to notice the time-out.
    gameWork.clockMs += 14999;
    EXPECT_FALSE(list->IsComplete());
    gameWork.clockMs += 1;
    EXPECT_TRUE(list->IsComplete());
    EXPECT_TRUE(list->HasFailed());
    User a("alice");
    View late;
    late.Add(&a, 5);
    provider.AnswerScoreRequest(0, Vellum::kSocialNetworkOk, &late);
    EXPECT_EQ(list->GetEntryCount(), 0);
    // A reply that comes too late is not stored, but its view still has to be released.
    EXPECT_EQ(late.released, 1);
}

TEST_F(HighscoreTest, OnlyTheLatestRequestsReplyFillsTheList)
{
    QVHighscoreList* list = scores().RequestList(0, 0);
    // Asks again for the same list, which makes the first request out of date although it is still
    // unanswered.
    scores().RequestList(0, 0);
    User a("alice"), b("bob");
    View old, fresh;
    old.Add(&a, 5);
    fresh.Add(&b, 6);
    provider.AnswerScoreRequest(0, Vellum::kSocialNetworkOk, &old);
    // The outdated reply neither fills nor completes the list, which goes on waiting for the
    // second one.
    EXPECT_FALSE(list->IsComplete());
    EXPECT_EQ(old.released, 1);
    provider.AnswerScoreRequest(1, Vellum::kSocialNetworkOk, &fresh);
    EXPECT_EQ(Rows(*list), (Table{"BOB 1 6"}));
    // Clearing every list (another user signed in) drops a reply on its way.
    scores().RequestList(0, 0);
    scores().ClearAll();
    View stale;
    stale.Add(&a, 9);
    provider.AnswerScoreRequest(2, Vellum::kSocialNetworkOk, &stale);
    EXPECT_EQ(list->GetEntryCount(), 0);
    // Clearing keeps the list object, so the pointer may still be used, but the dropped reply does
    // not complete it.
    EXPECT_FALSE(list->IsComplete());
    EXPECT_EQ(stale.released, 1);
    scores().Shutdown();
    EXPECT_EQ(fresh.destroyed, 1);
}

TEST_F(HighscoreTest, AReplyAfterShutdownIsDroppedAndItsViewReleased)
{
    scores().RequestList(1, 3);
    scores().RequestList(0, 1);
    scores().Shutdown();
    EXPECT_EQ(scores().GetList(1, 3), nullptr);
    User a("alice");
    View late;
    late.Add(&a, 5);
    // Index 0 is the request for mode 1, type 3. Its list no longer exists, so the reply must be
    // handled without touching it. The second reply carries no view, so there is nothing to
    // release.
    provider.AnswerScoreRequest(0, Vellum::kSocialNetworkOk, &late);
    provider.AnswerScoreRequest(1, Vellum::kSocialNetworkFailed, nullptr);
    EXPECT_EQ(late.released, 1);
    // Only a view that a list has taken over is destroyed; a dropped one is just released.
    EXPECT_EQ(late.destroyed, 0);
}

TEST_F(HighscoreTest, OutOfRangeModesAndTypesAreReportedAndGiveNoList)
{
    // Each pair lies one step outside a range: modes run from 0 to 1 and types from 0 to 3.
    for (auto [mode, type] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 4}, {0, -1}})
    {
        log.Clear();
        EXPECT_EQ(scores().RequestList(mode, type), nullptr);
        EXPECT_EQ(scores().GetList(mode, type), nullptr);
        EXPECT_GE(log.Assertions(), 1u);
    }
}
