// The walker's reading of the game: which screen is shown, what of a closed screen is left over, whether the
// screen offers a way on, what its player may do there, and the visits report.
#include "game/autoplay/walkactions.h"
#include "game/autoplay/walker.h"
#include "game/autoplay/walkmap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Pulpstrike::ObservedPart;
using Pulpstrike::WalkAction;
using Pulpstrike::WalkActions;
using Pulpstrike::WalkMap;
using Pulpstrike::WalkOffer;
using Pulpstrike::WalkView;

// Builds a part a player could act on: a 40 by 30 box at (100, 100) with live set. A test that
// needs a dead part clears live afterwards. The kind matters to the offer: below, a "fruit" is
// sliced, a "list" is dragged and a "button" is clicked.
ObservedPart Live(const std::string& path, const char* kind = "button")
{
    ObservedPart part;
    part.path = path;
    part.kind = kind;
    part.left = 100.0f;
    part.top = 100.0f;
    part.width = 40.0f;
    part.height = 30.0f;
    part.live = true;
    return part;
}

TEST(WalkMap, TheTopmostKnownScreenIsShownAndWhatDoesNotBelongWithItIsStray)
{
    // Whether a screen is stray depends on the one shown: under "pause", inGameClassic belongs and
    // mainscreen does not. With no known screen the shown name is empty, and even Background is
    // stray.
    const struct
    {
        std::vector<std::string> screens;
        bool game;
        int mode;
        const char* shown;
        std::vector<std::string> stray;
    } cases[] = {
        {{"Background", "mainscreen"}, false, 0, "mainscreen", {}},
        {{"Background", "inGameClassic"}, true, 0, "classic play", {}},
        {{"Background", "inGameChallengeHud"}, true, 1, "challenge play", {}},
        {{"Background", "inGameClassic", "pause"}, true, 0, "pause", {}},
        // A challenge's closing words left over the results.
        {{"Background", "inGameChallengeScoreScreenCompleteFailure", "results"}, true, 1, "results",
         {"inGameChallengeScoreScreenCompleteFailure"}},
        // The pause menu left over the main menu.
        {{"Background", "mainscreen", "pause"}, false, 0, "pause", {"mainscreen"}},
        {{"Background"}, false, 0, "", {"Background"}},
    };
    for (const auto& c : cases)
    {
        WalkView view;
        view.screens = c.screens;
        view.game = c.game;
        view.gameMode = c.mode;
        // The name found here is passed on to StrayScreens, so a wrong classification can fail
        // both checks.
        const std::string shown = WalkMap::Classify(view);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(WalkMap::StrayScreens(shown, c.screens), c.stray) << shown;
    }
    // Controls follow a looser rule than screens: MainScreen is accepted under "pause", although
    // the screen "mainscreen" is stray there.
    EXPECT_EQ(WalkMap::StrayControls("mainscreen", {"MainScreen", "PauseScreen"}),
              (std::vector<std::string>{"PauseScreen"}));
    EXPECT_TRUE(WalkMap::StrayControls("pause", {"MainScreen", "PauseScreen"}).empty());
}

TEST(WalkMap, AScreenWithoutItsWaysOnIsADeadEnd)
{
    // The expected texts name each way on by the tail of these paths, in this order and joined by
    // commas.
    const std::vector<ObservedPart> menu = {Live("mainscreen.backgroundControl.newgame.fruit", "fruit"),
                                            Live("mainscreen.backgroundControl.stash.fruit", "fruit"),
                                            Live("mainscreen.backgroundControl.extras.fruit", "fruit"),
                                            Live("mainscreen.backgroundControl.quit")};
    EXPECT_EQ(WalkMap::MissingWayOn("mainscreen", menu), "");
    // The empty main menu: only the title and the news are left.
    EXPECT_EQ(WalkMap::MissingWayOn("mainscreen", {Live("mainscreen.news")}),
              "newgame.fruit, stash.fruit, extras.fruit, quit");
    // A part that is present but not live counts as missing, so only the first way on is reported.
    std::vector<ObservedPart> dead = menu;
    dead[0].live = false;
    EXPECT_EQ(WalkMap::MissingWayOn("mainscreen", dead), "newgame.fruit");
    // A screen without a list of ways on needs one live part; a play field always goes on.
    EXPECT_EQ(WalkMap::MissingWayOn("inGameChallengeMapScreen", {}), "no live part");
    EXPECT_EQ(WalkMap::MissingWayOn("classic play", {}), "");
    // The empty name is what Classify gives when it knows no screen; live parts do not make up for
    // that.
    EXPECT_EQ(WalkMap::MissingWayOn("", menu), "no screen a player could act on");
    // Both paths end in "quit", but only the main menu's leaves the program, so the screen has to
    // be part of the decision.
    EXPECT_TRUE(WalkMap::EndsTheProgram("mainscreen", Live("mainscreen.backgroundControl.quit")));
    EXPECT_FALSE(WalkMap::EndsTheProgram("pause", Live("pause.animation_wrapper.quit")));
}

TEST(WalkActions, TheOfferFollowsTheScreenAndACommittedPlayerOnlyGoesOn)
{
    // The fixed seed gives Offered the same random sequence on every run.
    Vellum::Math::Random random(7);
    WalkOffer menu;
    menu.parts = {Live("gamemode.backgroundControl.back.fruit", "fruit"), Live("shop.list", "list")};
    const std::vector<WalkAction> offered = WalkActions::Offered(menu, random);
    const auto count = [&](const std::vector<WalkAction>& actions, WalkAction::Kind kind)
    { return std::count_if(actions.begin(), actions.end(), [&](const WalkAction& a) { return a.kind == kind; }); };
    EXPECT_EQ(count(offered, WalkAction::Kind::Slice), 1);
    EXPECT_EQ(count(offered, WalkAction::Kind::Drag), 1);
    EXPECT_EQ(count(offered, WalkAction::Kind::Key), 2); // Escape and P
    EXPECT_EQ(count(offered, WalkAction::Kind::Play), 0);

    WalkOffer paused;
    // Being committed removes the quit button and the keys as well: one action is left of
    // everything on offer.
    paused.committed = true;
    paused.parts = {Live("pause.animation_wrapper.quit"), Live("pause.animation_wrapper.continue")};
    const std::vector<WalkAction> goOn = WalkActions::Offered(paused, random);
    ASSERT_EQ(goOn.size(), 1u);
    // rfind from position 0 matches only at the start, so the description must begin with this
    // text and may go on freely.
    EXPECT_EQ(goOn[0].Describe().rfind("click pause.animation_wrapper.continue", 0), 0u);

    WalkOffer play;
    // On a play field the live pause button brings no click and no key, just the one Play action.
    play.playField = true;
    play.committed = true;
    play.parts = {Live("inGameClassic.pause")};
    const std::vector<WalkAction> playing = WalkActions::Offered(play, random);
    EXPECT_EQ(count(playing, WalkAction::Kind::Key), 0);
    EXPECT_EQ(count(playing, WalkAction::Kind::Click), 0);
    EXPECT_EQ(count(playing, WalkAction::Kind::Play), 1);

    // Every gesture ends with the pointer and the keys up.
    for (const WalkAction& action : offered)
    {
        // Frames count from 0, so frames - 1 is the gesture's last; a pointer still down there
        // would stay down after the gesture is over.
        EXPECT_FALSE(action.PointerAt(action.frames - 1).down) << action.Describe();
        EXPECT_FALSE(action.KeyDownAt(action.frames - 1)) << action.Describe();
    }
}

TEST(Walker, TheVisitsListEveryScreenAndNameTheOnesNeverReached)
{
    std::map<std::string, int> visits;
    for (const std::string& screen : WalkMap::AllScreens())
    {
        // Every screen starts as visited, so only those set to 0 below can come out as unreached.
        visits[screen] = 2;
    }
    visits["about"] = 0;
    // The chapter's closing count is listed but not required.
    visits["inGameChallengeScoreScreenComplete"] = 0;
    std::vector<std::string> unreached;
    const std::string text = Pulpstrike::Walker::DescribeVisits(visits, unreached);
    EXPECT_EQ(unreached, (std::vector<std::string>{"about"}));
    EXPECT_NE(text.find("about 0"), std::string::npos) << text;
    EXPECT_NE(text.find("inGameChallengeScoreScreenComplete 0"), std::string::npos) << text;
    // The report keeps an order of its own: sorted by the map's keys, "about" would come before
    // "pause".
    EXPECT_EQ(text.rfind("pause 2", 0), 0u) << text;
}
} // namespace
