// The frame driver: clamping and scaling of the frame time, the millisecond clock, the first frame's enter
// and update, a changed task request (exit, then enter, then update), drawing only an updated task, the pause
// flag, the save data's service, the cancel request and refused task indices.
#include "engine/types/stringhash.h"
#include "game/gametask/framedriver.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/fakesocialprovider.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Pulpstrike;
using VellumTest::ReportCapture;

namespace
{
struct TaskCall
{
    std::string what; // "enter", "update", "render" or "exit"
    float time;
    bool flag;
};

std::vector<TaskCall> s_calls;
// When not negative, the exit asks for this task (as a task leaving for another might).
int s_exitRequest = -1;

void RecordEnter(int arg)
{
    s_calls.push_back({"enter", float(arg), false});
}
void RecordUpdate(float dt, bool active)
{
    s_calls.push_back({"update", dt, active});
}
void RecordRender(float dt, bool draw)
{
    s_calls.push_back({"render", dt, draw});
}
void RecordExit()
{
    s_calls.push_back({"exit", 0.0f, false});
    if (s_exitRequest >= 0)
    {
        gameWork.taskIndex = Vellum::u8(s_exitRequest);
    }
}

std::string Names()
{
    std::string names;
    for (const TaskCall& call : s_calls)
    {
        names += (names.empty() ? "" : " ") + call.what;
    }
    return names;
}

// Every task index runs the recording task, as the game task fills every index.
class FrameDriverTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        for (int index = 0; index < kTaskCount; ++index)
        {
            SetTaskOperations(index, {&RecordEnter, &RecordUpdate, &RecordRender, &RecordExit});
        }
        ResetFrameDriver();
        s_calls.clear();
        s_exitRequest = -1;
    }
    void TearDown() override
    {
        for (int index = 0; index < kTaskCount; ++index)
        {
            SetTaskOperations(index, {});
        }
        ResetFrameDriver();
        GameWorkTest::TearDown();
    }

    // One frame of the main loop: update, then render.
    void Frame(float dt)
    {
        UpdateGame(dt);
        RenderGame();
    }
    // Past the first frame, with the calls so far forgotten.
    void StartRunning()
    {
        Frame(0.05f);
        s_calls.clear();
        gameWork.clockMs = 0;
    }
};
} // namespace

TEST_F(FrameDriverTest, FirstFrameEntersAndUpdatesWithTheTimeScaledTwice)
{
    UpdateGame(0.05f);
    ASSERT_EQ(Names(), "enter update");
    EXPECT_EQ(s_calls[0].time, 0.0f);
    EXPECT_FLOAT_EQ(s_calls[1].time, 0.04418f); // 0.05 * 0.94, then clamped and scaled again
    EXPECT_TRUE(s_calls[1].flag);
    EXPECT_EQ(gameWork.clockMs, 47u + 44u);

    RenderGame();
    ASSERT_EQ(Names(), "enter update render");
    EXPECT_FLOAT_EQ(s_calls[2].time, 0.047f + 0.04418f);
    EXPECT_FLOAT_EQ(gameWork.scaledFrameTime, 0.047f + 0.04418f);

    // Render time starts again from 0 after each render.
    Frame(0.05f);
    EXPECT_FLOAT_EQ(s_calls.back().time, 0.047f);
}

TEST_F(FrameDriverTest, FrameTimeIsClampedToATenthThenScaled)
{
    struct Case
    {
        float dt;
        float scaled;
        Vellum::u64 clockAdvance;
    };
    const Case cases[] = {
        {0.25f, 0.094f, 94},   {0.1f, 0.094f, 94}, {0.05f, 0.047f, 47},
        {0.0f, 0.0f, 0},       {-1.0f, 0.0f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0},
        {1.0e30f, 0.094f, 94},
    };
    StartRunning();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        s_calls.clear();
        const Vellum::u64 before = gameWork.clockMs;
        const Vellum::u32 result = UpdateGame(c.dt);
        EXPECT_FLOAT_EQ(gameWork.scaledFrameTime, c.scaled);
        EXPECT_EQ(gameWork.clockMs - before, c.clockAdvance);
        EXPECT_EQ(result, Vellum::u32(gameWork.clockMs));
        if (std::isnan(c.dt))
        {
            EXPECT_TRUE(std::isnan(gameWork.rawFrameTime));
        }
        else
        {
            EXPECT_EQ(gameWork.rawFrameTime, c.dt);
        }
        ASSERT_EQ(Names(), "update");
        EXPECT_FLOAT_EQ(s_calls[0].time, c.scaled);
        RenderGame();
    }
}

TEST_F(FrameDriverTest, ChangedRequestRunsOnlyTheExitThenTheEnterThenTheUpdate)
{
    StartRunning();
    // The exit asks for yet another task; the request that ended the task stands.
    s_exitRequest = 0;
    gameWork.taskIndex = 1;

    Frame(0.05f);
    EXPECT_EQ(Names(), "exit");
    EXPECT_EQ(gameWork.taskIndex, 1);
    Frame(0.05f);
    EXPECT_EQ(Names(), "exit enter");
    Frame(0.05f);
    EXPECT_EQ(Names(), "exit enter update render");
    // Every render call starts the render time again, drawn or not.
    EXPECT_FLOAT_EQ(s_calls.back().time, 0.047f);
}

TEST_F(FrameDriverTest, PausedTaskIsStillUpdatedWithItsFlagFalse)
{
    StartRunning();
    gameWork.paused = true;
    Frame(0.05f);
    ASSERT_EQ(Names(), "update render");
    EXPECT_FALSE(s_calls[0].flag);
    EXPECT_TRUE(s_calls[1].flag);
}

TEST_F(FrameDriverTest, SaveDataIsServicedOnlyWhileNoGameOverSequenceRuns)
{
    // A queued unlock counts down by exactly the time each serviced update hands the save data.
    VellumTest::ReportCapture quiet;
    StartRunning();
    const Vellum::u32 id = Vellum::HashStringNoCase("1_test");
    ASSERT_TRUE(save.QueueUnlock("1_test", id));
    const float before = save.que[id].time;
    UpdateGame(0.05f);
    EXPECT_NEAR(before - save.que[id].time, 0.047f, 1e-6f);

    gameWork.gameOverTime = 0.5f;
    UpdateGame(0.05f);
    UpdateGame(0.05f);
    EXPECT_NEAR(before - save.que[id].time, 0.047f, 1e-6f);

    // Without save data the update runs on.
    gameWork.gameOverTime = 0.0f;
    gameWork.saveData = nullptr;
    s_calls.clear();
    UpdateGame(0.05f);
    EXPECT_EQ(Names(), "update");
}

TEST_F(FrameDriverTest, CancelRequestLastsUntilTheNextUpdate)
{
    StartRunning();
    SetCancelRequested();
    EXPECT_TRUE(gameWork.cancelRequested);
    RenderGame();
    EXPECT_TRUE(gameWork.cancelRequested);
    UpdateGame(0.05f);
    EXPECT_FALSE(gameWork.cancelRequested);
}

TEST_F(FrameDriverTest, RequestForATaskBeyondTheTablesIsReportedAndTheTaskRunsOn)
{
    StartRunning();
    gameWork.taskIndex = 3; // the front end's "Particles" action asks for it
    {
        ReportCapture capture;
        Frame(0.05f);
        EXPECT_EQ(capture.Assertions(), 1u);
    }
    EXPECT_EQ(Names(), "update render");
    EXPECT_EQ(gameWork.taskIndex, 0);

    ReportCapture capture;
    SetTaskOperations(3, {&RecordEnter, nullptr, nullptr, nullptr});
    SetTaskOperations(-1, {});
    EXPECT_EQ(capture.Assertions(), 2u);
}

TEST_F(FrameDriverTest, ExitRunsOnlyForAnEnteredTask)
{
    ExitGameTask();
    EXPECT_EQ(Names(), "");

    StartRunning();
    ExitGameTask();
    ExitGameTask();
    EXPECT_EQ(Names(), "exit");
    // Not drawn again until entered and updated anew; the next frame only enters.
    Frame(0.05f);
    EXPECT_EQ(Names(), "exit enter");
}

TEST_F(FrameDriverTest, EmptyTableEntriesAreSkipped)
{
    for (int index = 0; index < kTaskCount; ++index)
    {
        SetTaskOperations(index, {});
    }
    Frame(0.05f);
    Frame(0.05f);
    ExitGameTask();
    EXPECT_EQ(Names(), "");
    EXPECT_EQ(gameWork.clockMs, 47u + 44u + 47u);
}

TEST_F(FrameDriverTest, APausingProviderHoldsTheFrameAndOnlyTheProvidersUpdateRuns)
{
    StartRunning();
    VellumTest::FakeSocialProvider provider(512, "holder");
    VellumTest::ScopedSocialProviders providers;
    providers.Add(provider);
    provider.pausing = true;
    UpdateGame(0.05f);
    EXPECT_EQ(Names(), "");
    EXPECT_EQ(provider.Count("Update"), 1u);
    EXPECT_EQ(gameWork.clockMs, 0u) << "the held frame does not advance the clock";
    provider.pausing = false;
    UpdateGame(0.05f);
    EXPECT_EQ(Names(), "update");
}
