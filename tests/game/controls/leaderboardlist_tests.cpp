// The leaderboard list's builds: one upper-cased "<rank>. <name>" row per entry once its list is complete,
// the single error line of a failed download (from the string table), nothing while incomplete, and a
// rebuild only when the list completes again after a change.
#include "tests/game/builddatamount.h"
#include "tests/support/reportcapture.h"

#include "game/controls/leaderboarditem.h"
#include "game/controls/leaderboardlist.h"
#include "game/core/gamework.h"
#include "game/save/highscoremanager.h"
#include "game/utils/highscorelist.h"
#include "game/utils/stringtables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pulpstrike::HighscoreManager;
using Pulpstrike::LeaderboardItem;
using Pulpstrike::LeaderboardList;

namespace
{
// The fixture holds one list and counts its builds through the m_onBuilt callback. Scores go into
// the shared HighscoreManager, the list looks at them in Update, and the tests compare the rows
// and the build count afterwards.
class LeaderboardListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is a singleton, so scores left by another test would otherwise show up here;
        // TearDown empties it again for the same reason.
        HighscoreManager::GetInstance().Reset();
        list.Init();
        list.m_onBuilt = Vellum::MakeCallee(this, &LeaderboardListTest::OnBuilt);
    }
    void TearDown() override { HighscoreManager::GetInstance().Reset(); }
    void OnBuilt() { ++builds; }
    // The rows as "label|score|rank".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
        {
            // The cast is unchecked and relies on the list holding nothing but LeaderboardItem
            // rows.
            const auto* item = static_cast<const LeaderboardItem*>(list.GetItem(i));
            rows.push_back(std::string(item->GetLabel()) + "|" + std::to_string(item->GetScore()) + "|" +
                           std::to_string(item->GetRank()));
        }
        return rows;
    }

    VellumTest::ReportCapture log;
    LeaderboardList list;
    int builds = 0;
};

TEST_F(LeaderboardListTest, ACompleteListBuildsOneUpperCasedRowPerEntryOnce)
{
    list.ResetList(0, 0);
    Pulpstrike::QVHighscoreList* scores = list.GetHighscoreList();
    ASSERT_NE(scores, nullptr);
    scores->AddScore("Kiwi", 300, 1, nullptr);
    scores->AddScore("zed_99", 120, 2, nullptr);
    // Two scores are stored but the end has not been marked, so this update must build nothing.
    list.Update(1.0f / 60.0f);
    EXPECT_EQ(builds, 0) << "not complete yet";
    EXPECT_EQ(list.GetItemCount(), 0);

    scores->AddScore(nullptr, 0, 0, nullptr); // finished
    list.Update(1.0f / 60.0f);
    EXPECT_EQ(Rows(), std::vector<std::string>({"1. KIWI|300|1", "2. ZED_99|120|2"}));
    // Two rows make 50, so each takes up 25.
    EXPECT_FLOAT_EQ(list.GetTotalHeight(), 50.0f);
    EXPECT_EQ(list.GetItem(0)->m_colour, Colour(116, 93, 59, 255));
    // The list is still complete, but a second update must not build it again.
    list.Update(1.0f / 60.0f);
    EXPECT_EQ(builds, 1);
    list.Draw(nullptr); // no HUD font: the rows draw nothing and do not fail
}

TEST_F(LeaderboardListTest, AFailedDownloadShowsTheErrorLineInThePlayersLanguageAndAnEmptyListBuildsNothing)
{
    // The string tables are read from the build's data, so the mount has to exist before
    // LoadStringTables.
    PulpstrikeTest::BuildDataMount mount("leaderboardtexts");
    // The error line passes through the same formatting as a normal row, with rank -1 and score 0,
    // so it gets the "-1. " prefix and capitals, accented letters included.
    for (const auto& [language, row] : {std::pair{2, "-1. ÉCHEC DU TÉLÉCHARGEMENT DES SCORES|0|-1"},
                                        std::pair{0, "-1. ERROR DOWNLOADING SCORES|0|-1"}})
    {
        Pulpstrike::gameWork.language = Vellum::u8(language);
        // The tables are loaded for the chosen language before the list builds, since the row
        // takes its text from them at that moment.
        Pulpstrike::LoadStringTables();
        list.RequestList(1, 3); // no leaderboard provider: the request fails at once
        list.Update(1.0f / 60.0f);
        EXPECT_EQ(Rows(), std::vector<std::string>({row}));
        Pulpstrike::UnloadStringTables();
    }
    EXPECT_EQ(builds, 2);

    list.ResetList(0, 1);
    // The end mark alone makes a complete list with no entries. It replaces the error row with
    // nothing and still counts as a build, the third.
    list.GetHighscoreList()->AddScore(nullptr, 0, 0, nullptr);
    list.Update(1.0f / 60.0f);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(builds, 3);
}

TEST_F(LeaderboardListTest, AnIncompleteSelectionKeepsThePreviousRows)
{
    // With no provider the request fails at once, which gives one error row to start from.
    list.RequestList(0, 0);
    list.Update(1.0f / 60.0f);
    ASSERT_EQ(list.GetItemCount(), 1);
    // Selects another list that is never completed, so ten updates must neither clear the old row
    // nor report a build.
    list.ResetList(0, 2);
    for (int i = 0; i < 10; ++i)
    {
        list.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(builds, 1);
}

TEST_F(LeaderboardListTest, TheListCompletingAgainAfterAChangeIsBuiltAgain)
{
    list.ResetList(0, 0);
    Pulpstrike::QVHighscoreList* scores = list.GetHighscoreList();
    scores->AddScore("a", 10, 1, nullptr);
    scores->AddScore(nullptr, 0, 0, nullptr);
    list.Update(1.0f / 60.0f);
    ASSERT_EQ(builds, 1);
    // Someone else empties it for a new download, which then completes with other rows.
    HighscoreManager::GetInstance().ResetList(0, 0);
    list.Update(1.0f / 60.0f);
    EXPECT_EQ(Rows(), std::vector<std::string>({"1. A|10|1"})) << "the old rows stay meanwhile";
    scores->AddScore("b", 20, 1, nullptr);
    scores->AddScore("c", 5, 2, nullptr);
    scores->AddScore(nullptr, 0, 0, nullptr);
    // The end mark added above completes the list a second time, and that leads to exactly one
    // more build with the new rows.
    list.Update(1.0f / 60.0f);
    EXPECT_EQ(Rows(), std::vector<std::string>({"1. B|20|1", "2. C|5|2"}));
    EXPECT_EQ(builds, 2);
}
} // namespace
