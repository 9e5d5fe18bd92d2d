// The autoplay driver: its headless set-up, the frame step through the menus and the games, and the verdict.
#include "game/autoplay/autoplay.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/math/random.h"
#include "game/autoplay/autoplayplatform.h"
#include "game/autoplay/headlessswitches.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeinfo.h"
#include "game/core/gamework.h"
#include "game/gametask/frontend.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Pulpstrike
{
namespace
{
constexpr const char* kSwitch = "-autoplay";
constexpr Vellum::s32 kWindowWidth = 480;
constexpr Vellum::s32 kWindowHeight = 320;

// The screen table: on each screen the part the player goes for, by the last names of its path. The first entry
// whose screen is shown and whose part is there wins, so the screens on top of others come first. A part ""
// of mode "any" takes every part of its screen in turn (the challenge map's nodes, of which only the next
// round's answers).
enum class ForMode
{
    Any,
    Classic,
    Challenge,
};
struct ScreenEntry
{
    const char* screen;
    const char* part; // the last names of the part's path, or the start of its last name when it ends in '*'
    ForMode mode;
    bool inGame; // a screen of a game under way (the pause, the challenge's screens between rounds)
};
constexpr ScreenEntry kScreenTable[] = {
    {"pause", "continue", ForMode::Any, true},
    {"results", "back.fruit", ForMode::Any, false},
    {"inGameChallengeScoreScreenCompleteFailure", "*", ForMode::Any, true},
    {"inGameChallengeScoreScreenComplete", "*", ForMode::Any, true},
    {"inGameChallengeScoreScreen", "*", ForMode::Any, true},
    {"inGameChallengeInstructionsScreen", "*", ForMode::Any, true},
    {"inGameChallengeMapScreen", "adventureNode_*", ForMode::Any, true},
    {"gamemode", "desperado.fruit", ForMode::Classic, false},
    {"gamemode", "bandito.fruit", ForMode::Challenge, false},
    {"mainscreen", "newgame.fruit", ForMode::Any, false},
};

// The last name of a dotted path.
const char* LastName(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return path.c_str() + (dot == std::string::npos ? 0 : dot + 1);
}

// Whether the path ends in the pattern's names ("newgame.fruit" matches ".mainscreen.x.newgame.fruit"); a
// pattern ending in '*' matches the start of the path's last name instead.
bool PartMatches(const ObservedPart& part, const char* pattern)
{
    const size_t length = std::strlen(pattern);
    if (length > 0 && pattern[length - 1] == '*')
    {
        return std::strncmp(LastName(part.path), pattern, length - 1) == 0;
    }
    const std::string& path = part.path;
    return path.size() >= length && path.compare(path.size() - length, length, pattern) == 0 &&
           (path.size() == length || path[path.size() - length - 1] == '.');
}

// What is in flight, for a game that does not end: each one's kind, state and window position.
std::string DescribeInFlight(const std::vector<ObservedEntity>& entities)
{
    std::string text;
    for (const ObservedEntity& seen : entities)
    {
        char one[96];
        std::snprintf(one, sizeof(one), " %s %s at (%.0f, %.0f) moving (%.0f, %.0f)", seen.kind,
                      seen.held ? "held" : (seen.sliced ? "cut" : "whole"), seen.x, seen.y, seen.vx, seen.vy);
        text += one;
    }
    return text.empty() ? " nothing" : text;
}

} // namespace

Autoplay* Autoplay::s_driver = nullptr;

bool Autoplay::ChooseMenuTarget(const std::vector<std::string>& screens,
                                const std::vector<std::vector<ObservedPart>>& parts, bool wantChallenge,
                                bool inGame, int turn, AutoplayMenuTarget& target)
{
    for (const ScreenEntry& entry : kScreenTable)
    {
        if ((entry.mode == ForMode::Classic && wantChallenge) || (entry.mode == ForMode::Challenge && !wantChallenge) ||
            inGame != entry.inGame)
        {
            continue;
        }
        for (size_t s = 0; s < screens.size() && s < parts.size(); ++s)
        {
            if (screens[s] != entry.screen)
            {
                continue;
            }
            std::vector<const ObservedPart*> matches;
            for (const ObservedPart& part : parts[s])
            {
                if (PartMatches(part, entry.part) && part.width > 0.0f && part.height > 0.0f)
                {
                    matches.push_back(&part);
                }
            }
            if (!matches.empty())
            {
                // The parts in path order, taken in turn (only some of them may answer).
                std::sort(matches.begin(), matches.end(),
                          [](const ObservedPart* a, const ObservedPart* b) { return a->path < b->path; });
                target.screen = screens[s];
                target.part = *matches[size_t(std::max(turn, 0)) % matches.size()];
                return true;
            }
        }
    }
    return false;
}

void Autoplay::NoteCommandLine(int argc, char** argv)
{
    const HeadlessRequest request = ReadHeadlessRequest(argc, argv, kSwitch, 1000000, "Autoplay");
    if (!request.asked || request.count == 0)
    {
        return;
    }
    delete s_driver;
    s_driver = new Autoplay(request.count, request.seed);
}

Autoplay::Autoplay(int games, Vellum::u32 seed)
    : m_games(games), m_seed(seed), m_random(seed), m_bot(seed), m_reports(std::make_unique<RunReports>())
{
    // Headless: no window, no sound device, the game's own rate with no waiting.
    m_mouse.SetClientSize(kWindowWidth, kWindowHeight);
    m_mouse.SetCursor(kWindowWidth / 2, kWindowHeight / 2);
    StartAutoplayPlatform(kWindowWidth, kWindowHeight, kFrameTime, &m_mouse);
    Vellum::SetLookupRecorderOn(true);
    DEBUG_LOG("Autoplay> %d games with seed %u, headless at %d x %d, %.4f s a frame", games, seed, kWindowWidth,
              kWindowHeight, kFrameTime);
}

Autoplay::~Autoplay()
{
    // The mouse device is gone with the game's shut-down; nothing may read this source after.
    ReleaseAutoplayInput();
    DrawEveryHeadlessFrame();
}

int Autoplay::Finish(int exitCode)
{
    if (s_driver == nullptr)
    {
        return exitCode;
    }
    Autoplay& run = *s_driver;
    const RunReports& reports = *run.m_reports;
    const bool passed = exitCode == 0 && !run.m_failed && reports.IsClean() && run.m_passed == run.m_games;
    if (!passed)
    {
        static const char* const kPhaseNames[] = {"in the menus", "playing", "resuming", "at the results", "done"};
        AutoplayOutcome outcome;
        outcome.exitCode = exitCode;
        outcome.games = run.m_games;
        outcome.begun = run.m_game;
        outcome.passed = run.m_passed;
        outcome.endedByDriver = run.m_phase == Phase::Done;
        outcome.firstFailure = run.m_firstFailure;
        outcome.firstReport = reports.GetFirst();
        outcome.phase = kPhaseNames[int(run.m_phase)];
        outcome.screens = run.m_lastScreens;
        DEBUG_LOG("Autoplay> the run failed: %s", ExplainFailure(outcome).c_str());
    }
    // The peak shows whether memory stays flat over a long run of games.
    const Vellum::u32 peakMegabytes = Vellum::u32((PeakResidentBytes() + (1u << 19)) >> 20);
    DEBUG_LOG("Autoplay> %s: %d of %d games passed, %d achievements earned, peak memory %u MB; %d assertions, "
              "%d panics, %d lookup misses, %d failure lines%s%s",
              passed ? "PASSED" : "FAILED", run.m_passed, run.m_games, run.m_achievements, peakMegabytes,
              reports.GetAssertions(), reports.GetPanics(), reports.GetMisses(), reports.GetFailureLines(),
              reports.GetFirst().empty() ? "" : "; the first: ", reports.GetFirst().c_str());
    delete s_driver;
    s_driver = nullptr;
    return passed ? exitCode : (exitCode != 0 ? exitCode : 1);
}

int Autoplay::CountEarnedAchievements()
{
    const SaveData* save = gameWork.saveData;
    if (save == nullptr)
    {
        return 0;
    }
    int count = 0;
    for (const SaveData::UnlockMap* map : {&save->que, &save->unlocked})
    {
        for (const auto& entry : *map)
        {
            count += std::isdigit(static_cast<unsigned char>(entry.second.name[0])) != 0 ? 1 : 0;
        }
    }
    return count;
}

std::string Autoplay::ExplainFailure(const AutoplayOutcome& outcome)
{
    if (!outcome.firstFailure.empty())
    {
        return outcome.firstFailure;
    }
    const std::string played = std::to_string(outcome.passed) + " of " + std::to_string(outcome.games) +
                               " games passed, " + std::to_string(outcome.begun) + " begun";
    const std::string where = outcome.phase + (outcome.screens.empty() ? "" : ", on the screens " + outcome.screens);
    if (outcome.exitCode != 0)
    {
        return "the program ended with exit status " + std::to_string(outcome.exitCode) + " (" + played + ", " +
               where + ")";
    }
    if (!outcome.endedByDriver || outcome.passed < outcome.games)
    {
        return "the program ended before the run was over, not by the autoplay (" + played + ", " + where + ")";
    }
    if (!outcome.firstReport.empty())
    {
        return "a failing report: " + outcome.firstReport;
    }
    return played;
}

void Autoplay::Fail(const std::string& why)
{
    DEBUG_LOG("Autoplay> game %d of %d FAILED: %s", m_game, m_games, why.c_str());
    if (m_firstFailure.empty())
    {
        m_firstFailure = "game " + std::to_string(m_game) + " of " + std::to_string(m_games) + ": " + why;
    }
    m_failed = true;
    m_phase = Phase::Done;
    QuitAutoplayPlatform();
}

AutoplayBot::Pointer Autoplay::Rest() const
{
    float width = 0.0f;
    float height = 0.0f;
    GetObservedWindowSize(width, height);
    return AutoplayBot::Pointer{width * 0.5f, height * 0.5f, false};
}

void Autoplay::Point(const AutoplayBot::Pointer& pointer)
{
    // The bot aims in the observed window's pixels, which a scale asked for on the command line enlarges.
    FollowAutoplaySurface(m_mouse);
    m_mouse.SetCursor(Vellum::s32(pointer.x + 0.5f), Vellum::s32(pointer.y + 0.5f));
    m_mouse.SetButton(0, pointer.down);
}

void Autoplay::DrawGameLengths()
{
    m_suspendAt = kEarliestSuspend + m_random.GetRandomFloat(kLatestSuspend - kEarliestSuspend);
    m_cuttingFor = m_suspendAt + kShortestCutting + m_random.GetRandomFloat(kLongestCutting - kShortestCutting);
}

void Autoplay::Step(float frameTime)
{
    SetHeadlessFrameDrawn(++m_frame);
    if (m_phase == Phase::Done || !IsFrontEndReady())
    {
        return;
    }
    if (m_game == 0 && m_phase == Phase::Menus && m_menuTime == 0.0f)
    {
        // The run's draws from the seed: the game's generators and the waves'.
        Vellum::Math::GetGlobalRandom().SetSeed(m_seed);
        WaveManager::GetInstance().SetSeed(m_seed);
    }
    CollectShownScreens(m_screens);
    std::string shown;
    for (const std::string& id : m_screens)
    {
        shown += shown.empty() ? id : " " + id;
    }
    if (shown != m_lastScreens)
    {
        DEBUG_LOG("Autoplay> screens: %s", shown.c_str());
        m_lastScreens = shown;
    }
    switch (m_phase)
    {
    case Phase::Resuming:
        CheckResumed();
        return;
    case Phase::Playing:
        StepPlay(frameTime);
        return;
    default:
        StepMenus(m_screens, frameTime, false);
        return;
    }
}

void Autoplay::StepMenus(const std::vector<std::string>& screens, float frameTime, bool inGame)
{
    const BaseModeControl* mode = GetModeControl();
    if (m_phase == Phase::Menus && mode != nullptr && !gameWork.roundOver)
    {
        BeginGame();
        return;
    }
    const bool atModeChoice = std::find(screens.begin(), screens.end(), "gamemode") != screens.end();
    if (m_phase == Phase::Results && atModeChoice)
    {
        // Back at the mode choice: the next game, or the end of the run.
        m_phase = Phase::Menus;
        m_menuTime = 0.0f;
        if (m_game >= m_games)
        {
            m_phase = Phase::Done;
            Point(Rest());
            QuitAutoplayPlatform();
            return;
        }
    }
    m_menuTime += frameTime;
    if (m_menuTime > kLongestMenus)
    {
        Fail("the menus started no game for " + std::to_string(int(kLongestMenus)) + " s; the screens: " +
             m_lastScreens);
        return;
    }
    std::vector<std::vector<ObservedPart>> parts(screens.size());
    for (size_t s = 0; s < screens.size(); ++s)
    {
        CollectScreenParts(screens[s].c_str(), parts[s]);
    }
    AutoplayMenuTarget target;
    const bool wantChallenge = m_game % 2 == 1;
    if (!ChooseMenuTarget(screens, parts, wantChallenge, inGame, m_bot.GetStrokeCount(), target))
    {
        if (m_unmatchedScreens != m_lastScreens)
        {
            // Once for each set of screens: what there was to go for.
            m_unmatchedScreens = m_lastScreens;
            std::string names;
            for (const std::vector<ObservedPart>& screenParts : parts)
            {
                for (const ObservedPart& part : screenParts)
                {
                    names += " " + part.path;
                }
            }
            DEBUG_LOG("Autoplay> nothing to go for on the screens %s; their parts:%s", m_lastScreens.c_str(),
                      names.empty() ? " none" : names.c_str());
        }
        Point(Rest());
        m_bot.Release();
        return;
    }
    Point(m_bot.StepThrough(target.part));
}

void Autoplay::BeginGame()
{
    ++m_game;
    m_phase = Phase::Playing;
    m_gameMode = gameWork.gameMode;
    m_gameTime = 0.0f;
    m_menuTime = 0.0f;
    m_resumed = false;
    m_resumeMatched = false;
    DrawGameLengths();
    m_bot.Release();
    DEBUG_LOG("Autoplay> game %d of %d: %s, suspended at %.2f s, cut for %.2f s", m_game, m_games,
              m_gameMode == 1 ? "challenge" : "classic", m_suspendAt, m_cuttingFor);
}

void Autoplay::EndGame(const char* how)
{
    m_phase = Phase::Results;
    m_menuTime = 0.0f;
    m_bot.Release();
    const bool passed = m_resumed && m_resumeMatched;
    m_passed += passed ? 1 : 0;
    DEBUG_LOG("Autoplay> game %d of %d (%s) %s after %.1f s, score %d: %s", m_game, m_games,
              m_gameMode == 1 ? "challenge" : "classic", how, m_gameTime, gameWork.score,
              passed ? "passed, resumed as saved"
                     : (m_resumed ? "FAILED, resumed unlike its save" : "FAILED, it ended before its suspend"));
    const int achievements = CountEarnedAchievements();
    if (achievements > m_achievements)
    {
        DEBUG_LOG("Autoplay> game %d of %d: %d achievements earned so far", m_game, m_games, achievements);
        m_achievements = achievements;
    }
    if (!passed && m_firstFailure.empty())
    {
        m_firstFailure = "game " + std::to_string(m_game) + " of " + std::to_string(m_games) +
                         (m_resumed ? " resumed unlike its save" : " ended before its suspend");
    }
    if (!passed)
    {
        m_failed = true;
    }
}

void Autoplay::StepPlay(float frameTime)
{
    const std::vector<std::string>& screens = m_screens;
    const auto isShown = [&](const char* id) { return std::find(screens.begin(), screens.end(), id) != screens.end(); };
    m_gameTime += frameTime;
    if (isShown("results") || isShown("inGameChallengeScoreScreenComplete") ||
        isShown("inGameChallengeScoreScreenCompleteFailure"))
    {
        EndGame("ended");
        return;
    }
    if (m_gameTime > kLongestGame)
    {
        const AutoplayResumeView now = ReadResumeView();
        CollectObservedEntities(m_entities);
        const ChallengeControl* challenge = m_gameMode == 1 ? ChallengeControl::GetCurrent() : nullptr;
        const ChallengeInfo* round = challenge != nullptr ? challenge->GetCurrentChallenge() : nullptr;
        Fail("the game did not end in " + std::to_string(int(kLongestGame)) + " s (" +
             (round != nullptr ? std::string("challenge ") + round->GetName() + ", " : std::string()) +
             "controller state " +
             std::to_string(now.modeState) + ", time " + std::to_string(now.modeTime) + ", wave " +
             std::to_string(now.waveCount) + ", in flight:" + DescribeInFlight(m_entities) + "; the screens: " +
             m_lastScreens + ")");
        return;
    }
    const BaseModeControl* mode = GetModeControl();
    const bool inPlay = mode != nullptr && !gameWork.roundOver && !gameWork.paused;
    std::vector<std::vector<ObservedPart>> parts(screens.size());
    for (size_t s = 0; s < screens.size(); ++s)
    {
        CollectScreenParts(screens[s].c_str(), parts[s]);
    }
    AutoplayMenuTarget target;
    if (ChooseMenuTarget(screens, parts, m_gameMode == 1, true, m_bot.GetStrokeCount(), target))
    {
        // Paused, or the challenge's screens between rounds: their parts.
        Point(m_bot.StepThrough(target.part));
        return;
    }
    if (!inPlay)
    {
        // The game's end under way, or a screen coming: the pointer rests.
        m_bot.Release();
        Point(Rest());
        return;
    }
    CollectObservedEntities(m_entities);
    // The suspend comes with something in flight, so that the save holds it.
    if (!m_resumed && m_gameTime >= m_suspendAt && !m_entities.empty() && gameWork.gameOverTime == 0.0f &&
        !gameWork.restartPending && mode->CanPause())
    {
        Suspend();
        return;
    }
    if (m_gameTime > m_cuttingFor && m_resumed && m_gameMode == 0)
    {
        // The classic player stops: the fruit falls and the game ends. A challenge ends by its rounds (some of
        // which wait for their fruit to be cut).
        m_bot.Release();
        Point(Rest());
        return;
    }
    float width = 0.0f;
    float height = 0.0f;
    GetObservedWindowSize(width, height);
    Point(m_bot.StepPlay(m_entities, width, height, kFrameTime));
}
} // namespace Pulpstrike
