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
#include "game/core/gamework.h"
#include "game/gametask/gametask.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/gameframebench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
using Pulpstrike::ChallengeUI;
using Pulpstrike::ChallengeUIScore;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kCounts = 5;

// The counts of a measured run: fewer in CI's short run ("--smoke").
int Counts()
{
    return BenchSmokeOr(kCounts, 1);
}

constexpr int kRuns = 5;

// The runs measured: fewer in CI's short run ("--smoke").
int Runs()
{
    return BenchSmokeOr(kRuns, 1);
}

std::unique_ptr<Pulpstrike::ChallengeControl> g_control;
BenchFrameMedians g_medians;

ChallengeUI* Ui()
{
    return g_control != nullptr ? g_control->GetUi() : nullptr;
}

bool SetUp()
{
    return EnterBenchGameTaskOnce(
        kWidth, kHeight,
        []
        {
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
            return ui->GetScore().GetScreen() != nullptr;
        });
}

void Frame(Vellum::DisplayManager* display, Vellum::UserInterfaceManager* ui)
{
    Ui()->Update(g_control.get());
    ui->Update(ChallengeUI::kStep);
    display->BeginFrame();
    DrawBenchUILayers(ui);
    display->EndFrame();
}

// One score screen from its results to its leaving (the opening untimed), timed frame by frame into the
// tally.
void Count(BenchFrameTally& tally)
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
        TallyBenchFrame(tally, g_allocationCount, frame > 0, [&] { Frame(display, ui); });
    }
}

void BM_ChallengeScoreCount(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the game's UI, the controller or the score screen did not start");
        return;
    }
    for (auto _ : state)
    {
        g_medians = MeasureBenchSequences(Runs(), Counts(), Count);
    }
    state.counters["frame_ms"] = g_medians.frameMs;
    state.counters["allocations_per_frame"] = g_medians.allocationsPerFrame;
}
} // namespace

BENCHMARK(BM_ChallengeScoreCount)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf(
        "challengescorecount: the challenge score screen's counting (%d frames a count) on a %d x %d "
        "pbuffer, main-thread CPU per frame for the challenge UI's step, the UI's update and its draw "
        "(median of %d runs of %d counts)\n",
        g_medians.framesPerSequence, kWidth, kHeight, Runs(), Counts());
    PrintBenchFrameShare(g_medians.frameMs);
    std::printf("  allocations per steady counting frame: %.2f\n", g_medians.allocationsPerFrame);
    g_control.reset();
    EndBenchGameTask();
    return status == 0 && !BenchBudgetFails(g_medians.frameMs < kBenchFrameMs) &&
                   g_medians.allocationsPerFrame == 0.0
               ? 0
               : 1;
}
