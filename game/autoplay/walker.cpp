// The walker: its headless set-up, the steps of its player and the verdict.
#include "game/autoplay/walker.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/platform/platformutilities.h"
#include "game/autoplay/autoplayplatform.h"
#include "game/autoplay/headlessswitches.h"
#include "game/core/gamework.h"
#include "game/gametask/frontend.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace Pulpstrike
{
namespace
{
constexpr const char* kSwitch = "-walk";
constexpr const char* kAutoplaySwitch = "-autoplay";
constexpr const char* kFastSwitch = "-fast";
constexpr const char* kSharedReachSwitch = "-sharedreach";
// One game in this many is seen through to its end.
constexpr Vellum::u32 kCommittedOneIn = 3;
// How much more a screen's named way on weighs than its other parts.
constexpr float kWayOnWeight = 4.0f;

std::string Joined(const std::vector<std::string>& names, const char* separator = " ")
{
    std::string text;
    for (const std::string& name : names)
    {
        text += text.empty() ? name : separator + name;
    }
    return text;
}
} // namespace

Walker* Walker::s_walker = nullptr;

void Walker::NoteCommandLine(int argc, char** argv)
{
    const HeadlessRequest request = ReadHeadlessRequest(argc, argv, kSwitch, 10000000, "Walker");
    if (!request.asked || request.count == 0)
    {
        return;
    }
    if (HasSwitch(argc, argv, kAutoplaySwitch))
    {
        DEBUG_LOG("Walker> \"-walk\" with \"-autoplay\": one headless driver at a time; the walker stays off");
        return;
    }
    delete s_walker;
    s_walker = new Walker(request.count, request.seed, HasSwitch(argc, argv, kFastSwitch),
                          HasSwitch(argc, argv, kSharedReachSwitch));
}

Walker::Walker(int steps, Vellum::u32 seed, bool fast, bool sharedReach)
    : m_steps(steps), m_seed(seed), m_random(seed), m_bot(seed), m_reports(std::make_unique<RunReports>()),
      m_fast(fast), m_sharedReach(sharedReach)
{
    m_mouse.SetClientSize(kWindowWidth, kWindowHeight);
    m_mouse.SetCursor(kWindowWidth / 2, kWindowHeight / 2);
    StartAutoplayPlatform(kWindowWidth, kWindowHeight, kFrameTime, &m_mouse, &m_keyboard);
    // What besides the seed could steer the game follows the frames: the clock (the day's counts, the menus'
    // reseeds, the social layer's time), which starts at a fixed instant read as UTC in every time zone and
    // moves by each frame's step, and the sound, which a device's thread would play in real time, so that a
    // line still playing or done would depend on the machine's speed.
    Vellum::SetFixedTime(kClockTime);
    m_audio = new Vellum::Audio::NullAudioMixerOut();
    Vellum::Audio::SetAudioMixerOut(Vellum::SmartPtr<Vellum::Audio::AudioMixerOut>(m_audio.Get()));
    Vellum::SetLookupRecorderOn(true);
    for (const std::string& screen : WalkMap::AllScreens())
    {
        m_visits[screen] = 0;
    }
    DEBUG_LOG("Walker> %d steps with seed %u, headless at %d x %d%s%s", steps, seed, kWindowWidth, kWindowHeight,
              fast ? ", fast: bursts of actions within transitions" : "",
              sharedReach ? ", one of several walks that reach the screens together" : "");
    // The calendar the game reads (the day's counts, the hour of a game's end), which a replay compares.
    const Vellum::DateTime local = Vellum::GetDateTime(true);
    char clock[64];
    std::snprintf(clock, sizeof(clock), "%04d-%02d-%02d %02d:%02d", int(local.year + 1900), int(local.month + 1),
                  int(local.dayOfMonth), int(local.hours), int(local.minutes));
    DEBUG_LOG("Walker> the clock starts at %s local time", clock);
}

Walker::~Walker()
{
    // The devices are gone with the game's shut-down; nothing may read these sources after.
    ReleaseAutoplayInput();
    Vellum::ClearFixedTime();
    DrawEveryHeadlessFrame();
}

std::string Walker::DescribeVisits(const std::map<std::string, int>& visits, std::vector<std::string>& unreached)
{
    unreached.clear();
    std::string text;
    for (const std::string& screen : WalkMap::AllScreens())
    {
        const auto found = visits.find(screen);
        const int count = found != visits.end() ? found->second : 0;
        text += (text.empty() ? "" : ", ") + screen + " " + std::to_string(count);
        if (count == 0 && WalkMap::MustBeReached(screen))
        {
            unreached.push_back(screen);
        }
    }
    return text;
}

int Walker::Finish(int exitCode)
{
    if (s_walker == nullptr)
    {
        return exitCode;
    }
    Walker& walk = *s_walker;
    std::vector<std::string> unreached;
    const std::string visits = DescribeVisits(walk.m_visits, unreached);
    const bool complete = walk.m_step >= walk.m_steps;
    const bool reached = unreached.empty() || walk.m_sharedReach;
    const bool passed = exitCode == 0 && !walk.m_failed && complete && reached && walk.m_reports->IsClean();
    DEBUG_LOG("Walker> visits: %s", visits.c_str());
    if (!unreached.empty())
    {
        // A shared walk's missing screens are for its companions to reach; the script that ran them judges.
        DEBUG_LOG("Walker> %s: %s", walk.m_sharedReach ? "not reached by this walk" : "never reached",
                  Joined(unreached, ", ").c_str());
    }
    DEBUG_LOG("Walker> %s: %d of %d steps with seed %u", passed ? "PASSED" : "FAILED", walk.m_step, walk.m_steps,
              walk.m_seed);
    delete s_walker;
    s_walker = nullptr;
    return passed ? exitCode : (exitCode != 0 ? exitCode : 1);
}

void Walker::Fail(const std::string& why)
{
    DEBUG_LOG("Walker> FAILED at step %d of %d with seed %u on the screen \"%s\": %s", m_step, m_steps, m_seed,
              m_screen.c_str(), why.c_str());
    DEBUG_LOG("Walker> the last %d actions:", int(m_recent.size()));
    for (const std::string& action : m_recent)
    {
        DEBUG_LOG("Walker>   %s", action.c_str());
    }
    m_failed = true;
    Finished();
}

void Walker::Finished()
{
    m_phase = Phase::Done;
    float width = 0.0f;
    float height = 0.0f;
    GetObservedWindowSize(width, height);
    Point(AutoplayBot::Pointer{width * 0.5f, height * 0.5f, false});
    m_keyboard.ReleaseAll();
    QuitAutoplayPlatform();
}

void Walker::Point(const AutoplayBot::Pointer& pointer)
{
    // Actions aim in the observed window's pixels, which a scale asked for on the command line enlarges.
    FollowAutoplaySurface(m_mouse);
    m_mouse.SetCursor(Vellum::s32(pointer.x + 0.5f), Vellum::s32(pointer.y + 0.5f));
    m_mouse.SetButton(0, pointer.down);
}

WalkView Walker::ReadView() const
{
    WalkView view;
    CollectShownScreens(view.screens);
    const BaseModeControl* mode = GetModeControl();
    view.game = mode != nullptr;
    view.gameMode = mode != nullptr ? mode->GetGameMode() : gameWork.gameMode;
    view.roundOver = gameWork.roundOver;
    return view;
}

std::vector<ObservedPart> Walker::ReadParts(const std::string& screen, const WalkView& view) const
{
    std::vector<ObservedPart> live;
    const std::string partsScreen = WalkMap::PartsScreen(screen, view.gameMode);
    if (partsScreen.empty())
    {
        return live;
    }
    std::vector<ObservedPart> parts;
    CollectScreenParts(partsScreen.c_str(), parts);
    if (screen == "shopScreen")
    {
        std::vector<ObservedPart> lists;
        CollectHudLists(lists);
        parts.insert(parts.end(), lists.begin(), lists.end());
    }
    // Parts are in the observed window's pixels, which a scale enlarges.
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;
    GetObservedWindowSize(windowWidth, windowHeight);
    for (ObservedPart& part : parts)
    {
        const float cx = part.left + part.width * 0.5f;
        const float cy = part.top + part.height * 0.5f;
        const bool inside = cx >= 0.0f && cx < windowWidth && cy >= 0.0f && cy < windowHeight;
        if (part.live && inside && part.width > 0.0f && part.height > 0.0f)
        {
            live.push_back(std::move(part));
        }
    }
    return live;
}

void Walker::Step(float frameTime)
{
    Vellum::AdvanceFixedTime(frameTime);
    m_audio->Render(kAudioFramesPerFrame);
    SetHeadlessFrameDrawn(++m_frame);
    if (m_phase == Phase::Done || !IsFrontEndReady())
    {
        return;
    }
    if (!m_started)
    {
        // The walk's draws from the seed: the game's generators and the waves'.
        Vellum::Math::GetGlobalRandom().SetSeed(m_seed);
        WaveManager::GetInstance().SetSeed(m_seed);
        m_started = true;
    }
    if (m_phase == Phase::Acting)
    {
        Act();
        return;
    }
    Settle();
}

void Walker::Act()
{
    if (m_action.kind == WalkAction::Kind::Play)
    {
        CollectObservedEntities(m_entities);
        float width = 0.0f;
        float height = 0.0f;
        GetObservedWindowSize(width, height);
        Point(m_bot.StepPlay(m_entities, width, height, kFrameTime));
    }
    else
    {
        Point(m_action.PointerAt(m_actionFrame));
    }
    if (m_action.kind == WalkAction::Kind::Key)
    {
        SetAutoplayKey(m_keyboard, m_action.key, m_action.KeyDownAt(m_actionFrame));
    }
    ++m_actionFrame;
    if (m_actionFrame >= m_action.frames)
    {
        m_bot.Release();
        m_keyboard.ReleaseAll();
        m_mouse.SetButton(0, false);
        if (m_burstLeft > 0)
        {
            --m_burstLeft;
            m_gapFrames = int(m_random.GetRandom(kLongestGap + 1));
            m_phase = Phase::Settling;
            m_settleFrames = -1; // a burst's gap, not a settling
            return;
        }
        m_phase = Phase::Settling;
        m_settleFrames = 0;
        m_stillFrames = 0;
        m_settleScreens.clear();
    }
}

void Walker::Settle()
{
    if (m_settleFrames < 0)
    {
        if (m_gapFrames-- > 0)
        {
            return;
        }
        if (m_step < m_steps && BeginHurriedAction())
        {
            return;
        }
        m_burstLeft = 0;
        m_settleFrames = 0;
        m_stillFrames = 0;
        m_settleScreens.clear();
    }
    std::vector<std::string> screens;
    CollectShownScreens(screens);
    const std::string shown = Joined(screens);
    m_stillFrames = shown == m_settleScreens ? m_stillFrames + 1 : 0;
    m_settleScreens = shown;
    ++m_settleFrames;
    if (m_settleFrames >= kSettleLimit)
    {
        EndStep();
        return;
    }
    if (m_stillFrames < kSettledFrames)
    {
        return;
    }
    // A screen still coming in (its parts not yet live) is given until the limit to offer its way on.
    const WalkView view = ReadView();
    const std::string screen = WalkMap::Classify(view);
    if (WalkMap::MissingWayOn(screen, ReadParts(screen, view)).empty())
    {
        EndStep();
    }
}

void Walker::EndStep()
{
    const WalkView view = ReadView();
    const std::string screen = WalkMap::Classify(view);
    m_screen = screen;
    const std::vector<ObservedPart> parts = ReadParts(screen, view);
    if (!screen.empty())
    {
        ++m_visits[screen];
    }
    const std::string why = CheckStep(screen, view, parts);
    if (!why.empty())
    {
        Fail(why);
        return;
    }
    if (m_step >= m_steps)
    {
        Finished();
        return;
    }
    // A new game draws its player's intent; the menus end it.
    // Known by its number, not its controller's address: a retry's controller may come back at the same one.
    const int game = GetModeControl() != nullptr ? GetModeControlsMade() : 0;
    if (game != m_game)
    {
        m_game = game;
        m_committed = game != 0 && m_random.GetRandom(kCommittedOneIn) == 0;
        // The screens only a finished game shows are reached on purpose: until the walk has seen a game of this
        // mode end, its player sees each one through.
        m_committed = m_committed || (game != 0 && m_visits[WalkMap::GameEndScreen(view.gameMode)] == 0);
        m_gameSteps = 0;
    }
    ++m_gameSteps;
    if (!BeginAction(screen, view, parts))
    {
        Fail("nothing to do on the screen");
        return;
    }
    m_burstLeft = m_fast ? m_random.GetRandom(kLongestBurst + 1) : 0;
}

bool Walker::BeginHurriedAction()
{
    const WalkView view = ReadView();
    const std::string screen = WalkMap::Classify(view);
    ++m_gameSteps;
    return BeginAction(screen, view, ReadParts(screen, view));
}

bool Walker::BeginAction(const std::string& screen, const WalkView& view, const std::vector<ObservedPart>& parts)
{
    WalkOffer offer;
    // A player who has played long enough in one game stops cutting: the game ends by its misses.
    offer.playField = (screen == WalkMap::kClassicPlay || screen == WalkMap::kChallengePlay) && !view.roundOver &&
                      !gameWork.paused && m_gameSteps < kLongestGameSteps;
    offer.committed = m_committed && view.game;
    // The title's quit is a way on, but not one the walk takes.
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(offer.parts),
                 [&](const ObservedPart& part) { return !WalkMap::EndsTheProgram(screen, part); });
    GetObservedWindowSize(offer.width, offer.height);
    CollectObservedEntities(m_entities);
    for (const ObservedEntity& thing : m_entities)
    {
        if (!thing.held || thing.x < 0.0f || thing.x >= offer.width || thing.y < 0.0f || thing.y >= offer.height)
        {
            continue;
        }
        const bool inPart = std::any_of(parts.begin(), parts.end(), [&](const ObservedPart& part) {
            return thing.x >= part.left && thing.x <= part.left + part.width && thing.y >= part.top &&
                   thing.y <= part.top + part.height;
        });
        if (!inPart)
        {
            offer.heldThings.push_back(thing);
        }
    }
    std::vector<WalkAction> actions = WalkActions::Offered(offer, m_random);
    // What the walk has done less often on this screen comes first, so that every way on is taken in time; the
    // screen's named ways on weigh more, so that the walk does not linger on the screens with many parts.
    for (WalkAction& action : actions)
    {
        if (!action.target.empty())
        {
            action.weight /= float(1 + m_taken[screen + " " + action.target]);
            action.weight *= WalkMap::IsWayOn(screen, action.target) ? kWayOnWeight : 1.0f;
        }
    }
    const WalkAction* picked = WalkActions::Pick(actions, m_random);
    if (picked == nullptr)
    {
        return false;
    }
    m_action = *picked;
    if (!m_action.target.empty())
    {
        ++m_taken[screen + " " + m_action.target];
    }
    m_actionFrame = 0;
    ++m_step;
    const std::string line = "step " + std::to_string(m_step) + " on " + screen + ": " + m_action.Describe();
    DEBUG_LOG("Walker> %s", line.c_str());
    m_recent.push_back(line);
    while (m_recent.size() > kRecentActions)
    {
        m_recent.pop_front();
    }
    m_bot.Release();
    m_phase = Phase::Acting;
    return true;
}
} // namespace Pulpstrike
