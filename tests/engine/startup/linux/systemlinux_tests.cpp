// The Linux platform object: frame timing and the frame-rate ring, the event pump and the quit event, and
// the start-up of the platform services.
#include "engine/math/random.h"
#include "engine/startup/deviceproperties.h"
#include "engine/platform/linux/platformeventhandler.h"
#include "engine/startup/linux/systemlinux.h"
#include "tests/support/reportcapture.h"
#include "tests/support/waituntil.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

using Vellum::SystemLinux;
using VellumTest::ReportCapture;

namespace
{
// Exercises the platform object in three ways: pure calculations with given numbers, real frames
// timed from outside, and events sent through SDL's queue. Update is the centre: it pumps events
// to the registered handlers, measures or fixes the frame time, records the rate and returns
// whether the loop goes on. This recorder notes what the pump delivers, in order. The handler list
// and the queue are shared by the whole process, so a test that adds a recorder removes it before
// the recorder goes out of scope.
class EventRecorder : public Vellum::PlatformEventHandler
{
public:
    void HandlePlatformEvent(const SDL_Event& event) override
    {
        types.push_back(event.type);
        if (event.type == SDL_DROPFILE)
        {
            // The name is copied into a string, so the record does not depend on how long the
            // event's own buffer lives.
            dropped.push_back(event.drop.file);
        }
    }
    std::vector<Uint32> types;
    std::vector<std::string> dropped;
};

// A platform object whose event queue is running; the queue is process-wide.
class SystemLinuxPump : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting the subsystem may itself post events, and older ones may remain. The pump test
        // compares the exact list of types, so it must begin with an empty queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL counts subsystem references; this gives back the one taken in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Push(Uint32 type)
    {
        // Zeroed so that the fields a bare type does not use hold defined values. SDL_PushEvent
        // copies the event, so a local is enough.
        SDL_Event event = {};
        event.type = type;
        SDL_PushEvent(&event);
    }
};
} // namespace

TEST(SystemLinux, StartsRunningAtSixtyFramesPerSecond)
{
    SystemLinux system;
    EXPECT_TRUE(system.IsRunning());
    // No frame has been recorded yet, so these are starting values. They do not weigh on later
    // statistics, which come from recorded frames alone.
    EXPECT_EQ(system.GetAverageFrameRate(), 60);
    EXPECT_EQ(system.GetMinimumFrameRate(), 60);
    EXPECT_EQ(system.GetMaximumFrameRate(), 60);
    EXPECT_EQ(system.GetExitPromptResult(), SystemLinux::kExitNotConfirmed);
    EXPECT_STREQ(system.GetDeviceId(), "");
}

TEST(SystemLinux, FirstFrameTakesNoTimeAndLaterFramesMeasureTheClock)
{
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    SystemLinux system;
    // A value no frame can have, so the 0 expected below must have been written by Update.
    float frameTime = -1.0f;
    const Clock::time_point beforeFirst = Clock::now();
    EXPECT_TRUE(system.Update(frameTime));
    const Clock::time_point afterFirst = Clock::now();
    EXPECT_EQ(frameTime, 0.0f);
    EXPECT_EQ(system.GetCurrentFrameRate(), 0);

    // However long the machine takes, the frame lies between the two updates' outer and inner bounds.
    ASSERT_TRUE(VellumTest::WaitUntil([&]
                                      { return Clock::now() - afterFirst >= std::chrono::milliseconds(20); },
                                      VellumTest::kConditionTimeout, std::chrono::milliseconds(1)));
    // The frame runs from a clock reading inside the first Update to one inside the second. Its
    // shortest possible length is therefore beforeSecond - afterFirst, its longest afterSecond -
    // beforeFirst.
    const Clock::time_point beforeSecond = Clock::now();
    EXPECT_TRUE(system.Update(frameTime));
    const Clock::time_point afterSecond = Clock::now();
    constexpr double kRounding = 1e-4; // the frame time is a float of seconds
    EXPECT_GE(frameTime, seconds(beforeSecond - afterFirst) - kRounding);
    EXPECT_LE(frameTime, seconds(afterSecond - beforeFirst) + kRounding);
    EXPECT_GE(frameTime, 0.02f - float(kRounding));
    // The first frame added 0, so the total equals the second frame alone.
    EXPECT_FLOAT_EQ(system.GetTotalTime(), frameTime);
}

TEST(SystemLinux, AFrameRateLimitWaitsOutTheRestOfTheFramePeriod)
{
    struct Case
    {
        // Times are in nanoseconds; only the rate is per second.
        Vellum::s64 now;
        Vellum::s64 frameStart;
        Vellum::u32 framesPerSecond;
        Vellum::s64 wait;
    };
    // The wait is the period less the time already spent, never below 0. At 60 the period is
    // 1'000'000'000 / 60 = 16'666'666, cut to a whole number; after 10'000'000 of work 6'666'666
    // remain. At 144 it is 6'944'444 - 5'000'000 = 1'944'444.
    const Case cases[] = {
        {1'000'000'000, 1'000'000'000, 60, 16'666'666}, // the frame has only just begun
        {1'010'000'000, 1'000'000'000, 60, 6'666'666},  // 10 ms of work done
        {1'016'666'666, 1'000'000'000, 60, 0},          // exactly one period
        {1'030'000'000, 1'000'000'000, 60, 0},          // a long frame waits for nothing
        {1'000'000'000, 1'000'000'000, 0, 0},           // no limit
        {5'000'000, 0, 144, 1'944'444},
        {0, 0, 1, 1'000'000'000},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SystemLinux::FramePacingWait(c.now, c.frameStart, c.framesPerSecond), c.wait)
            << c.now << " " << c.frameStart << " " << c.framesPerSecond;
    }
}

TEST(SystemLinux, UpdateUnderALimitRunsNoMoreFramesThanTheLimitAllows)
{
    SystemLinux system;
    EXPECT_EQ(system.GetFrameRateLimit(), 0u);
    system.SetFrameRateLimit(50);
    float frameTime = -1.0f;
    // The first frame only sets the starting time and reports 0, so it is kept out of the total.
    ASSERT_TRUE(system.Update(frameTime));
    // One frame may follow a late one sooner, but four frames take at least four periods; a loaded machine
    // makes them longer, never shorter.
    float total = 0.0f;
    for (int frame = 0; frame < 4; ++frame)
    {
        ASSERT_TRUE(system.Update(frameTime));
        total += frameTime;
    }
    // A limit of 50 gives periods of 0.02 s, so four frames take at least 0.08 s; half a
    // millisecond is allowed for rounding.
    EXPECT_GE(total, 4 * 0.02f - 0.0005f);
}

TEST(SystemLinux, AFixedFrameTimeIsReportedEveryFrameAndNoLimitIsWaitedFor)
{
    SystemLinux system;
    system.SetFrameRateLimit(1); // would take a second a frame
    system.SetFixedFrameTime(1.0f / 60.0f);
    const auto start = std::chrono::steady_clock::now();
    float frameTime = -1.0f;
    for (int frame = 0; frame < 5; ++frame)
    {
        ASSERT_TRUE(system.Update(frameTime));
        // This holds for the first frame too, which would report 0 if it were measured.
        EXPECT_FLOAT_EQ(frameTime, 1.0f / 60.0f);
    }
    // Waiting out even one period of the limit would take a full second and break this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_NEAR(system.GetTotalTime(), 5.0f / 60.0f, 1e-5f);
    // A negative time is not kept but stored as 0.
    system.SetFixedFrameTime(-1.0f);
    EXPECT_EQ(system.GetFixedFrameTime(), 0.0f);
}

TEST(SystemLinux, FrameRateIsTheTruncatedInverseOfTheFrameTime)
{
    SystemLinux system;
    system.RecordFrameTime(0.016f);
    // 1 / 0.016 = 62.5, cut to 62.
    EXPECT_EQ(system.GetCurrentFrameRate(), 62);
    // A frame of no length counts as rate 0 instead of dividing by zero, and it still takes up a
    // ring slot, here slot 1.
    system.RecordFrameTime(0.0f);
    EXPECT_EQ(system.GetCurrentFrameRate(), 0);
    EXPECT_EQ(system.GetRingSlot(1), 0);
    system.RecordFrameTime(0.05f);
    EXPECT_EQ(system.GetCurrentFrameRate(), 20);
}

TEST(SystemLinux, StatisticsCoverTheFramesSeenUntilTheRingIsFull)
{
    SystemLinux system;
    system.RecordFrameTime(0.01f);  // 100
    system.RecordFrameTime(0.02f);  // 50
    system.RecordFrameTime(0.025f); // 40
    // This is an index, not a count: three frames fill slots 0 to 2. The average divides by those
    // three and not by the ring size, so 190 / 3 gives 63.
    EXPECT_EQ(system.GetHighestUsedSlot(), 2);
    EXPECT_EQ(system.GetMinimumFrameRate(), 40);
    EXPECT_EQ(system.GetMaximumFrameRate(), 100);
    EXPECT_EQ(system.GetAverageFrameRate(), (100 + 50 + 40) / 3);
}

TEST(SystemLinux, RingWrapsAfterThirtyFrames)
{
    SystemLinux system;
    for (Vellum::u32 i = 0; i < SystemLinux::kRateRingSize; ++i)
    {
        system.RecordFrameTime(0.02f);
    }
    // The position names the slot written next. After thirty frames it is back at 0, while the
    // highest used slot stays at 29 from then on.
    EXPECT_EQ(system.GetRingPosition(), 0);
    EXPECT_EQ(system.GetHighestUsedSlot(), 29);
    system.RecordFrameTime(0.01f);
    EXPECT_EQ(system.GetRingPosition(), 1);
    EXPECT_EQ(system.GetHighestUsedSlot(), 29);
    // The 31st frame replaces the oldest entry, leaving 29 rates of 50 and one of 100: 1550 / 30 =
    // 51.
    EXPECT_EQ(system.GetRingSlot(0), 100);
    EXPECT_EQ(system.GetMaximumFrameRate(), 100);
    EXPECT_EQ(system.GetAverageFrameRate(), (29 * 50 + 100) / 30);
}

TEST(SystemLinux, MillisecondClockDifferencesWrapAt65536)
{
    Vellum::u32 previous = 1000;
    // The clock moved by 70000 ms, but only the difference modulo 65536 counts: 70000 - 65536 =
    // 4464 ms, or 4.464 s.
    EXPECT_NEAR(SystemLinux::MillisecondFrameTime(71000, previous), 4.464f, 1e-6f);
    // The previous time is updated through the reference with the full, unwrapped clock value,
    // which is why the next call sees just 16 ms.
    EXPECT_EQ(previous, 71000u);
    EXPECT_NEAR(SystemLinux::MillisecondFrameTime(71016, previous), 0.016f, 1e-6f);
}

TEST(SystemLinux, QuitEndsTheLoopAtTheNextUpdate)
{
    SystemLinux system;
    float frameTime = 0.0f;
    system.Quit();
    EXPECT_FALSE(system.Update(frameTime));
    EXPECT_FALSE(system.IsRunning());
}

TEST_F(SystemLinuxPump, PumpDrainsEveryEventAndTheQuitEventStopsTheLoop)
{
    SystemLinux system;
    EventRecorder recorder;
    Vellum::PlatformEventHandlerList::GetInstance().Add(&recorder);
    // Added twice on purpose: the list must keep a handler once, or each event type would be
    // recorded twice.
    Vellum::PlatformEventHandlerList::GetInstance().Add(&recorder);
    Push(SDL_USEREVENT);
    Push(SDL_QUIT);
    Push(SDL_USEREVENT + 1);

    float frameTime = 0.0f;
    EXPECT_FALSE(system.Update(frameTime));
    // Every event is handled once, the ones after the quit event too, and the statistics still move on.
    EXPECT_EQ(recorder.types, (std::vector<Uint32>{SDL_USEREVENT, SDL_QUIT, SDL_USEREVENT + 1}));
    // With a null buffer SDL only counts the matching events, so 0 means the queue is empty.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
    EXPECT_EQ(system.GetRingPosition(), 1);

    Vellum::PlatformEventHandlerList::GetInstance().Remove(&recorder);
    Push(SDL_USEREVENT);
    // The loop stays stopped on later updates. The unchanged count of 3 below shows that one
    // Remove is enough after the double Add.
    EXPECT_FALSE(system.Update(frameTime));
    EXPECT_EQ(recorder.types.size(), 3u);
}

TEST_F(SystemLinuxPump, DroppedFileNamesReachTheHandlers)
{
    SystemLinux system;
    EventRecorder recorder;
    Vellum::PlatformEventHandlerList::GetInstance().Add(&recorder);
    SDL_Event drop = {};
    drop.type = SDL_DROPFILE;
    // SDL drop events carry a string that the receiver releases with SDL_free, so it must come
    // from SDL's allocator; a literal could not be freed.
    drop.drop.file = SDL_strdup("/tmp/level.xml");
    SDL_PushEvent(&drop);
    float frameTime = 0.0f;
    EXPECT_TRUE(system.Update(frameTime));
    EXPECT_EQ(recorder.dropped, (std::vector<std::string>{"/tmp/level.xml"}));
    Vellum::PlatformEventHandlerList::GetInstance().Remove(&recorder);
}

TEST(SystemLinux, InitSeedsTheGeneratorAndTakesTheDeviceIdFromTheTable)
{
    ReportCapture quiet;
    // Removes any table left by an earlier test, so the one found after Init was created by Init.
    Vellum::DeviceProperties::Destroy();
    SystemLinux system;
    // Stopping first shows that Init sets the running state again.
    system.Quit();
    // Puts the shared generator into a known state, which must be read before Init replaces it.
    Vellum::Math::GetGlobalRandom().SetSeed(Vellum::Math::Random::kDefaultSeed);
    const Vellum::u64 defaultState = Vellum::Math::GetGlobalRandom().GetState();

    EXPECT_TRUE(system.Init());
    EXPECT_TRUE(system.IsRunning());
    EXPECT_EQ(system.GetTotalTime(), 0.0f);
    // The seed is (second << 16) | millisecond: the high half never exceeds 60.
    const Vellum::u64 seed = Vellum::Math::GetGlobalRandom().GetState();
    EXPECT_NE(seed, defaultState);
    // For example, second 37 and millisecond 250 give 37 * 65536 + 250 = 2425082; shifting right
    // by 16 returns 37 and the low half 250. The bound is 60 and not 59 because C time allows a
    // leap second.
    EXPECT_LE(seed >> 16, 60u);
    EXPECT_LT(seed & 0xFFFF, 1000u);

    ASSERT_TRUE(Vellum::DeviceProperties::Exists());
    EXPECT_STREQ(system.GetDeviceId(),
                 Vellum::DeviceProperties::GetInstance()->GetProperty(Vellum::DeviceId));
    EXPECT_EQ(std::strlen(system.GetDeviceId()), 32u);

    system.Shutdown();
    EXPECT_FALSE(Vellum::DeviceProperties::Exists());
}

TEST(SystemLinux, DeviceIdsAreCutAndComparedWhole)
{
    SystemLinux first;
    SystemLinux second;
    const std::string longId(200, 'a');
    first.SetDeviceId(longId.c_str());
    // Only the first 127 characters are kept, so a 200-character id equals its own 127-character
    // beginning in the comparison below.
    EXPECT_EQ(std::string(first.GetDeviceId()), longId.substr(0, 127));
    second.SetDeviceId(longId.substr(0, 127).c_str());
    EXPECT_TRUE(first.IsSameDevice(second));
    second.SetDeviceId("other");
    EXPECT_FALSE(first.IsSameDevice(second));
}

TEST(SystemLinux, ExitPromptIsConfirmedAtOnce)
{
    SystemLinux system;
    // The result is already set when the call returns; no Update is needed to collect an answer.
    system.PromptExit();
    EXPECT_EQ(system.GetExitPromptResult(), SystemLinux::kExitConfirmed);
}
