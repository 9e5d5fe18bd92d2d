// The walker's table of the game's screens.
#include "game/autoplay/walkmap.h"

#include <algorithm>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// Works out which screen the player faces from the UI screens that are enabled, then judges what
// may stand beside it and whether it offers a way on. One constant table drives this: Classify
// reads its order, and the name it returns is the key by which the other functions look up
// companions, controls and ways on. An empty or unknown name finds no row, and each lookup has its
// own answer for that. The table never changes once built, so calls may come in any order.
constexpr const char* kBackground = "Background";
constexpr const char* kClassicScreen = "inGameClassic";
constexpr const char* kChallengeHud = "inGameChallengeHud";
constexpr const char* kChallengeBackground = "inGameChallengeBackground";
constexpr const char* kMap = "inGameChallengeMapScreen";
constexpr const char* kInstructions = "inGameChallengeInstructionsScreen";
constexpr const char* kScore = "inGameChallengeScoreScreen";
constexpr const char* kComplete = "inGameChallengeScoreScreenComplete";
constexpr const char* kFailure = "inGameChallengeScoreScreenCompleteFailure";

// A row borrows its strings, so they must outlive the table, as literals and the constants above
// do.
struct ScreenEntry
{
    const char* name;                     // the screen's name: its UI screen's id, or a play field's
    std::vector<const char*> companions;  // the other UI screens that may be enabled with it
    std::vector<const char*> controls;    // the HUD screen controls that may live with it (MainScreen always may)
    std::vector<const char*> waysOn;      // parts every one of which must be live; empty: any live part
};

// Topmost first: the first whose UI screen is enabled is the one shown. A play field shows only under none.
const std::vector<ScreenEntry>& Table()
{
    // The row order decides what Classify answers: newsscreen precedes mainscreen, and the
    // instructions precede the map, because the later one may still be enabled beneath the
    // earlier. AllScreens hands out the same order.
    static const std::vector<ScreenEntry> s_table = {
        {"pause",
         {kBackground, kClassicScreen, kChallengeHud, kChallengeBackground, kMap, kInstructions, kScore},
         {"PauseScreen"},
         {"continue", "retry", "quit"}},
        {"results", {kBackground}, {"ResultsScreen"}, {"back.fruit", "retry.fruit"}},
        {kFailure, {kBackground, kChallengeHud, kChallengeBackground}, {}, {}},
        {kComplete, {kBackground, kChallengeHud, kChallengeBackground}, {}, {}},
        {kScore, {kBackground, kChallengeHud, kChallengeBackground}, {}, {}},
        // The map stays under the instructions until both leave for play.
        {kInstructions, {kBackground, kChallengeHud, kChallengeBackground, kMap}, {}, {}},
        {kMap, {kBackground, kChallengeHud, kChallengeBackground}, {}, {}},
        {"newsscreen", {kBackground, "mainscreen"}, {"NewsScreen"}, {}},
        {"about", {kBackground}, {"AboutScreen"}, {"back.fruit"}},
        {"extras", {kBackground}, {"ExtrasScreen"}, {"back.fruit", "about.fruit"}},
        {"shopScreen", {kBackground}, {"ShopScreen", "ScrollingMenu", "MenuButton"}, {}},
        {"gamemode", {kBackground}, {"GameModeScreen"}, {"back.fruit", "desperado.fruit", "bandito.fruit"}},
        {"mainscreen", {kBackground}, {}, {"newgame.fruit", "stash.fruit", "extras.fruit", "quit"}},
        {WalkMap::kClassicPlay, {kBackground, kClassicScreen}, {}, {}},
        {WalkMap::kChallengePlay, {kBackground, kChallengeHud}, {}, {}},
    };
    return s_table;
}

// Null for a name without a row, including the "" that Classify gives when nothing is shown.
const ScreenEntry* Find(const std::string& screen)
{
    for (const ScreenEntry& entry : Table())
    {
        if (screen == entry.name)
        {
            return &entry;
        }
    }
    return nullptr;
}

bool Contains(const std::vector<const char*>& names, const std::string& name)
{
    // With a std::string on the left this compares the text, not the pointers.
    return std::any_of(names.begin(), names.end(), [&](const char* one) { return name == one; });
}

bool IsPlayField(const std::string& screen)
{
    return screen == WalkMap::kClassicPlay || screen == WalkMap::kChallengePlay;
}
} // namespace

const std::vector<std::string>& WalkMap::AllScreens()
{
    static const std::vector<std::string> s_all = [] {
        std::vector<std::string> all;
        for (const ScreenEntry& entry : Table())
        {
            all.emplace_back(entry.name);
        }
        return all;
    }();
    return s_all;
}

bool WalkMap::MustBeReached(const std::string& screen)
{
    return screen != kComplete;
}

std::string WalkMap::GameEndScreen(int gameMode)
{
    return gameMode == 1 ? kFailure : "results";
}

std::string WalkMap::Classify(const WalkView& view)
{
    for (const ScreenEntry& entry : Table())
    {
        // The play fields have rows for their companions, but their names are not UI screen ids,
        // so they are settled below from view.game.
        if (IsPlayField(entry.name))
        {
            continue;
        }
        if (std::find(view.screens.begin(), view.screens.end(), entry.name) != view.screens.end())
        {
            return entry.name;
        }
    }
    if (view.game)
    {
        // Reached only when no listed UI screen is enabled. Any mode other than 1 counts as
        // classic.
        return view.gameMode == 1 ? kChallengePlay : kClassicPlay;
    }
    return std::string();
}

// Without a row every shown screen is stray, even the background. With "pause" shown over
// Background and mainscreen, only mainscreen is returned, as it is not among pause's companions.
std::vector<std::string> WalkMap::StrayScreens(const std::string& screen, const std::vector<std::string>& shown)
{
    std::vector<std::string> stray;
    const ScreenEntry* entry = Find(screen);
    for (const std::string& name : shown)
    {
        if (entry != nullptr && (name == entry->name || Contains(entry->companions, name)))
        {
            continue;
        }
        stray.push_back(name);
    }
    return stray;
}

std::vector<std::string> WalkMap::StrayControls(const std::string& screen, const std::vector<std::string>& controls)
{
    std::vector<std::string> stray;
    const ScreenEntry* entry = Find(screen);
    for (const std::string& name : controls)
    {
        // MainScreen is accepted before the row is consulted, so it is not stray even for an
        // unknown screen.
        if (name == "MainScreen" || (entry != nullptr && Contains(entry->controls, name)))
        {
            continue;
        }
        stray.push_back(name);
    }
    return stray;
}

std::string WalkMap::MissingWayOn(const std::string& screen, const std::vector<ObservedPart>& parts)
{
    if (IsPlayField(screen))
    {
        return std::string();
    }
    const ScreenEntry* entry = Find(screen);
    if (entry == nullptr)
    {
        return "no screen a player could act on";
    }
    // A part counts only if it is live and has a positive width and height; a null pattern accepts
    // any path.
    const auto live = [&](const char* pattern) {
        return std::any_of(parts.begin(), parts.end(), [&](const ObservedPart& part) {
            return part.live && part.width > 0.0f && part.height > 0.0f &&
                   (pattern == nullptr || PathEndsWith(part.path, pattern));
        });
    };
    if (entry->waysOn.empty())
    {
        return live(nullptr) ? std::string() : "no live part";
    }
    // Gathers every absent way, not just the first: on pause with only "continue" live, the result
    // is "retry, quit".
    std::string missing;
    for (const char* way : entry->waysOn)
    {
        if (!live(way))
        {
            missing += missing.empty() ? way : std::string(", ") + way;
        }
    }
    return missing;
}

// False for a screen with an empty list, although there any live part satisfies MissingWayOn. It
// compares names only and does not ask whether the part is live.
bool WalkMap::IsWayOn(const std::string& screen, const std::string& path)
{
    const ScreenEntry* entry = Find(screen);
    return entry != nullptr && std::any_of(entry->waysOn.begin(), entry->waysOn.end(),
                                           [&](const char* way) { return PathEndsWith(path, way); });
}

std::string WalkMap::PartsScreen(const std::string& screen, int gameMode)
{
    if (IsPlayField(screen))
    {
        // The mode picks the in-game screen here, not which of the two play field names was
        // passed.
        return gameMode == 1 ? kChallengeHud : kClassicScreen;
    }
    return Find(screen) != nullptr ? screen : std::string();
}

bool WalkMap::PathEndsWith(const std::string& path, const char* pattern)
{
    const size_t length = std::strlen(pattern);
    // The size test comes first so that the subtraction cannot wrap. The match must also start at
    // a name boundary: for "a.b.newgame.fruit" the character at 17 - 13 - 1 = 3 is a dot, while
    // "xnewgame.fruit" has 'x' at 0 and fails.
    return path.size() >= length && path.compare(path.size() - length, length, pattern) == 0 &&
           (path.size() == length || path[path.size() - length - 1] == '.');
}

bool WalkMap::EndsTheProgram(const std::string& screen, const ObservedPart& part)
{
    // The screen is tested too, because pause has a "quit" of its own that is one of its ways on.
    return screen == "mainscreen" && PathEndsWith(part.path, "backgroundControl.quit");
}
} // namespace Pulpstrike
