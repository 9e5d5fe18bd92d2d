// Benchmark helper for the frame benchmarks on the game task (beside bench/gametaskbench.h): the task brought
// up once, the draw of every UI layer, frames timed on the main thread's CPU with the allocations of the
// steady ones, the medians of repeated runs, Google Benchmark's run and the report against the 60 Hz frame.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/gametaskbench.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

constexpr double kBenchFrameMs = 1000.0 / 60.0;

// The game task on a width x height bench pbuffer (EnterBenchGameTask), then more() for the benchmark's own
// set-up; whether both came up. Done once: a later call answers the first one's result.
template <typename More> bool EnterBenchGameTaskOnce(int width, int height, More&& more)
{
    static bool s_tried = false;
    static bool s_ready = false;
    if (!s_tried)
    {
        s_tried = true;
        s_ready = EnterBenchGameTask(width, height) && more();
    }
    return s_ready;
}

// Every UI layer in use, lowest first, then a flush.
inline void DrawBenchUILayers(Vellum::UserInterfaceManager* ui)
{
    static std::vector<int> s_layers; // kept: a steady frame allocates nothing here
    s_layers = ui->GetLayersInUse();
    std::sort(s_layers.begin(), s_layers.end());
    for (int layer : s_layers)
    {
        ui->DrawLayer(layer, nullptr, true, false);
    }
    glFlush();
}

// The calling thread's CPU seconds of frame().
template <typename Frame> double BenchCpuSeconds(Frame&& frame)
{
    const double start = ThreadCpuSeconds();
    frame();
    return ThreadCpuSeconds() - start;
}

// The frames of repeated sequences: their CPU seconds and count, and the allocations of the steady ones.
struct BenchFrameTally
{
    double seconds = 0.0;
    int frames = 0;
    Vellum::u64 allocations = 0;
};

// One frame added to the tally; a steady frame's allocations (the growth of the program's allocation count)
// too.
template <typename Frame>
void TallyBenchFrame(BenchFrameTally& tally, const std::atomic<Vellum::u64>& allocationCount, bool steady, Frame&& frame)
{
    const Vellum::u64 before = allocationCount.load();
    tally.seconds += BenchCpuSeconds(frame);
    ++tally.frames;
    if (steady)
    {
        tally.allocations += allocationCount.load() - before;
    }
}

// The medians over runs of CPU milliseconds a frame and allocations a steady frame, and the frames of one
// sequence.
struct BenchFrameMedians
{
    double frameMs = 0.0;
    double allocationsPerFrame = 0.0;
    int framesPerSequence = 0;
};

// One sequence played unmeasured, then runs of repeats of it: sequence(tally) adds its frames to the tally,
// its first frame not steady.
template <typename Sequence> BenchFrameMedians MeasureBenchSequences(int runs, int repeats, Sequence&& sequence)
{
    BenchFrameTally warm;
    sequence(warm);
    std::vector<double> frameMs;
    std::vector<double> allocations;
    BenchFrameMedians medians;
    for (int run = 0; run < runs; ++run)
    {
        BenchFrameTally tally;
        for (int repeat = 0; repeat < repeats; ++repeat)
        {
            sequence(tally);
        }
        frameMs.push_back(tally.frames > 0 ? tally.seconds * 1e3 / tally.frames : 0.0);
        const int steady = tally.frames - repeats;
        allocations.push_back(steady > 0 ? double(tally.allocations) / steady : 0.0);
        medians.framesPerSequence = tally.frames / repeats;
    }
    medians.frameMs = Median(frameMs);
    medians.allocationsPerFrame = Median(allocations);
    return medians;
}

// The report's line of a frame's CPU milliseconds against the 60 Hz frame.
inline void PrintBenchFrameShare(double frameMs)
{
    std::printf("  %.3f ms a frame: %.1f%% of the %.1f ms frame\n", frameMs, 100.0 * frameMs / kBenchFrameMs,
                kBenchFrameMs);
}
