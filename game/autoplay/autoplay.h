// The autoplay driver, switched on by "-autoplay N" (with "-seed S"): the program runs headless (an EGL
// pbuffer of the window's size, no audio device, a fixed frame time with no waiting, the driver's draw calls left
// out of nine frames in ten) and plays N games, classic and challenge in turn, each from the mode choice to the
// results and back. Its player is the autoplay bot, whose pointer the mouse reads in place of the platform's:
// the driver never calls the game to play it.
//
// In each game, at a moment drawn from the seed, the driver does what the platform does when the program is
// suspended and started again: the game task saves, the game is torn down, the save file is read back and the
// game is brought up from it and plays on. The save must read back and write again byte for byte, and the
// resumed game must match what was saved (mode, controller and UI states, score, misses or run statistics,
// wave count, the slice streak and dropped flag, super-fruit states); one log line per game says whether it
// did.
//
// The run's last line counts the achievements its games earned. The exit status is 0 only when every game
// passed, no assertion or panic was reported, and no lookup was missed outside the allow-list (the lookup
// recorder is switched on with the driver). Off by default: the frame pays one pointer test then.
#pragma once

#include "engine/input/recordedmousesource.h"
#include "game/autoplay/autoplaybot.h"
#include "game/autoplay/runreports.h"
#include "game/debug/observedscene.h"

#include <memory>
#include <string>
#include <vector>

namespace Pulpstrike
{
// What of a game must come back from its save as it was: read from the live game just before the suspend and
// just after the resume.
struct AutoplayResumeView
{
    int mode = -1;
    int modeState = 0;
    float modeTime = 0.0f;
    int score = 0;
    int misses = 0;
    int waveCount = 0;
    // The run of one fruit type (-1: none) and its length, and whether a fruit was dropped.
    int streakType = -1;
    int streakCount = 0;
    bool dropped = false;
    // The classic controller's beans, or the challenge controller's run and screens, by name.
    std::vector<std::pair<std::string, int>> controller;
    // Each super fruit in flight, "<fruit type> time=… hits=… sliceTime=… rot=…", sorted.
    std::vector<std::string> superFruit;
};

// The menu part the player goes for on a screen: the first entry of the screen table whose screen is shown and
// whose part is there.
struct AutoplayMenuTarget
{
    std::string screen;
    ObservedPart part;
};

// How a run ended, for the reason a run that did not pass gives.
struct AutoplayOutcome
{
    int exitCode = 0;
    int games = 0;            // asked for
    int begun = 0;            // games begun
    int passed = 0;           // games passed
    bool endedByDriver = false; // the driver ended the run (all games played, or a failure)
    std::string firstFailure; // the first failure the driver met, empty when none
    std::string firstReport;  // the first failing report (assertion, panic, lookup miss, failure line)
    std::string phase;        // where the driver stood at the end
    std::string screens;      // the screens shown last
};

class Autoplay
{
public:
    // The game's lengths are drawn from the seed in these ranges (seconds of game time): the suspend, at the
    // first frame from then on with something in flight; and how long the player cuts after it, before it lets
    // the fruit fall so that the game ends.
    static constexpr float kEarliestSuspend = 2.0f;
    static constexpr float kLatestSuspend = 8.0f;
    static constexpr float kShortestCutting = 2.0f;
    static constexpr float kLongestCutting = 10.0f;
    // A game longer than this, or menus that start no game for this long, fail the run (seconds). A challenge
    // run lost round by round takes a few minutes: each round runs to its clock or its waves.
    static constexpr float kLongestGame = 480.0f;
    static constexpr float kLongestMenus = 60.0f;
    // The frame time of the run: the game's own rate.
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Reads "-autoplay N" and "-seed S"; with N > 0 sets up the headless run before start-up (the pbuffer,
    // the audio driver, the fixed frame time, the mouse's source, the lookup recorder and the report
    // listener). A bad count is logged and leaves the driver off.
    static void NoteCommandLine(int argc, char** argv);
    static bool IsOn() { return s_driver != nullptr; }
    // One frame of the driver, before the game's update: the bot's pointer, the screen table, the suspend.
    static void Frame(float frameTime)
    {
        if (s_driver != nullptr)
        {
            s_driver->Step(frameTime);
        }
    }
    // The program's exit status after the main loop: exitCode when the driver is off, else the run's verdict
    // (logged); the driver is gone after.
    static int Finish(int exitCode);
    // Why a run that did not pass failed, in words: the first failure the driver met, else what stopped the
    // run short or the first failing report. Empty when nothing failed.
    static std::string ExplainFailure(const AutoplayOutcome& outcome);

    // The part to go for among the shown screens (drawing order, the topmost last), each screen's parts by
    // its id; wantChallenge picks the mode choice's fruit, inGame only the screens of a game under way (the
    // pause, the challenge's screens between rounds). An entry that matches several parts gives the one of
    // index turn (modulo their count) in path order: the player tries each in turn. False when no entry applies.
    static bool ChooseMenuTarget(const std::vector<std::string>& screens,
                                 const std::vector<std::vector<ObservedPart>>& parts, bool wantChallenge,
                                 bool inGame, int turn, AutoplayMenuTarget& target);
    // Every difference between what was saved and what was resumed, one text each; empty when they match.
    static std::vector<std::string> CompareResumeViews(const AutoplayResumeView& saved,
                                                       const AutoplayResumeView& resumed);

    Autoplay(int games, Vellum::u32 seed);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

private:
    enum class Phase
    {
        Menus,
        Playing,
        Resuming,
        Results,
        Done,
    };

    void Step(float frameTime);
    void StepMenus(const std::vector<std::string>& screens, float frameTime, bool inGame);
    void StepPlay(float frameTime);
    // The pointer at pointer (observed window pixels) for the next poll.
    void Point(const AutoplayBot::Pointer& pointer);
    // The pointer released at the middle of the window.
    AutoplayBot::Pointer Rest() const;
    void BeginGame();
    void EndGame(const char* how);
    void Fail(const std::string& why);
    void DrawGameLengths();
    // The achievements the save record has queued or unlocked (ids that begin with a digit; shop items left
    // out): the run's scratch save keeps them from game to game.
    static int CountEarnedAchievements();
    // The suspend and resume (autoplay_resume.cpp).
    void Suspend();
    void CheckResumed();
    static AutoplayResumeView ReadResumeView();
    bool RoundTripSave(std::string& why);

    int m_games = 0;
    Vellum::u32 m_seed = 0;
    Vellum::Math::Random m_random;
    AutoplayBot m_bot;
    Vellum::RecordedMouseSource m_mouse;
    std::unique_ptr<RunReports> m_reports;
    Phase m_phase = Phase::Menus;
    int m_frame = 0;     // the frames since start-up
    int m_game = 0;      // games begun
    int m_passed = 0;    // games that ended with their resume as saved
    int m_achievements = 0; // earned by the end of the last game
    bool m_failed = false;
    std::string m_firstFailure; // what failed first, "game N: why"
    bool m_resumed = false;
    bool m_resumeMatched = false;
    int m_gameMode = 0;  // the mode of the game in play
    float m_menuTime = 0.0f;
    float m_gameTime = 0.0f;
    float m_suspendAt = 0.0f;
    float m_cuttingFor = 0.0f;
    AutoplayResumeView m_saved;
    std::string m_lastScreens;
    std::string m_unmatchedScreens;
    std::vector<std::string> m_screens;
    std::vector<ObservedEntity> m_entities;

    static Autoplay* s_driver;
};
} // namespace Pulpstrike
