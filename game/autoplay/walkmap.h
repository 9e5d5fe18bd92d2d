// The walker's map of the game: every screen a player can reach, how to tell from what the UI manager shows
// which of them is up, which other UI screens and HUD screen controls may live beside it, and which of its
// parts must be there to lead on. The walker reads it after every step; it never changes.
#pragma once

#include "game/debug/observedscene.h"

#include <string>
#include <vector>

namespace Pulpstrike
{
// What the game shows at a moment, as the walker reads it: the enabled UI screens in drawing order, and the
// game under way (when a mode controller exists).
struct WalkView
{
    std::vector<std::string> screens;
    bool game = false;      // a mode controller exists
    int gameMode = 0;       // its mode: 0 classic, 1 challenge
    bool roundOver = false; // the game is over (or not yet begun)
};

class WalkMap
{
public:
    // The names of the two play fields; every other screen is named by the id of its UI screen.
    static constexpr const char* kClassicPlay = "classic play";
    static constexpr const char* kChallengePlay = "challenge play";

    // Every screen a player can reach, in the order the report lists them.
    static const std::vector<std::string>& AllScreens();
    // Whether a walk must reach the screen: all but the chapter's closing count, which comes only after every
    // tier of a chapter and its bonus round have been played through without losing the run.
    static bool MustBeReached(const std::string& screen);
    // The screen a game of the mode (0 classic, 1 challenge) ends on when its player sees it through and loses:
    // the results, or the challenge run's failure.
    static std::string GameEndScreen(int gameMode);
    // The screen shown: the first of the screens, topmost first, whose UI screen is enabled; else a play field
    // while a game is under way; else "" (nothing a player could act on).
    static std::string Classify(const WalkView& view);
    // The enabled UI screens that do not belong with the screen shown (the leftovers of a closed one).
    static std::vector<std::string> StrayScreens(const std::string& screen, const std::vector<std::string>& shown);
    // The HUD screen controls (by class name) that do not belong with the screen shown.
    static std::vector<std::string> StrayControls(const std::string& screen, const std::vector<std::string>& controls);
    // What of the screen's ways on is missing among its live parts ("" when it offers a way on): the parts every
    // one of which must be there, or, for a screen without such a list, any live part at all. A play field
    // always offers a way on.
    static std::string MissingWayOn(const std::string& screen, const std::vector<ObservedPart>& parts);
    // Whether the part is one of the screen's named ways on.
    static bool IsWayOn(const std::string& screen, const std::string& path);
    // The UI screen whose parts the player acts on for the screen shown: its own, or the game's in-game screen
    // for a play field ("" when it has none).
    static std::string PartsScreen(const std::string& screen, int gameMode);
    // Whether the part's path ends in the names of pattern ("newgame.fruit" matches "a.b.newgame.fruit").
    static bool PathEndsWith(const std::string& path, const char* pattern);
    // Whether acting on the part would end the program (the title's quit): the walker never does.
    static bool EndsTheProgram(const std::string& screen, const ObservedPart& part);
};
} // namespace Pulpstrike
