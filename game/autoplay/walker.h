// The walker, switched on by "-walk N" (with "-seed S"): the program runs headless as under "-autoplay" and a
// player made of the seed wanders the whole game from the title for N steps. Each step it picks at random among
// what a player can do on the screen shown (slice a menu fruit or bomb, click a button or check box, drag a
// list, press Escape or P, play what flies, or nothing for a while; never the title's quit), feeds that action
// to the mouse and the keyboard frame by frame, and lets the game run until its screens stand still. Then it
// checks the step:
//   - a screen is shown, and it offers a way on (its parts that lead elsewhere are live, or it is a play field);
//   - nothing of a screen that closed is still there: the enabled UI screens and the HUD's screen controls are
//     those that belong with the screen shown, no cut fruit stands still outside a pause, and the menus run no
//     game;
//   - no assertion, panic, lookup miss or failure line came;
//   - a save written since the last step parses and reads back.
// A failure logs the seed, the step, the screen and the last ten actions (the same seed and steps replay it)
// and ends the run. At the end it logs the visits of every screen and fails when a screen was never reached.
// No check of time: the run's speed is the benchmarks' business.
//
// With "-fast" as well the player does not always wait for the screens to settle: after a checked step it
// may take up to kLongestBurst further actions, each a few frames after the last one ended, on whatever is
// live then (several strokes within one transition, as a hurried player's); the checks come once the burst
// is over and the screens have settled.
//
// Each game, at its start, draws whether the player means to see it through (to the results, or the
// chapter's end): such a player plays, waits and takes the way on, and never pauses or leaves. Until the walk
// has seen a game of its mode end (the results, or the challenge run's failure), every game is seen through, so
// that those screens are reached by a route, not by luck.
//
// The exit status is 0 only when every step passed and every screen was reached. With "-sharedreach" the walk is
// one of several run together (scripts/walk with more than one process) whose visits must reach every screen
// between them: it lists the screens it did not reach itself ("not reached by this walk") and does not fail for
// them. Off by default: the frame pays one pointer test then.
#pragma once

#include "engine/input/recordedkeyboardsource.h"
#include "engine/input/recordedmousesource.h"
#include "engine/math/random.h"
#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/types/smartptr.h"
#include "game/autoplay/autoplaybot.h"
#include "game/autoplay/runreports.h"
#include "game/autoplay/walkactions.h"
#include "game/autoplay/walkmap.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pulpstrike
{
class Entity;

class Walker
{
public:
    // The window of the run, and its frame time: the game's own rate.
    static constexpr Vellum::s32 kWindowWidth = 480;
    static constexpr Vellum::s32 kWindowHeight = 320;
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // A step ends once the shown screens have stood still this many frames after its action and the screen
    // shown offers its way on, or after the limit, whatever still moves.
    static constexpr int kSettledFrames = 20;
    static constexpr int kSettleLimit = 600;
    // The steps of one game after which its player stops cutting and lets the game end.
    static constexpr int kLongestGameSteps = 60;
    // The fast mode's bursts: at most this many actions after a checked step, each at most kLongestGap frames
    // after the last one ended.
    static constexpr Vellum::u32 kLongestBurst = 4;
    static constexpr Vellum::u32 kLongestGap = 12;
    // The actions a failure lists.
    static constexpr size_t kRecentActions = 10;
    // The instant the walk's clock starts at (2026-01-05 12:00 UTC; each frame moves it by the frame's step),
    // and its sound: one frame's worth of the mix, rendered on the main thread before each frame's update.
    static constexpr Vellum::s64 kClockTime = 1767614400;
    static constexpr Vellum::u32 kAudioFramesPerFrame = 735; // 44,100 Hz at the frame time

    // Reads "-walk N" and "-seed S"; with N > 0 sets up the headless run before start-up. A bad count, or
    // "-autoplay" as well, is logged and leaves the walker off.
    static void NoteCommandLine(int argc, char** argv);
    static bool IsOn() { return s_walker != nullptr; }
    // One frame of the walker, before the game's update: this frame's pointer and keys, or the end of a step.
    static void Frame(float frameTime)
    {
        if (s_walker != nullptr)
        {
            s_walker->Step(frameTime);
        }
    }
    // The program's exit status after the main loop: exitCode when the walker is off, else the walk's verdict
    // (logged with the screens' visits); the walker is gone after.
    static int Finish(int exitCode);

    // The visits line of the report: "<screen> <count>" for every screen, in the map's order, and the screens
    // a walk must reach that it never did (empty when all were).
    static std::string DescribeVisits(const std::map<std::string, int>& visits, std::vector<std::string>& unreached);

    Walker(int steps, Vellum::u32 seed, bool fast = false, bool sharedReach = false);
    ~Walker();
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

private:
    enum class Phase
    {
        Acting,
        Settling,
        Done,
    };
    // What the last check saw of a cut fruit or bomb in flight.
    struct SeenThing
    {
        float x = 0.0f;
        float y = 0.0f;
        int stillSteps = 0;
    };

    void Step(float frameTime);
    void Act();
    void Settle();
    // False, with nothing begun, when nothing is offered.
    bool BeginAction(const std::string& screen, const WalkView& view, const std::vector<ObservedPart>& parts);
    // The fast mode's next action of a burst, on the screens as they stand; false when none is taken.
    bool BeginHurriedAction();
    void EndStep();
    void Point(const AutoplayBot::Pointer& pointer);
    void Fail(const std::string& why);
    void Finished();
    // The shown screens and the game under way, as the checks read them.
    WalkView ReadView() const;
    // The live parts the player may act on for the screen shown (its own, the game's in-game screen's).
    std::vector<ObservedPart> ReadParts(const std::string& screen, const WalkView& view) const;

    // The checks of a step (walker_checks.cpp): the first failure's text, or "".
    std::string CheckStep(const std::string& screen, const WalkView& view, const std::vector<ObservedPart>& parts);
    std::string CheckControls(const std::string& screen) const;
    std::string CheckStillThings(const std::string& screen);
    std::string CheckSaves();
    // The class names of the HUD's live screen controls.
    static std::vector<std::string> ReadScreenControls();

    int m_steps = 0;
    int m_step = 0;
    Vellum::u32 m_seed = 0;
    Vellum::Math::Random m_random;
    AutoplayBot m_bot;
    Vellum::RecordedMouseSource m_mouse;
    Vellum::RecordedKeyboardSource m_keyboard;
    Vellum::SmartPtr<Vellum::Audio::NullAudioMixerOut> m_audio;
    std::unique_ptr<RunReports> m_reports;
    int m_reportsSeen = 0;
    Phase m_phase = Phase::Settling;
    bool m_fast = false;
    bool m_sharedReach = false; // the screens are to be reached by this walk and its companions together
    Vellum::u32 m_burstLeft = 0; // actions still to come in the burst under way
    int m_gapFrames = 0;         // frames to wait before the burst's next action
    bool m_started = false;
    WalkAction m_action;
    int m_actionFrame = 0;
    int m_frame = 0; // the frames since start-up
    int m_settleFrames = 0;
    int m_stillFrames = 0;
    std::string m_settleScreens; // the shown screens of the last settling frame
    std::string m_screen;        // the screen of the last step's end
    bool m_failed = false;
    int m_game = 0; // the number of the game under way (0 for none), for its draw
    bool m_committed = false;
    int m_gameSteps = 0; // the steps since the game under way began
    std::deque<std::string> m_recent;
    std::map<std::string, int> m_visits;
    std::map<std::string, int> m_taken; // how often each action was taken, by screen and target
    std::map<const Entity*, SeenThing> m_seen;
    std::map<std::string, std::string> m_saves; // each save file's text at the last check
    std::vector<ObservedEntity> m_entities;

    static Walker* s_walker;
};
} // namespace Pulpstrike
