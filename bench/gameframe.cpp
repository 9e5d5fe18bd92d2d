// The game's first screen as a frame costs: the game task brought up on a 480 x 320 EGL pbuffer with the
// build's data (the backdrop and the title over the UI, the HUD, the camera and the actor manager), then its
// update and every render pass a frame at a time. Prints the main thread's CPU milliseconds per frame
// (llvmpipe rasterises on its own threads, which are not counted) against the 16.7 ms of a 60 Hz frame.
#include "engine/display/displaymanager.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/gametask/gametask.h"

#include "bench/cputimereporter.h"
#include "bench/gameframebench.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 200;

// The frames measured: fewer in CI's short run ("--smoke").
int Frames()
{
    return BenchSmokeOr(kFrames, 20);
}

constexpr float kFrameTime = 1.0f / 60.0f;

double g_msPerFrame = 0.0;

bool SetUp()
{
    return EnterBenchGameTaskOnce(kWidth, kHeight, [] { return true; });
}

void Frame()
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    Pulpstrike::GameTaskUpdate(kFrameTime, true);
    display->BeginFrame();
    Pulpstrike::GameTaskRender(kFrameTime, true);
    display->EndFrame();
    glFinish();
}

void BM_FirstScreenFrame(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer or the game's UI did not start");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        Frame();
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < Frames(); ++i)
        {
            Frame();
        }
        seconds += ThreadCpuSeconds() - start;
    }
    g_msPerFrame = seconds * 1e3 / (double(state.iterations()) * Frames());
    state.counters["cpu_ms_per_frame"] = g_msPerFrame;
}

} // namespace

BENCHMARK(BM_FirstScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf("gameframe: the first screen's frame on a %d x %d pbuffer, main-thread CPU\n", kWidth, kHeight);
    PrintBenchFrameShare(g_msPerFrame);
    EndBenchGameTask();
    return status;
}
