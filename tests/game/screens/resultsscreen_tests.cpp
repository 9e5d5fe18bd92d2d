// The results screen on the build's "results" screen, with the game task brought up as the program does and
// a recording social provider: the score's count-up and the new best, the fact that follows the last one,
// the panels and their rotation, the boards with their 64-bit weekly values, the share texts and their post,
// the back and retry continuations after "animate_out", and the rating prompt after a challenge game.
#include "tests/engine/file/tempfolder.h"
#include "tests/game/gametask/gametasktesting.h"
#include "tests/support/fakesocialprovider.h"

#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/platform/messagebox.h"
#include "engine/platform/platformutilities.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "game/components/componentscore.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask.h"
#include "game/hud/componenttextvalue.h"
#include "game/hud/hud.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/screens/resultsscreen.h"
#include "game/sound/gamesound.h"
#include "game/utils/stringtables.h"

#include <gtest/gtest.h>

#include <string>

using Pulpstrike::gameWork;
using Pulpstrike::ResultsScreen;

namespace
{
// The all-time boards of the two modes come first, then their weekly boards.
constexpr const char* kBoards[] = {"CLASSIC_SCORES", "NEW_MODE_SCORES", "CLASSIC_WEEKLY_SCORES",
                                   "NEW_MODE_WEEKLY_SCORES"};

// Brings up the game task with a fake social provider, a fixed clock and a sound object, so a
// finished game makes its results screen as in play while scores and posts are only recorded.
class ResultsScreenTest : public PulpstrikeTest::GameTaskTestBase
{
protected:
    void SetUp() override
    {
        GameTaskTestBase::SetUp();
        Pulpstrike::RegisterGameComponentBuilders(); // as the game object's start-up does
        Pulpstrike::LoadFruitList();
        VellumTest::LoadSocialProxies({kBoards[0], kBoards[1], kBoards[2], kBoards[3]});
        for (const char* board : kBoards)
        {
            fake.AddBoard(board);
        }
        providers.Add(fake);
        // The number 2 is the id the fake provider is constructed with below.
        Vellum::SocialNetworkManager::GetInstance().SetPreferredProvider(2);
        // A fixed time makes the week number, and with it the weekly board's value, the same on
        // every run.
        Vellum::SocialNetworkManager::GetInstance().SetTime(kThursdayOfWeek2800);
        gameWork.gameSound = &sound;
    }
    void TearDown() override
    {
        Vellum::SocialNetworkManager::GetInstance().SetTime(0);
        // The sound object is a member of this fixture, so the global pointer to it is cleared
        // before the fixture goes.
        gameWork.gameSound = nullptr;
        GameTaskTestBase::TearDown();
        Pulpstrike::FreeFruitData();
    }

    // A game of the mode that ended with score, with apples cut: the results screen the game over made.
    ResultsScreen* EndGame(int mode, int score, int apples = 0)
    {
        // The mode is set before the mode control is created, and score and statistics before
        // GameOver, which builds the results from them.
        gameWork.gameMode = mode;
        Pulpstrike::CreateModeControl();
        gameWork.roundOver = false;
        gameWork.score = score;
        if (apples > 0)
        {
            // Feeds the statistic that slicing apples would have raised, so the results can name a
            // most sliced fruit without a played game.
            save.AddStat("apple_total", Vellum::HashStringNoCase("apple_total"), apples, false, false);
        }
        Pulpstrike::GameOver(-1);
        // The results screen is found through its live pointer, since GameOver doesn't return it.
        // A test that ends several games has to take the previous screen down itself if it hasn't
        // finished.
        return ResultsScreen::GetLive();
    }
    // Gives null when the screen wasn't built, so a missing screen shows up as a failed ASSERT on
    // the part and not as a crash.
    Vellum::Component* Part(ResultsScreen* results, const char* path)
    {
        return results->GetScreen() != nullptr ? results->GetScreen()->GetComponent(path) : nullptr;
    }
    // Advances the game in steps of a sixtieth of a second, so Run(0.5f) is about 30 updates. The
    // sum is a float, so the exact number can be off by one.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
        {
            Pulpstrike::GameTaskUpdate(1.0f / 60.0f, true);
        }
    }

    // Thursday of week 2,800 since the week of 1 January 1970 (itself week 0, a Thursday).
    static constexpr Vellum::s64 kThursdayOfWeek2800 = Vellum::s64(2800) * 7 * 86400;
    Pulpstrike::GameSound sound;
    // Declares the posting capability, which the share tests depend on.
    VellumTest::FakeSocialProvider fake{2, "boards", {Vellum::SOCIAL_NETWORK_PROVIDER_CAPABILITY_POST}};
    // Declared after the fake provider and therefore destroyed before it, since members go in
    // reverse order.
    VellumTest::ScopedSocialProviders providers;
};
} // namespace

// The expected values fit (days + 3) / 7 rounded down: day 3 gives 6 / 7 = 0, day 4 gives 7 / 7 =
// 1, and day 19,600 gives 19,603 / 7 = 2,800 with a remainder of 3, which makes it a Thursday.
TEST(ResultsScreenWeek, WeeksBeginOnMondayCountedFromTheEpochsThursday)
{
    EXPECT_EQ(ResultsScreen::WeekNumber(0), 0);
    EXPECT_EQ(ResultsScreen::WeekNumber(4 * 86400 - 1), 0) << "Sunday night";
    EXPECT_EQ(ResultsScreen::WeekNumber(4 * 86400), 1) << "the following Monday";
    EXPECT_EQ(ResultsScreen::WeekNumber(Vellum::s64(2800) * 7 * 86400), 2800);
}

// Checks one finished classic game from end to end: what is settled at once when the screen is
// made, then what appears only after the count-up has run.
TEST_F(ResultsScreenTest, AClassicGameCountsUpToANewBestPostsBothBoardsAndClosesTheBooks)
{
    // The old best lies below the 57 scored, so this game sets a new one.
    save.highScore[0] = 40;
    save.SetStat("lastFruitFact", 70, true, false);
    ResultsScreen* results = EndGame(0, 57, 3);
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->GetScreen(), nullptr) << quiet.Interleaved();

    EXPECT_EQ(save.highScore[0], 57) << "the best is raised at once";
    auto* best = dynamic_cast<Pulpstrike::ComponentTextValue*>(Part(results, "backgroundControl.score.bestScore"));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->GetValue(), 57);
    // The best score already reads 57 while the score beside it starts from 0: the saved value
    // doesn't wait for the animation.
    auto* score = dynamic_cast<Pulpstrike::ComponentScore*>(Part(results, "backgroundControl.score.score"));
    ASSERT_NE(score, nullptr);
    EXPECT_FLOAT_EQ(score->GetDisplayedScore(), 0.0f) << "classic counts up from 0";
    Vellum::Component* newBest = Part(results, "backgroundControl.score.newBest");
    ASSERT_NE(newBest, nullptr);
    // The score component holds the badge itself, because it is the one that enables it when its
    // count ends.
    EXPECT_EQ(score->GetNewBestComponent(), newBest);
    EXPECT_FALSE(newBest->IsEnabled()) << "shown when the count arrives";

    // Fact 70 was the last: 71 now, its key on the poster, the poster the panel shown.
    EXPECT_EQ(save.GetStat("lastFruitFact"), 71);
    auto* fact = dynamic_cast<Vellum::ComponentText*>(
        Part(results, "backgroundControl.fruitFact.poster.animation_wrapper.text2"));
    ASSERT_NE(fact, nullptr);
    // The fact's number is padded to three digits in the key, 71 becoming "071".
    EXPECT_STREQ(fact->GetProperty<Vellum::AsciiString>("text").GetValue().c_str(), "QV_MOXY_FACT_071");
    EXPECT_TRUE(quiet.MessageContains("Current week: 2800"));

    // The boards: the score, and week x 2^32 + score on the weekly board; nobody signed in keeps it unposted.
    ASSERT_EQ(fake.scores["CLASSIC_SCORES"].size(), 1u);
    EXPECT_EQ(fake.scores["CLASSIC_SCORES"][0], 57);
    ASSERT_EQ(fake.scores["CLASSIC_WEEKLY_SCORES"].size(), 1u);
    // The week sits above the low 32 bits, so a later week outranks any score of an earlier one.
    // Here the value is 2,800 * 4,294,967,296 + 57 = 12,025,908,428,857, which needs 64 bits.
    EXPECT_EQ(fake.scores["CLASSIC_WEEKLY_SCORES"][0], (Vellum::s64(2800) << 32) + 57);
    // A classic game must not reach the other mode's weekly board.
    EXPECT_TRUE(fake.scores["NEW_MODE_WEEKLY_SCORES"].empty());
    EXPECT_EQ(save.unposted[0], 57);
    EXPECT_EQ(save.GetStat("desperadoGamesFinished"), 1);
    EXPECT_EQ(save.GetStat("games"), 1) << "every finished game, lifetime";
    EXPECT_TRUE(save.lifetimeStats.count(Vellum::HashStringNoCase("games")));
    EXPECT_TRUE(save.gameStats.empty()) << "the game's statistics are cleared";
    // The game's statistics are already empty at this point, so the screen has to have taken the
    // count of three apples before they were cleared.
    EXPECT_EQ(results->GetMostSlicedCount(), 3);

    // The count arrives at the score and reveals the badge.
    Run(3.0f);
    EXPECT_EQ(std::string(score->GetDisplayText().c_str()), "57");
    EXPECT_TRUE(newBest->IsEnabled());
}

// The next fact is the stored number modulo 71, plus 1, with a negative remainder moved up by 71:
// 71 gives 0 + 1 = 1, 1 gives 2, and -5 gives 66 + 1 = 67.
TEST_F(ResultsScreenTest, TheNextFactWrapsFromTheLastToTheFirstAndAFreshSaveStartsAnywhere)
{
    for (const auto& [stored, shown] : {std::pair{71, 1}, std::pair{1, 2}, std::pair{-5, 67}})
    {
        save.SetStat("lastFruitFact", stored, true, false);
        ResultsScreen* results = EndGame(0, 5);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(save.GetStat("lastFruitFact"), shown) << stored;
        // The screen would stay up, since no exit is played, so it is taken down by hand before
        // the next game ends.
        gameWork.hud->RemoveControl(results);
        delete results;
    }
    // A stored 0 means that no fact has been seen yet. The first one is then picked freely, so
    // only its range can be checked.
    save.SetStat("lastFruitFact", 0, true, false);
    ResultsScreen* results = EndGame(0, 5);
    ASSERT_NE(results, nullptr);
    const int fresh = save.GetStat("lastFruitFact");
    EXPECT_GE(fresh, 1);
    EXPECT_LE(fresh, 71);
}

// The stored option numbers the panels: 0 is the poster, 1 the weekly board and 2 the overall
// board. The arrows step through them in a ring.
TEST_F(ResultsScreenTest, TheArrowsTurnThePanelsAndKeepTheStoredOptionOnTheShownPanel)
{
    ResultsScreen* results = EndGame(0, 12);
    ASSERT_NE(results, nullptr);
    Vellum::Component* poster = Part(results, "backgroundControl.fruitFact.poster");
    Vellum::Component* weekly = Part(results, "backgroundControl.fruitFact.leaderboardWrapper");
    Vellum::Component* overall = Part(results, "backgroundControl.fruitFact.leaderboardOverallWrapper");
    ASSERT_TRUE(poster && weekly && overall);
    Run(0.5f); // the panels' own "animate_in" ends
    // Gives one letter for each enabled panel, so a comparison also fails when two are up at once
    // or none is.
    const auto shown = [&]
    { return std::string(poster->IsEnabled() ? "P" : "") + (weekly->IsEnabled() ? "W" : "") +
             (overall->IsEnabled() ? "O" : ""); };
    EXPECT_EQ(shown(), "P");

    bool handled = false;
    // Left from panel 0 wraps round to panel 2, the overall board.
    results->OnFactLeft(nullptr, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(shown(), "O");
    EXPECT_EQ(save.GetStat("resultScreenOption"), 2);
    // Not connected: the wrapper shows its connect panel; connecting shows the board in both wrappers.
    EXPECT_FALSE(Part(results, "backgroundControl.fruitFact.leaderboardOverallWrapper.leaderboard")->IsEnabled());
    EXPECT_TRUE(
        Part(results, "backgroundControl.fruitFact.leaderboardOverallWrapper.leaderboardConnected")->IsEnabled());
    handled = false;
    // The connection is kept in gameWork and not in a panel, which is why the weekly board further
    // down needs no second press.
    results->OnConnect(nullptr, handled);
    EXPECT_TRUE(gameWork.leaderboardConnected);
    EXPECT_TRUE(Part(results, "backgroundControl.fruitFact.leaderboardOverallWrapper.leaderboard")->IsEnabled());

    handled = false;
    // Right from panel 2 wraps to the poster, and the next press goes on to the weekly board.
    results->OnFactRight(nullptr, handled);
    EXPECT_EQ(shown(), "P");
    results->OnFactRight(nullptr, handled);
    EXPECT_EQ(shown(), "W");
    // Compared modulo 3, so a stored number that has counted on past 2 still names the same panel.
    EXPECT_EQ(save.GetStat("resultScreenOption") % 3, 1);
    EXPECT_TRUE(Part(results, "backgroundControl.fruitFact.leaderboardWrapper.leaderboard")->IsEnabled());

    // The next results open on the stored panel.
    gameWork.hud->RemoveControl(results);
    delete results;
    // The new screen reads the option from the save, so it opens on the weekly board and not on
    // the poster.
    results = EndGame(0, 12);
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(Part(results, "backgroundControl.fruitFact.poster")->IsEnabled());
    EXPECT_TRUE(Part(results, "backgroundControl.fruitFact.leaderboardWrapper")->IsEnabled());
}

// Follows a share through a failed post, a second try that succeeds and a third press that posts
// nothing, with the statistics each step leaves.
TEST_F(ResultsScreenTest, AShareNamesLinuxPostsOnceItSucceedsAndCountsEveryPressWhileTheResultsAreUp)
{
    ResultsScreen* results = EndGame(0, 0);
    ASSERT_NE(results, nullptr);
    bool handled = false;
    results->OnShare(nullptr, handled);
    ASSERT_EQ(fake.posts.size(), 1u);
    // A score of 0 gives the "is playing" text instead of "just scored 0".
    EXPECT_EQ(fake.posts[0], "0|is playing Pulp Strike: Moxy in Gales Desperado Mode on Linux|icon");
    EXPECT_TRUE(results->IsPostInProgress());

    // The test plays the provider's part and reports the result itself; until then the post counts
    // as in progress.
    Vellum::SocialNetworkManager::GetInstance().NotifyPost(false, 0);
    EXPECT_FALSE(results->IsPostInProgress());
    EXPECT_FALSE(results->IsPosted());
    results->OnShare(nullptr, handled);
    EXPECT_EQ(fake.posts.size(), 2u) << "a failed post may be tried again";
    Vellum::SocialNetworkManager::GetInstance().NotifyPost(true, 0);
    EXPECT_TRUE(results->IsPosted());
    // Counts posts that succeeded, so the failed first try isn't in it.
    EXPECT_EQ(save.GetStat("twitterbook_posts"), 1);
    results->OnShare(nullptr, handled);
    EXPECT_EQ(fake.posts.size(), 2u) << "posted: no second post";
    // Counts presses: the failed one, the successful one and the one that posted nothing.
    EXPECT_EQ(save.GetStat("twitterface_posts_total"), 3);

    // A result after the screen has gone reaches nothing.
    gameWork.hud->RemoveControl(results);
    delete results;
    EXPECT_EQ(ResultsScreen::GetLive(), nullptr);
    // The manager still takes the report although no results screen is live. The count staying at
    // 1 shows that it wasn't passed on to the deleted screen.
    Vellum::SocialNetworkManager::GetInstance().NotifyPost(true, 0);
    EXPECT_EQ(save.GetStat("twitterbook_posts"), 1);
}

// The text depends on the mode, the score and whether a fruit was sliced more than once.
TEST_F(ResultsScreenTest, TheShareTextFollowsTheModeAndTheGamesFacts)
{
    ResultsScreen* results = EndGame(0, 321);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(std::string(results->ComposeShareText(321).c_str()),
              "just scored 321 in Pulp Strike: Moxy in Gales Desperado Mode on Linux")
        << "no fruit sliced more than once";
    gameWork.hud->RemoveControl(results);
    delete results;

    // Four apples sliced: the fruit text, with one of the six adjectives.
    results = EndGame(0, 321, 4);
    ASSERT_NE(results, nullptr);
    const std::string fruit = results->ComposeShareText(321).c_str();
    // A result of 0 from rfind with position 0 means the text starts with this phrase. The
    // adjective after the 4 is chosen from several, so the test checks the parts on either side of
    // it.
    EXPECT_EQ(fruit.rfind("just sliced 321 fruits, including 4 ", 0), 0u) << fruit;
    EXPECT_NE(fruit.find(" apples in"), std::string::npos) << "the fruit is named: " << fruit;
    EXPECT_NE(fruit.find(" in Pulp Strike: Moxy in Gales on Linux!"), std::string::npos) << fruit;
    EXPECT_LE(fruit.size(), size_t(ResultsScreen::kMaxShareText));
    gameWork.hud->RemoveControl(results);
    delete results;

    // Mode 1 changes the mode's name in the text and sends the score to the other weekly board.
    results = EndGame(1, 88);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(std::string(results->ComposeShareText(88).c_str()),
              "just scored 88 in Pulp Strike: Moxy in Gales Bandito Mode on Linux");
    EXPECT_EQ(fake.scores["NEW_MODE_WEEKLY_SCORES"].size(), 1u) << "the challenge's weekly board";
    EXPECT_EQ(save.GetStat("banditoGamesFinished"), 1);
}

// Both buttons only note what is to follow and start the exit; the new game or the menus come once
// the exit animation has ended.
TEST_F(ResultsScreenTest, BackPlaysTheExitAndReturnsToTheMenusAndRetryStartsANewGameOfTheMode)
{
    ResultsScreen* results = EndGame(0, 9);
    ASSERT_NE(results, nullptr);
    bool handled = false;
    // Called directly with the argument "fruit", as if the button's fruit had been cut.
    results->OnRetry(nullptr, Vellum::AsciiString("fruit"), handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(quiet.MessageContains("SFXPlay: menu-bomb"));
    EXPECT_FALSE(quiet.MessageContains("ResultsScreen> a new game")) << "not before \"animate_out\" has played";
    EXPECT_TRUE(gameWork.roundOver);
    // One second is enough for the exit to play, the screen to finish and the new game to start.
    Run(1.0f);
    EXPECT_TRUE(quiet.MessageContains("ResultsScreen> a new game of mode 0"));
    EXPECT_TRUE(quiet.MessageContains("StartGame> mode 0 started"));
    EXPECT_FALSE(gameWork.roundOver) << "the new game is in play at once";
    EXPECT_EQ(ResultsScreen::GetLive(), nullptr) << "the control finished and the HUD deleted it";
    EXPECT_NE(gameWork.modeControl, nullptr);

    // Ends the game that the retry has just started, which gives the second half a fresh results
    // screen.
    results = EndGame(0, 9);
    ASSERT_NE(results, nullptr);
    results->OnBack(nullptr, Vellum::AsciiString("fruit"), handled);
    Vellum::Component* exit = results->GetScreen()->GetComponent("exitTransition");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->IsEnabled());
    Run(1.0f);
    EXPECT_TRUE(quiet.MessageContains("ResultsScreen> back to the menus"));
    // The menus run without a mode control, whereas the retry above left one in place.
    EXPECT_EQ(gameWork.modeControl, nullptr);
    EXPECT_EQ(ResultsScreen::GetLive(), nullptr);
}

// One stroke can cut both fruits. The first cut decides, and the handler of the second leaves its
// handled flag alone.
TEST_F(ResultsScreenTest, OnlyTheFirstOfBackAndRetryCutCountsTheOtherFruitMetLaterChangesNothing)
{
    // Both orders are run, each with the log line of the choice taken and the one that must not
    // appear.
    const struct
    {
        bool backFirst;
        const char* taken;
        const char* refused;
    } cases[] = {
        {true, "ResultsScreen> back to the menus", "ResultsScreen> a new game"},
        {false, "ResultsScreen> a new game of mode 0", "ResultsScreen> back to the menus"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.backFirst ? "back, then retry" : "retry, then back");
        // The first round logs the line that the second must not find.
        quiet.Clear();
        ResultsScreen* results = EndGame(0, 9);
        ASSERT_NE(results, nullptr);
        // The flag starts as false on each cut, so a true result can only come from the handler
        // itself.
        const auto cut = [&](bool back)
        {
            bool handled = false;
            if (back)
            {
                results->OnBack(nullptr, Vellum::AsciiString("fruit"), handled);
            }
            else
            {
                results->OnRetry(nullptr, Vellum::AsciiString("fruit"), handled);
            }
            return handled;
        };
        EXPECT_TRUE(cut(c.backFirst));
        Run(0.1f); // the exit under way, the other fruit swept under the same stroke
        EXPECT_FALSE(cut(!c.backFirst)) << "the second cut is not taken";
        // Long enough for the exit to end, so a second continuation would have been logged by now
        // if it had been kept.
        Run(1.5f);
        EXPECT_TRUE(quiet.MessageContains(c.taken));
        EXPECT_FALSE(quiet.MessageContains(c.refused));
        EXPECT_EQ(ResultsScreen::GetLive(), nullptr);
        // A retry leaves a new game running; its mode control is removed before the next round
        // creates its own.
        Pulpstrike::DeleteModeControl();
    }
}

namespace
{
// The two-button dialog's test responder: what it was asked and the button it takes.
struct RatingPrompt
{
    // The responder is a plain function with no object, so its record and its answer are static.
    // The test resets them before each use.
    static inline int asked = 0;
    static inline int answer = 0;
    static inline std::string title;
    static inline std::string text;
    static inline std::string first;
    static inline std::string second;
    // The result is the index of the chosen button: 0 is the first, which declines, and 1 the
    // second, which rates.
    static int Respond(const char* t, const char* x, const char* a, const char* b)
    {
        ++asked;
        title = t, text = x, first = a, second = b;
        return answer;
    }
};
} // namespace

// The prompt needs a challenge game, a completed challenge on record and a save not yet marked as
// rated. The test removes these conditions one by one, then goes through the answers.
TEST_F(ResultsScreenTest, AChallengeGameAfterACompletedChallengeAsksForARatingOnceAndEitherAnswerIsKept)
{
    Vellum::SetTwoButtonResponder(&RatingPrompt::Respond);
    VellumTest::ScopedEnv logOnly(Vellum::kOpenURLLogOnlyVariable, "1");
    // Takes down the results screen still live from the previous game before ending the next, so
    // each call leaves a new one.
    const auto endChallenge = [&](int score)
    {
        if (ResultsScreen* live = ResultsScreen::GetLive())
        {
            gameWork.hud->RemoveControl(live);
            delete live;
        }
        return EndGame(1, score);
    };

    // No challenge completed yet, or a classic game: no prompt from the results.
    RatingPrompt::asked = 0;
    ASSERT_NE(endChallenge(5), nullptr);
    EXPECT_EQ(RatingPrompt::asked, 0);
    // From here a completed challenge is on record, so the classic game that follows differs from
    // a prompting one only in its mode.
    save.SetStat("NEW_MODE_complete", 1, true, false);
    ResultsScreen* classic = EndGame(0, 5);
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(RatingPrompt::asked, 0) << "the classic results ask only when a new best arrives";
    gameWork.hud->RemoveControl(classic);
    delete classic;

    const struct
    {
        int answer;
        const char* address;
        const char* logged;    // after the answer
        const char* notLogged; // nor this
    } cases[] = {
        {0, "https://store.example/pulpstrike", "ComponentScore> rating declined", "OpenURL>"},
        {1, "https://store.example/pulpstrike", "OpenURL> https://store.example/pulpstrike", "rating declined"},
        {1, "", "no store address is set", "OpenURL>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.answer) + " " + c.address);
        // Any answer sets this flag, and it blocks the prompt, so it is cleared for each case.
        save.rated = false;
        save.SetStat("NEW_MODE_complete", 1, true, false);
        Pulpstrike::ComponentScore::SetStoreAddress(Vellum::AsciiString(c.address));
        RatingPrompt::asked = 0;
        RatingPrompt::answer = c.answer;
        quiet.Clear();
        ASSERT_NE(endChallenge(30), nullptr);
        // The prompt comes while the results are being made: no update has run since the game
        // ended.
        ASSERT_EQ(RatingPrompt::asked, 1);
        EXPECT_EQ(RatingPrompt::title, Pulpstrike::GetLocalisedString("CODE_GOS_LOVE_PULP_STRIKE"));
        EXPECT_EQ(RatingPrompt::text, Pulpstrike::GetLocalisedString("CODE_GOS_PLEASE_RATE"));
        EXPECT_EQ(RatingPrompt::first, Pulpstrike::GetLocalisedString("CODE_GOS_NO_THANKS"));
        EXPECT_EQ(RatingPrompt::second, Pulpstrike::GetLocalisedString("CODE_GOS_RATE_NOW"));
        // Holds for all three cases, even for the one that wanted to rate but had no store address
        // to open.
        EXPECT_TRUE(save.rated);
        EXPECT_TRUE(quiet.MessageContains(c.logged)) << quiet.Interleaved();
        EXPECT_FALSE(quiet.MessageContains(c.notLogged));

        // Answered: the next challenge's results do not ask again.
        ASSERT_NE(endChallenge(31), nullptr);
        EXPECT_EQ(RatingPrompt::asked, 1);
    }

    // The address and the responder are global and outlive the test, so both are put back to empty
    // for the tests that follow.
    Pulpstrike::ComponentScore::SetStoreAddress(Vellum::AsciiString());
    Vellum::SetTwoButtonResponder(nullptr);
}
