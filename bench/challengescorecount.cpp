// The challenge score screen's counting: the game task brought up on a 480 x 320 EGL pbuffer with the build's
// data, the challenge controller's UI showing a passed challenge's score, and the counting stretch (the
// results' "animate_trigger", the challenge's total and the run's total counting up) played again and again.
// Per counting frame it times, on the main thread's CPU, the challenge UI's fixed step, the UI's update and the
// draw of every UI layer, and counts the allocations of the steady frames (every frame but a count's first,
// which shows the screen). No peer: the figures are printed against the 16.7 ms frame.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/display/displaymanager.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/challengemode/challengeui.h"
#include "game/gametask/gametask.h"
#include "game/gamework.h"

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
using Pulpstrike::ChallengeUI;
using Pulpstrike::ChallengeUIScore;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kCounts = 5;
constexpr int kRuns = 5;
constexpr double kFrameMs = 1000.0 / 60.0;

std::unique_ptr<Pulpstrike::ChallengeControl> g_control;
double g_frameMs = 0.0;
double g_allocationsPerFrame = 0.0;
int g_framesPerCount = 0;

ChallengeUI* Ui()
{
    return g_control != nullptr ? g_control->GetUi() : nullptr;
}

bool SetUp()
{
    static bool s_ready = false;
    static bool s_tried = false;
    if (s_tried)
    {
        return s_ready;
    }
    s_tried = true;
    if (!EnterBenchGameTask(kWidth, kHeight))
    {
        return false;
    }
    // As the game object does at start-up: the counters are the game's components.
    Pulpstrike::RegisterGameComponentBuilders();
    Pulpstrike::gameWork.gameMode = 1;
    g_control = std::make_unique<Pulpstrike::ChallengeControl>();
    ChallengeUI* ui = Ui();
    if (ui == nullptr)
    {
        return false;
    }
    ui->InitSubScreens(g_control.get());
    Pulpstrike::ChallengeControl::GetConditions().SetEvaluation(Pulpstrike::ChallengeControl::kPassed);
    const float mods[Pulpstrike::ChallengeScoreBonus::kBonusCount] = {1.0f, 1.0f, 1.0f};
    g_control->GetScoreBonus().Reset(true, mods);
    g_control->GetScoreBonus().RecordReactionTime(0.6f);
    g_control->GetScoreBonus().ComputeEndBonuses(Pulpstrike::ChallengeControl::GetConditions());
    s_ready = ui->GetScore().GetScreen() != nullptr;
    return s_ready;
}

void Frame(Vellum::DisplayManager* display, Vellum::UserInterfaceManager* ui)
{
    Ui()->Update(g_control.get());
    ui->Update(ChallengeUI::kStep);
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

// One score screen from its results to its leaving (the opening untimed), timed frame by frame; the CPU
// seconds and frames of the counting and the allocations of its steady frames are added.
void Count(double* seconds, int* frames, Vellum::u64* allocations)
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    ChallengeUI& screens = *Ui();
    screens.ShowScore();
    for (int frame = 0; screens.GetScore().GetState() == ChallengeUIScore::kStateAnimatingIn && frame < 600; ++frame)
    {
        Frame(display, ui);
    }
    for (int frame = 0; screens.GetScore().GetState() == ChallengeUIScore::kStateSuccess && frame < 600; ++frame)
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

void BM_ChallengeScoreCount(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the game's UI, the controller or the score screen did not start");
        return;
    }
    double warmSeconds = 0.0;
    int warmFrames = 0;
    Vellum::u64 warmAllocations = 0;
    Count(&warmSeconds, &warmFrames, &warmAllocations);
    std::vector<double> frameMs;
    std::vector<double> allocations;
    for (auto _ : state)
    {
        for (int run = 0; run < kRuns; ++run)
        {
            double seconds = 0.0;
            int frames = 0;
            Vellum::u64 counted = 0;
            for (int count = 0; count < kCounts; ++count)
            {
                Count(&seconds, &frames, &counted);
            }
            frameMs.push_back(frames > 0 ? seconds * 1e3 / frames : 0.0);
            const int steady = frames - kCounts;
            allocations.push_back(steady > 0 ? double(counted) / steady : 0.0);
            g_framesPerCount = frames / kCounts;
        }
    }
    g_frameMs = Median(frameMs);
    g_allocationsPerFrame = Median(allocations);
    state.counters["frame_ms"] = g_frameMs;
    state.counters["allocations_per_frame"] = g_allocationsPerFrame;
}
} // namespace

BENCHMARK(BM_ChallengeScoreCount)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("challengescorecount: the challenge score screen's counting (%d frames a count) on a %d x %d "
                "pbuffer, main-thread CPU per frame for the challenge UI's step, the UI's update and its draw "
                "(median of %d runs of %d counts)\n",
                g_framesPerCount, kWidth, kHeight, kRuns, kCounts);
    std::printf("  %.3f ms a frame: %.1f%% of the %.1f ms frame\n", g_frameMs, 100.0 * g_frameMs / kFrameMs,
                kFrameMs);
    std::printf("  allocations per steady counting frame: %.2f\n", g_allocationsPerFrame);
    g_control.reset();
    EndBenchGameTask();
    return g_frameMs < kFrameMs && g_allocationsPerFrame == 0.0 ? 0 : 1;
}
