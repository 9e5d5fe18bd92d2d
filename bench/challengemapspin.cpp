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
#include "game/core/gamework.h"
#include "game/gametask/gametask.h"
#include "game/save/challengesavedata.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/gameframebench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{
using Pulpstrike::ChallengeUIMap;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kSpins = 10;

// The spins of a measured run: fewer in CI's short run ("--smoke").
int Spins()
{
    return BenchSmokeOr(kSpins, 2);
}

constexpr int kRuns = 5;

// The runs measured: fewer in CI's short run ("--smoke").
int Runs()
{
    return BenchSmokeOr(kRuns, 1);
}

std::unique_ptr<Pulpstrike::ChallengeControl> g_control;
std::unique_ptr<ChallengeUIMap> g_map;
BenchFrameMedians g_medians;

bool SetUp()
{
    return EnterBenchGameTaskOnce(kWidth, kHeight,
                                  []
                                  {
                                      if (Pulpstrike::GetChallengeTiers().size() < 2)
                                      {
                                          return false;
                                      }
                                      // As the game object does at start-up: the map's act label is one of
                                      // the game's components.
                                      Pulpstrike::RegisterGameComponentBuilders();
                                      g_control = std::make_unique<Pulpstrike::ChallengeControl>();
                                      Pulpstrike::ChallengeTier* tier = Pulpstrike::GetChallengeTiers()[1];
                                      tier->ResetRounds();
                                      g_control->SetCurrentTier(tier);
                                      g_map = std::make_unique<ChallengeUIMap>();
                                      g_map->Init(g_control.get());
                                      g_map->Show();
                                      return g_map->GetScreen() != nullptr;
                                  });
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
    DrawBenchUILayers(ui);
    display->EndFrame();
}

// One spin, timed frame by frame into the tally.
void Spin(BenchFrameTally& tally)
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    RestartSpin();
    for (int frame = 0; g_map->GetState() == ChallengeUIMap::kStateSpinning && frame < 120; ++frame)
    {
        TallyBenchFrame(tally, g_allocationCount, frame > 0, [&] { Frame(display, ui); });
    }
}

void BM_ChallengeMapSpin(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the game's UI, its chapter or the map screen did not start");
        return;
    }
    for (auto _ : state)
    {
        g_medians = MeasureBenchSequences(Runs(), Spins(), Spin);
    }
    state.counters["frame_ms"] = g_medians.frameMs;
    state.counters["allocations_per_frame"] = g_medians.allocationsPerFrame;
}
} // namespace

BENCHMARK(BM_ChallengeMapSpin)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf(
        "challengemapspin: the challenge map's spin (%d frames a spin) on a %d x %d pbuffer, main-thread "
        "CPU per frame for the map's step, the UI's update and its draw (median of %d runs of %d spins)\n",
        g_medians.framesPerSequence, kWidth, kHeight, Runs(), Spins());
    PrintBenchFrameShare(g_medians.frameMs);
    std::printf("  allocations per steady spin frame: %.2f\n", g_medians.allocationsPerFrame);
    g_map.reset();
    g_control.reset();
    EndBenchGameTask();
    return status == 0 && g_medians.allocationsPerFrame == 0.0 ? 0 : 1;
}
