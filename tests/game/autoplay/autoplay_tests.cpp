// The autoplay driver's decisions: which menu part its player goes for on the screens shown, what of a resumed
// game must match its save.
#include "game/autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Pulpstrike::Autoplay;
using Pulpstrike::AutoplayMenuTarget;
using Pulpstrike::AutoplayResumeView;
using Pulpstrike::ObservedPart;

// Only the path and the width differ between the parts made here. A width of 0 gives a part with
// no area, which the chooser must pass over even when its path fits.
ObservedPart Part(const char* path, float width = 40.0f)
{
    ObservedPart part;
    part.path = path;
    part.kind = "button";
    part.left = 10.0f;
    part.top = 20.0f;
    part.width = width;
    part.height = 30.0f;
    return part;
}

TEST(AutoplayMenus, ThePartOfTheTopmostScreenInTheTableIsChosenForTheGameToCome)
{
    // The nodes stand out of path order on purpose, so picking by position would give
    // adventureNode_3 on turn 0. The Pass part must not count as a node: 'P' sorts before '_' in
    // ASCII, so it would come first and turn 0 would pick it.
    const std::vector<std::vector<ObservedPart>> nodes = {
        {Part("map.spinner.adventureNode_3"), Part("map.spinner.adventureNode_1"), Part("map.spinner.adventureNodePass_1")}};
    // Each row is one call of ChooseMenuTarget. With two nodes that count, turns 0, 1 and 2 give
    // the first, the second and the first again, so the turn wraps round the number of candidates.
    const struct
    {
        const char* what;
        // Listed from the bottom up: the last name is the topmost screen, as with pause over
        // inGameClassic.
        std::vector<std::string> screens;
        // Runs parallel to screens: the parts at an index belong to the screen at that index, so a
        // screen without parts still needs its empty list.
        std::vector<std::vector<ObservedPart>> parts;
        bool challenge;
        // Decides whether a screen's entry applies at all: the pause screen gives a target only
        // when this is true, the title only when it is false.
        bool inGame;
        int turn;
        const char* expected; // the chosen path, or null for none
    } cases[] = {
        {"the title's new-game fruit", {"Background", "mainscreen"},
         {{}, {Part("mainscreen.bg.extras.fruit"), Part("mainscreen.bg.newgame.fruit")}}, false, false, 0,
         "mainscreen.bg.newgame.fruit"},
        {"classic at the mode choice", {"gamemode"},
         {{Part("gamemode.bg.bandito.fruit"), Part("gamemode.bg.desperado.fruit")}}, false, false, 0,
         "gamemode.bg.desperado.fruit"},
        {"challenge at the mode choice", {"gamemode"},
         {{Part("gamemode.bg.desperado.fruit"), Part("gamemode.bg.bandito.fruit")}}, true, false, 0,
         "gamemode.bg.bandito.fruit"},
        {"the pause screen over the game", {"inGameClassic", "pause"},
         {{Part("inGameClassic.pause")}, {Part("pause.w.quit"), Part("pause.w.continue")}}, false, true, 0,
         "pause.w.continue"},
        {"the results' way back", {"results"},
         {{Part("results.bg.retry.fruit"), Part("results.bg.back.fruit")}}, false, false, 0, "results.bg.back.fruit"},
        {"the map's first node in path order", {"inGameChallengeMapScreen"}, nodes, true, true, 0,
         "map.spinner.adventureNode_1"},
        {"the map's next node on the next turn", {"inGameChallengeMapScreen"}, nodes, true, true, 1,
         "map.spinner.adventureNode_3"},
        {"the turns come round again", {"inGameChallengeMapScreen"}, nodes, true, true, 2,
         "map.spinner.adventureNode_1"},
        {"the title left behind under a game", {"inGameClassic", "mainscreen"},
         {{}, {Part("mainscreen.bg.newgame.fruit")}}, false, true, 0, nullptr},
        {"a game's screen outside a game", {"pause"}, {{Part("pause.w.continue")}}, false, false, 0, nullptr},
        {"a part of no size", {"mainscreen"}, {{Part("mainscreen.newgame.fruit", 0.0f)}}, false, false, 0, nullptr},
        {"a name that only ends like the part's", {"mainscreen"}, {{Part("mainscreen.oldnewgame.fruit")}}, false,
         false, 0, nullptr},
        {"a screen the table lacks", {"about"}, {{Part("about.back")}}, false, false, 0, nullptr},
        {"nothing shown", {}, {}, false, false, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        AutoplayMenuTarget target;
        const bool chosen = Autoplay::ChooseMenuTarget(c.screens, c.parts, c.challenge, c.inGame, c.turn, target);
        // An ASSERT leaves the whole test, so a wrong answer here skips the remaining rows. It
        // also keeps a null expected path from reaching the string comparison below.
        ASSERT_EQ(chosen, c.expected != nullptr);
        if (chosen)
        {
            EXPECT_EQ(target.part.path, c.expected);
        }
    }
}

// The values differ from what the cases below change them to, so each change is a real difference.
AutoplayResumeView SavedView()
{
    AutoplayResumeView view;
    view.mode = 1;
    view.modeState = 2;
    view.modeTime = 12.5f;
    view.score = 40;
    view.misses = 1;
    view.waveCount = 6;
    // The order matters to the cases: UI state is changed through index 1, and run score is erased
    // from the front.
    view.controller = {{"run score", 40}, {"UI state", 3}};
    view.superFruit = {"pomegranate time=1.00 hits=3 sliceTime=0.50 rot=0.25"};
    return view;
}

TEST(AutoplayResume, EveryFieldThatCameBackOtherwiseIsNamedAndTimesMayDifferByTheirTextsRounding)
{
    const AutoplayResumeView saved = SavedView();
    EXPECT_TRUE(Autoplay::CompareResumeViews(saved, saved).empty());
    AutoplayResumeView rounded = saved;
    // Rounding to two decimals can move a time by up to 0.005, so 0.004 has to pass, while the
    // case that drops 12.5 to 0 has to be reported.
    rounded.modeTime += 0.004f;
    EXPECT_TRUE(Autoplay::CompareResumeViews(saved, rounded).empty());
    // A map saved after it had left (state 9) plays its way out again (8); no other change of state passes.
    AutoplayResumeView left = saved;
    // Added last so that back() reaches this entry in the copy below.
    left.controller.push_back({"map state", 9});
    AutoplayResumeView leaving = left;
    leaving.controller.back().second = 8;
    EXPECT_TRUE(Autoplay::CompareResumeViews(left, leaving).empty());
    // The arguments are not interchangeable: the saved view comes first, the resumed one second.
    // Swapped, the state goes from 8 to 9, and that is one difference.
    EXPECT_EQ(Autoplay::CompareResumeViews(leaving, left).size(), 1u);

    const struct
    {
        // Serves both as the trace label and as the text the reported difference must begin with.
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*change)(AutoplayResumeView&);
    } cases[] = {
        {"mode", [](AutoplayResumeView& v) { v.mode = 0; }},
        {"controller state", [](AutoplayResumeView& v) { v.modeState = 0; }},
        {"controller time", [](AutoplayResumeView& v) { v.modeTime = 0.0f; }},
        {"score", [](AutoplayResumeView& v) { v.score = 0; }},
        {"misses", [](AutoplayResumeView& v) { v.misses = 3; }},
        {"wave count", [](AutoplayResumeView& v) { v.waveCount = -1; }},
        {"UI state", [](AutoplayResumeView& v) { v.controller[1].second = 0; }},
        {"run score", [](AutoplayResumeView& v) { v.controller.erase(v.controller.begin()); }},
        {"super fruit", [](AutoplayResumeView& v) { v.superFruit.clear(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that changes don't add up and the count below stays at
        // one.
        AutoplayResumeView resumed = saved;
        c.change(resumed);
        const std::vector<std::string> differences = Autoplay::CompareResumeViews(saved, resumed);
        // Exactly one also covers the erased run score: UI state moves from index 1 to 0 there,
        // yet must not be reported as changed. Stopping here on an empty list protects the index
        // below.
        ASSERT_EQ(differences.size(), 1u);
        // rfind from position 0 can match only at the start, so a result of 0 means the line
        // begins with the field's name.
        EXPECT_EQ(differences[0].rfind(c.what, 0), 0u) << differences[0];
    }
}
TEST(AutoplayVerdict, ARunThatDidNotPassAlwaysSaysWhy)
{
    // Builds an outcome from what the cases vary. The number of games, the phase and the screens
    // are fixed, which is where "of 1 games" and "in the menus" in the expected text come from.
    const auto outcome = [](int exitCode, int begun, int passed, bool byDriver, const char* failure,
                            const char* report)
    {
        Pulpstrike::AutoplayOutcome o;
        o.exitCode = exitCode;
        o.games = 1;
        o.begun = begun;
        o.passed = passed;
        o.endedByDriver = byDriver;
        o.firstFailure = failure;
        o.firstReport = report;
        o.phase = "in the menus";
        o.screens = "Background mainscreen";
        return o;
    };
    const struct
    {
        const char* what;
        Pulpstrike::AutoplayOutcome outcome;
        // A piece the explanation must contain, not its whole text, so other reasons may stand
        // beside it.
        const char* says;
    } cases[] = {
        {"the driver's own failure", outcome(0, 1, 0, true, "game 1 of 1: the save holds no game", ""),
         "game 1 of 1: the save holds no game"},
        {"a quit from elsewhere, before any game", outcome(0, 0, 0, false, "", ""),
         "the program ended before the run was over, not by the autoplay (0 of 1 games passed, 0 begun, in the "
         "menus, on the screens Background mainscreen)"},
        {"an exit status", outcome(3, 1, 0, false, "", ""), "the program ended with exit status 3"},
        {"a failing report only", outcome(0, 1, 1, true, "", "Panic: x"), "a failing report: Panic: x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string why = Autoplay::ExplainFailure(c.outcome);
        // The explanation is printed on a mismatch, since the check alone would show only a
        // position.
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}
} // namespace
