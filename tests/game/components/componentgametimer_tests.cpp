// The challenges' countdown display: its warning sounds, its number and the pose of its progress model.
#include "engine/userinterface/componenttext.h"
#include "game/components/componentgametimer.h"
#include "tests/game/components/componenttesting.h"

#include <string>
#include <vector>

using namespace Pulpstrike;

namespace
{
// The fixture starts the effect player in its constructor, so every timer made by a test can
// already play its warnings. Tests feed times in through SetTime, then compare the names in the
// sound log and the text child with what they expect.
class GameTimerTest : public PulpstrikeTest::GameComponentTest
{
protected:
    GameTimerTest() { StartSounds(); }

    // A timer with its "text" and "countdownModel" children, loaded.
    ComponentGameTimer* MakeTimer(bool withChildren = true)
    {
        auto* timer = Make<ComponentGameTimer>(screen, "Timer", "ComponentGameTimer");
        if (withChildren)
        {
            text = Make<Vellum::ComponentText>(timer, "text", "ComponentText");
            Add(timer, "countdownModel", "ComponentVisual");
        }
        bool handled = false;
        // The event is raised by hand, after the children are in place, because the timer fills
        // its text from them when loading ends.
        timer->m_onFinishedLoadingEvent.Invoke(timer, handled);
        return timer;
    }
    // Needs a timer made with its children; text is null otherwise.
    std::string Shown() const { return text->GetText().c_str(); }

    Vellum::ComponentText* text = nullptr;
};
} // namespace

TEST_F(GameTimerTest, WarnsOnEachWholeSecondOfTheLastSixAndOnceAtZero)
{
    ComponentGameTimer* timer = MakeTimer();
    timer->SetTotalTime(60.0f);
    timer->SetTime(7.2f);
    // Drops whatever the first SetTime logged, so the list below holds only the sounds of the
    // countdown.
    log.Clear();
    // Steps of 0.1 s cross each whole second once, and the loop runs on below zero to show that
    // the last sound is not repeated.
    for (float t = 7.2f; t > -0.25f; t -= 0.1f)
    {
        timer->SetTime(t);
    }
    // Seconds 6, 5 and 4 give the normal sound, 3, 2 and 1 the urgent one, and 0 the final one.
    const std::vector<std::string> expected = {"time-normal", "time-normal", "time-normal", "time-urgent",
                                               "time-urgent", "time-urgent", "time-up"};
    EXPECT_EQ(Played(), expected);
}

TEST_F(GameTimerTest, TheFirstTimeIsComparedWithMinusOne)
{
    // A new timer behaves as if its last second had been -1. A first time of 0.5 is second 0,
    // which differs, so it sounds at once; 30 lies outside the last six seconds and -3 is past the
    // end, so both are silent.
    const struct
    {
        float first;
        const char* sound; // null: none
    } cases[] = {{0.5f, "time-up"}, {5.0f, "time-normal"}, {2.0f, "time-urgent"}, {30.0f, nullptr}, {-3.0f, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        log.Clear();
        // Each case needs a timer of its own, since one that was used before compares with its
        // previous time.
        ComponentGameTimer* timer = MakeTimer(false);
        timer->SetTotalTime(60.0f);
        timer->SetTime(c.first);
        EXPECT_EQ(Played(), c.sound != nullptr ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        Delete(timer);
    }
}

TEST_F(GameTimerTest, ShowsTheClampedWholeSecondsAndPosesTheModelOnTheShareUsed)
{
    ComponentGameTimer* timer = MakeTimer();
    timer->SetTotalTime(60.0f);
    // The pose runs from 0 to 10 over the share of the total used: 15 of 60 seconds left is 45 /
    // 60 * 10 = 7.5, and 9.99 left gives 8.335. Times outside 0 to 60 are clamped first, and the
    // number drops its fraction, so 9.99 shows 9.
    const struct
    {
        float t;
        const char* shown;
        float pose;
    } cases[] = {{75.0f, "60", 0.0f}, {15.0f, "15", 7.5f}, {-3.0f, "0", 10.0f}, {9.99f, "9", 8.335f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.t);
        timer->SetTime(c.t);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_NEAR(ComponentGameTimer::ProgressFor(c.t, 60.0f), c.pose, 1e-3f);
        EXPECT_EQ(timer->GetCurrentTime(), c.t) << "kept as given";
    }
}

TEST_F(GameTimerTest, WithoutAPositiveTotalTheNumberShowsAndTheModelStaysAtItsStart)
{
    ComponentGameTimer* timer = MakeTimer();
    timer->SetTime(12.5f);
    EXPECT_EQ(Shown(), "12");
    // The share used is a division by the total, so zero and negative totals need their own
    // answer, the start pose 0.
    for (float total : {0.0f, -5.0f})
    {
        EXPECT_EQ(ComponentGameTimer::ProgressFor(12.5f, total), 0.0f);
    }
}

TEST_F(GameTimerTest, WithoutItsChildrenOnlyTheTimeAndTheSoundsMove)
{
    ComponentGameTimer* timer = MakeTimer(false);
    timer->SetTotalTime(60.0f);
    timer->SetTime(3.5f);
    EXPECT_EQ(timer->GetCurrentTime(), 3.5f);
    EXPECT_EQ(Played(), std::vector<std::string>{"time-urgent"});
    // Nothing is checked afterwards; the call only has to return with no model to move.
    timer->PlayProgress();
}

TEST_F(GameTimerTest, AReloadedTimerShowsItsTimeAtOnce)
{
    // Built by hand instead of with MakeTimer, because the time has to be set before the children
    // exist and before the loading event.
    auto* timer = Make<ComponentGameTimer>(screen, "Timer", "ComponentGameTimer");
    timer->SetTotalTime(60.0f);
    timer->SetTime(42.0f);
    text = Make<Vellum::ComponentText>(timer, "text", "ComponentText");
    Add(timer, "countdownModel", "ComponentVisual");
    bool handled = false;
    timer->m_onFinishedLoadingEvent.Invoke(timer, handled);
    EXPECT_EQ(Shown(), "42");
}
