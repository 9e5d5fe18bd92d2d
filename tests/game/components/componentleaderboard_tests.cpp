// The leaderboard component: the board asked for, its loading and error children, the rows of the reply
// merged per player, and replies that come too late (after a newer request or the component's end).
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/components/componentleaderboard.h"
#include "game/utils/highscorelist.h"
#include "tests/game/components/componenttesting.h"
#include "tests/game/leaderboardtesting.h"

#include <string>
#include <vector>

using namespace Pulpstrike;
using PulpstrikeTest::BoardsProvider;
using PulpstrikeTest::User;
using PulpstrikeTest::View;

namespace
{
// The fixture puts a provider with no real service behind the component. Requests are recorded by
// index and stay open until a test calls Answer, so a test decides when a reply comes, and whether
// it comes before or after a newer request or the board's deletion.
class LeaderboardComponentTest : public PulpstrikeTest::GameComponentTest
{
protected:
    // A board with its "loading" and "error" children.
    ComponentLeaderboard* MakeBoard(const char* type = "")
    {
        auto* board = Make<ComponentLeaderboard>(screen, "board", "ComponentLeaderboard");
        board->SetProperty<Vellum::AsciiString>("leaderboardType", Vellum::AsciiString(type));
        loading = Add(board, "loading", "ComponentVisual");
        error = Add(board, "error", "ComponentVisual");
        // Both children start disabled, so a later enabled state can only have been set after this
        // point.
        loading->SetEnabled(false);
        error->SetEnabled(false);
        return board;
    }
    // A plain copy of the compared fields of a LeaderboardRow. The name is held as a string, so
    // the defaulted comparison checks its text and not an address.
    struct Row
    {
        int rank;
        std::string name;
        Vellum::s64 score;
        bool local;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> Rows(const ComponentLeaderboard* board)
    {
        std::vector<Row> rows;
        for (const LeaderboardRow& row : board->GetRows())
        {
            rows.push_back({row.rank, row.name, row.score, row.isLocalUser});
        }
        return rows;
    }

    // One provider serves the whole test, so request indices keep growing over the passes of a
    // loop; tests with several boards work out the index they need.
    BoardsProvider provider;
    Vellum::Component* loading = nullptr;
    Vellum::Component* error = nullptr;
};
} // namespace

TEST_F(LeaderboardComponentTest, AsksOnItsFirstTimedUpdateAndShowsLoadingUntilTheReply)
{
    ComponentLeaderboard* board = MakeBoard();
    board->Update(0.0f);
    EXPECT_TRUE(provider.Asked() == 0) << "no time passed: no request";
    board->Update(0.016f);
    ASSERT_EQ(provider.Asked(), 1u);
    EXPECT_EQ(provider.Request(0).first, 1);
    EXPECT_EQ(provider.Request(0).count, 25);
    EXPECT_TRUE(loading->IsEnabled());
    EXPECT_TRUE(board->GetRows().empty()) << "no placeholder rows";
    // A second timed update while the reply is outstanding must not ask again.
    board->Update(0.016f);
    EXPECT_EQ(provider.Asked(), 1u);

    User ana("Ana"), ben("Ben"), me("Me");
    provider.SetLocalUser(&me);
    // The score of the current game, 77, lies below the 90 in the reply, and the local player's
    // row is expected to show 90.
    gameWork.score = 77;
    View view;
    // Ana appears twice on purpose. Her entries (rank 3, score 10) and (rank 5, score 40) become
    // one row with rank 3 and score 40, each value taken from the entry where it is better.
    view.Add(&ana, 10, "3");
    view.Add(&ben, 25);
    view.Add(&ana, 40, "5");
    view.Add(&me, 90, "");
    provider.Answer(0, Vellum::kSocialNetworkOk, &view);
    EXPECT_FALSE(loading->IsEnabled());
    EXPECT_FALSE(error->IsEnabled());
    // Ranks: 3, then 4 after it (none given), 5, then 6 after it (an empty one).
    const std::vector<Row> expected = {{6, "Me", 90, true}, {3, "Ana", 40, false}, {4, "Ben", 25, false}};
    EXPECT_EQ(Rows(board), expected) << "one row per player: the smaller rank, the larger score";
    EXPECT_EQ(view.released, 0) << "kept until replaced";
    Delete(board);
    // The release is checked only after a UI update has followed the deletion.
    ui->Update(0.0f);
    EXPECT_EQ(view.released, 1);
}

TEST_F(LeaderboardComponentTest, APositiveRowLimitDropsEveryFurtherRowEvenOneThatWouldMerge)
{
    User ana("Ana"), ben("Ben");
    // Zero and negative limits mean no limit, so both of Ana's entries merge to 40 beside Ben's
    // row. With a limit of 1 her first entry fills the list, and her second is dropped before any
    // merging, which leaves her at 10.
    const struct
    {
        int limit;
        size_t rows;
        Vellum::s64 anaScore;
    } cases[] = {{0, 2, 40}, {-3, 2, 40}, {1, 1, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.limit);
        ComponentLeaderboard* board = MakeBoard();
        // The key has to be spelled just like this to reach the component's property, and it is
        // set before the first row because the limit applies as rows are added.
        board->SetProperty<int>("maxEnteries", c.limit);
        board->AddRow("Ana", 10, 3, &ana, false);
        board->AddRow("Ben", 20, 4, &ben, false);
        board->AddRow("Ana", 40, 5, &ana, false);
        EXPECT_EQ(board->GetRows().size(), c.rows);
        EXPECT_EQ(board->GetRows().front().score, c.anaScore);
        Delete(board);
    }
}

TEST_F(LeaderboardComponentTest, RowsWithoutAUserNeverMergeAndLongNamesAreCut)
{
    ComponentLeaderboard* board = MakeBoard();
    const std::string longName(80, 'x');
    board->AddRow(longName.c_str(), 5, 1, nullptr, false);
    // Same name and no user: rows merge by user, never by name, so this one stays separate.
    board->AddRow(longName.c_str(), 6, 2, nullptr, false);
    ASSERT_EQ(board->GetRows().size(), 2u);
    EXPECT_EQ(std::string(board->GetRows().front().name), std::string(31, 'x'));
    // A null name is stored as an empty string.
    board->AddRow(nullptr, 1, 3, nullptr, false);
    EXPECT_STREQ(board->GetRows().back().name, "");
}

TEST_F(LeaderboardComponentTest, TheTypeSelectsTheModesWeeklyOrMainBoard)
{
    // Only the whole word "weekly" in any letter case selects the weekly board; "monthly" and
    // "weeklyish" fall back to the main one. The mode then picks between the classic and the
    // new-mode name.
    const struct
    {
        const char* type;
        int mode;
        const char* board;
    } cases[] = {
        {"weekly", 0, "CLASSIC_WEEKLY_SCORES"}, {"Weekly", 0, "CLASSIC_WEEKLY_SCORES"},
        {"WEEKLY", 1, "NEW_MODE_WEEKLY_SCORES"}, {"", 0, "CLASSIC_SCORES"},
        {"monthly", 1, "NEW_MODE_SCORES"},      {"weeklyish", 0, "CLASSIC_SCORES"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.mode));
        gameWork.gameMode = c.mode;
        ComponentLeaderboard* board = MakeBoard(c.type);
        EXPECT_STREQ(board->GetLeaderboardName(), c.board);
        board->Update(0.016f);
        ASSERT_FALSE(provider.Asked() == 0);
        // The expected query follows from the board's name: a weekly board sets the option and
        // spans 7 days, a main board clears it and spans 0.
        const bool weekly = std::string(c.board).find("WEEKLY") != std::string::npos;
        EXPECT_EQ(provider.Request(provider.Asked() - 1).query.m_optionA, weekly);
        EXPECT_EQ(provider.Request(provider.Asked() - 1).query.m_timeSpanDays, weekly ? 7 : 0);
        Delete(board);
    }
    gameWork.gameMode = 4;
    ComponentLeaderboard* board = MakeBoard("weekly");
    // The name may be null for this mode, so the check below tests for that before it builds a
    // string.
    const char* name = board->GetLeaderboardName();
    EXPECT_TRUE(name == nullptr || std::string(name).find("WEEKLY") == std::string::npos)
        << "other modes keep their main board";
    board->Update(0.016f);
}

TEST_F(LeaderboardComponentTest, ErrorsRefusalsOfflineUsersAndTheTimeOutShowTheError)
{
    // Each case reaches the error child by another path: an error in the reply, an error returned
    // by the request itself, a local user who is offline, and no reply until the time limit. The
    // last two share their error codes and differ only in the online flag.
    const struct
    {
        const char* what;
        bool online;
        Vellum::SocialNetworkErrorType refuse;
        Vellum::SocialNetworkErrorType reply; // kSocialNetworkOk: no reply at all
    } cases[] = {
        {"failed reply", true, Vellum::kSocialNetworkOk, Vellum::kSocialNetworkFailed},
        {"refused", true, Vellum::kSocialNetworkNoProvider, Vellum::kSocialNetworkOk},
        {"offline user", false, Vellum::kSocialNetworkOk, Vellum::kSocialNetworkOk},
        {"time-out", true, Vellum::kSocialNetworkOk, Vellum::kSocialNetworkOk},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        User me("Me", c.online);
        provider.SetLocalUser(&me);
        // Taken before the board asks, this is the index its request will get.
        const size_t first = provider.Asked();
        // Set in every case, also to Ok, so that the refusal of one case does not carry over into
        // the next.
        provider.Refuse(c.refuse);
        // The clock has to be set before the update that sends the request, since the time-out is
        // measured from there.
        gameWork.clockMs = 1000;
        ComponentLeaderboard* board = MakeBoard();
        board->Update(0.016f);
        if (c.reply != Vellum::kSocialNetworkOk)
        {
            provider.Answer(first, c.reply, nullptr);
        }
        else if (c.online && c.refuse == Vellum::kSocialNetworkOk)
        {
            EXPECT_FALSE(error->IsEnabled()) << "still waiting";
            // Moves the clock by exactly the limit, so reaching it already counts as timed out.
            gameWork.clockMs += QVHighscoreList::kRequestTimeoutMs;
            board->Update(0.016f);
        }
        EXPECT_TRUE(error->IsEnabled());
        EXPECT_FALSE(loading->IsEnabled());
        EXPECT_FALSE(board->IsWaiting());
        Delete(board);
        ui->Update(0.0f);
    }
}

TEST_F(LeaderboardComponentTest, RepliesToAnOldRequestOrADestroyedComponentAreDroppedAndReleased)
{
    User ana("Ana");
    ComponentLeaderboard* board = MakeBoard();
    board->Update(0.016f);
    bool handled = false;
    // The reset event makes the board ask again on its next timed update while request 0 is still
    // unanswered.
    board->m_onBeforeResetEvent.Invoke(board, handled);
    board->Update(0.016f);
    ASSERT_EQ(provider.Asked(), 2u);

    View old;
    old.Add(&ana, 99, "1");
    provider.Answer(0, Vellum::kSocialNetworkOk, &old);
    EXPECT_TRUE(board->GetRows().empty()) << "the older request's reply";
    // A dropped reply must still be released, exactly once, or its view would leak.
    EXPECT_EQ(old.released, 1);
    EXPECT_TRUE(loading->IsEnabled()) << "still waiting for the current one";

    Delete(board);
    ui->Update(0.0f);
    View late;
    late.Add(&ana, 5, "2");
    // The component is gone by now, so the reply has to be recognised as late without touching it.
    provider.Answer(1, Vellum::kSocialNetworkOk, &late);
    EXPECT_EQ(late.released, 1);
    // A late failure carries no view, so there is nothing to release.
    provider.Answer(1, Vellum::kSocialNetworkFailed, nullptr);
}
