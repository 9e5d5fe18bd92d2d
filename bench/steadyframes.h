// Benchmark helper for the frame benchmarks that must keep their load and allocate nothing in a steady frame:
// warm-up frames, then measured ones whose allocations are counted, and the verdict that fails the program;
// and for those that time a run of frames as a whole, the run's mean frame time and its allocations.
#pragma once

#include "bench/cputimereporter.h"
#include "engine/types/basictypes.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

// What the measured frames of a run made: their allocations, and whether the load held after every one.
struct SteadyRun
{
    Vellum::u64 allocations = 0;
    bool busy = true;
};

// warmUp frames, then count measured ones: frame (i, measured) runs frame i. The allocations a measured frame
// makes (the growth of allocationCount while it runs) are summed, and busy () is asked after each measured
// frame, outside that count.
template <typename Frame, typename Busy>
SteadyRun RunSteadyFrames(const std::atomic<Vellum::u64>& allocationCount, int warmUp, int count,
                          Frame&& frame, Busy&& busy)
{
    SteadyRun run;
    for (int i = 0; i < warmUp + count; ++i)
    {
        const bool measured = i >= warmUp;
        const Vellum::u64 before = allocationCount.load();
        frame(i, measured);
        if (measured)
        {
            run.allocations += allocationCount.load() - before;
            run.busy = run.busy && busy();
        }
    }
    return run;
}

// What a run of frames timed as a whole took: the mean wall-clock microseconds of a frame, and the
// allocations of the run.
struct TimedFrames
{
    double microsecondsPerFrame = 0.0;
    Vellum::u64 allocations = 0;
};

// count frames back to back, frame () running each, timed together on the steady clock; the allocations are
// the growth of allocationCount while they run.
template <typename Frame>
TimedFrames TimeFrames(const std::atomic<Vellum::u64>& allocationCount, int count, Frame&& frame)
{
    TimedFrames timed;
    const Vellum::u64 before = allocationCount.load();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
    {
        frame();
    }
    timed.microsecondsPerFrame =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / count;
    timed.allocations = allocationCount.load() - before;
    return timed;
}

// Fails the benchmark ("a steady frame allocated", else lostLoad) and sets failed, for the program's exit
// code, when the run allocated or lost its load.
inline void JudgeSteadyRun(benchmark::State& state, const SteadyRun& run, const char* lostLoad, bool& failed)
{
    if (run.allocations != 0 || !run.busy)
    {
        state.SkipWithError(run.allocations != 0 ? "a steady frame allocated" : lostLoad);
        failed = true;
    }
}

// The benchmark fails ("... could not be set up", naming what) and sets failed when ready is false; ready
// otherwise.
inline bool CheckSteadySetUp(benchmark::State& state, bool ready, const char* error, bool& failed)
{
    if (!ready)
    {
        state.SkipWithError(error);
        failed = true;
    }
    return ready;
}

// Runs the program's benchmarks; its exit code, 1 when one of them set failed or failed its checks.
inline int RunSteadyBenchmarks(int argc, char** argv, const bool& failed)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    return failed ? 1 : status;
}
