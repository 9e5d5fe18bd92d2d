// The challenge map's spin: the game task brought up on a 480 x 320 EGL pbuffer with the build's data and its
// shipped chapter, the map screen shown on the second tier (four nodes) and spun again and again. Per spin
// frame it times, on the main thread's CPU, the map's fixed step (each node finishing its "animate_delay" draws
// a new random icon), the UI's update and the draw of every UI layer, and counts the allocations of the steady
// spin frames (every frame but a spin's first, which starts the spin loop's sound), which must be none (the
// program fails otherwise). No peer: the figures are printed against the 16.7 ms frame.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/display/displaymanager.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengetier.h"
#include "game/challengemode/challengeuimap.h"
#include "game/gametask/gametask.h"
#include "game/gamework.h"
#include "game/save/challengesavedata.h"

#include "bench/benchmedian.h"
#include "bench/countingnew.h"
#include "bench/gametaskbench.h"
#include "bench/pbufferbench.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using Pulpstrike::ChallengeUIMap;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kSpins = 10;
constexpr int kRuns = 5;
constexpr double kFrameMs = 1000.0 / 60.0;

std::unique_ptr<Pulpstrike::ChallengeControl> g_control;
std::unique_ptr<ChallengeUIMap> g_map;
double g_frameMs = 0.0;
double g_allocationsPerFrame = 0.0;
int g_framesPerSpin = 0;

bool SetUp()
{
    static bool s_ready = false;
    static bool s_tried = false;
    if (s_tried)
    {
        return s_ready;
    }
    s_tried = true;
    if (!EnterBenchGameTask(kWidth, kHeight) || Pulpstrike::GetChallengeTiers().size() < 2)
    {
        return false;
    }
    // As the game object does at start-up: the map's act label is one of the game's components.
    Pulpstrike::RegisterGameComponentBuilders();
    g_control = std::make_unique<Pulpstrike::ChallengeControl>();
    Pulpstrike::ChallengeTier* tier = Pulpstrike::GetChallengeTiers()[1];
    tier->ResetRounds();
    g_control->SetCurrentTier(tier);
    g_map = std::make_unique<ChallengeUIMap>();
    g_map->Init(g_control.get());
    g_map->Show();
    s_ready = g_map->GetScreen() != nullptr;
    return s_ready;
}

// The map back at the start of a spin (untimed).
void RestartSpin()
{
    Pulpstrike::ChallengeSaveData save;
    save.uimapstate = ChallengeUIMap::kStateSpinning;
    save.uimapTime = 0.0f;
    g_map->RestoreState(save);
}

void Frame(Vellum::DisplayManager* display, Vellum::UserInterfaceManager* ui)
{
    g_map->Update();
    ui->Update(ChallengeUIMap::kStep);
    display->BeginFrame();
    static std::vector<int> s_layers;
    s_layers = ui->GetLayersInUse();
    std::sort(s_layers.begin(), s_layers.end());
    for (int layer : s_layers)
    {
        ui->DrawLayer(layer, nullptr, true, false);
    }
    glFlush();
    display->EndFrame();
}

// One spin, timed frame by frame; the CPU seconds and frames of the whole spin and the allocations of its
// steady frames are added.
void Spin(double* seconds, int* frames, Vellum::u64* allocations)
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    RestartSpin();
    for (int frame = 0; g_map->GetState() == ChallengeUIMap::kStateSpinning && frame < 120; ++frame)
    {
        const Vellum::u64 before = g_allocationCount.load();
        const double start = ThreadCpuSeconds();
        Frame(display, ui);
        *seconds += ThreadCpuSeconds() - start;
        ++*frames;
        if (frame > 0)
        {
            *allocations += g_allocationCount.load() - before;
        }
    }
}

void BM_ChallengeMapSpin(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the game's UI, its chapter or the map screen did not start");
        return;
    }
    double warmSeconds = 0.0;
    int warmFrames = 0;
    Vellum::u64 warmAllocations = 0;
    Spin(&warmSeconds, &warmFrames, &warmAllocations);
    std::vector<double> frameMs;
    std::vector<double> allocations;
    for (auto _ : state)
    {
        for (int run = 0; run < kRuns; ++run)
        {
            double seconds = 0.0;
            int frames = 0;
            Vellum::u64 counted = 0;
            for (int spin = 0; spin < kSpins; ++spin)
            {
                Spin(&seconds, &frames, &counted);
            }
            frameMs.push_back(frames > 0 ? seconds * 1e3 / frames : 0.0);
            const int steady = frames - kSpins;
            allocations.push_back(steady > 0 ? double(counted) / steady : 0.0);
            g_framesPerSpin = frames / kSpins;
        }
    }
    g_frameMs = Median(frameMs);
    g_allocationsPerFrame = Median(allocations);
    state.counters["frame_ms"] = g_frameMs;
    state.counters["allocations_per_frame"] = g_allocationsPerFrame;
}
} // namespace

BENCHMARK(BM_ChallengeMapSpin)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("challengemapspin: the challenge map's spin (%d frames a spin) on a %d x %d pbuffer, main-thread "
                "CPU per frame for the map's step, the UI's update and its draw (median of %d runs of %d spins)\n",
                g_framesPerSpin, kWidth, kHeight, kRuns, kSpins);
    std::printf("  %.3f ms a frame: %.1f%% of the %.1f ms frame\n", g_frameMs, 100.0 * g_frameMs / kFrameMs,
                kFrameMs);
    std::printf("  allocations per steady spin frame: %.2f\n", g_allocationsPerFrame);
    g_map.reset();
    g_control.reset();
    EndBenchGameTask();
    return g_allocationsPerFrame == 0.0 ? 0 : 1;
}
