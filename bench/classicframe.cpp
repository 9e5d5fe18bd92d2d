// The classic mode's share of a busy frame: the game task brought up on a 480 x 320 EGL pbuffer with the
// build's data, a classic game playing with 60 fruit in the field (bean types among them) and the twelve
// pop-ups of the pool kept running at spread-out and overlapping points. Per frame it times, on the main
// thread's CPU, the classic controller's update (screen states, pop-up layout, the bean loop's scan of the
// field) and the pool's update and draw, and counts the allocations of the steady frames: the pool and the
// controller must make none (the benchmark fails otherwise). No peer: the figures are printed against the
// 2 ms CPU share a mode may take of a busy frame.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/display/displaymanager.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/controls/misscontrol.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask.h"
#include "game/hud/hud.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"

#include "bench/benchpopups.h"
#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/gameframebench.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
using Pulpstrike::gameWork;
using Pulpstrike::MissControl;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kFruit = 60;
constexpr int kFrames = 200;
constexpr int kRuns = 9;

// The runs measured: fewer in CI's short run ("--smoke").
int Runs()
{
    return BenchSmokeOr(kRuns, 1);
}

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kBudgetUs = 2000.0;

Pulpstrike::OriginalModeControl* g_classic = nullptr;
double g_controllerUs = 0.0;
double g_poolUs = 0.0;
Vellum::u64 g_allocations = 0;

// A classic game in play with the fruit in the field; whether the pop-up pool is whole.
bool StartClassicGame()
{
    g_classic = StartBenchClassicGame(kFrameTime);
    if (g_classic == nullptr)
    {
        return false;
    }
    // 60 launched whole fruit of every type, held where they are (the field's own update is not timed).
    Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
    for (int i = 0; i < kFruit; ++i)
    {
        auto* fruit = static_cast<Pulpstrike::Fruit*>(actors->CreateEntity(Pulpstrike::kEntityTypeFruit));
        if (fruit == nullptr)
        {
            return false;
        }
        fruit->Init(0, Pulpstrike::EntityWord(i % 8), 0);
        fruit->m_position = Vector3(float(i % 10) * 40.0f - 180.0f, float(i / 10) * 40.0f - 100.0f, 0.0f);
        fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->Launch(0.0f);
    }
    return MissControl::GetPoolCount() == 12;
}

bool SetUp()
{
    return EnterBenchGameTaskOnce(kWidth, kHeight, StartClassicGame);
}

void RunFrames(int frames, double* controllerSeconds, double* poolSeconds)
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    for (int frame = 0; frame < frames; ++frame)
    {
        KeepPopupsRunning(frame);
        const double controller = BenchCpuSeconds([] { g_classic->Update(kFrameTime); });

        display->BeginFrame();
        const double pool = BenchCpuSeconds(
            []
            {
                gameWork.hud->Update(kFrameTime);
                gameWork.hud->Draw(1u);
                glFlush();
            });
        display->EndFrame();
        if (controllerSeconds != nullptr)
        {
            *controllerSeconds += controller;
            *poolSeconds += pool;
        }
    }
}

void BM_ClassicFrame(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the game's UI or the classic game did not start");
        return;
    }
    RunFrames(60, nullptr, nullptr);
    std::vector<double> controller;
    std::vector<double> pool;
    for (auto _ : state)
    {
        for (int run = 0; run < Runs(); ++run)
        {
            double c = 0.0;
            double p = 0.0;
            const Vellum::u64 before = g_allocationCount.load();
            RunFrames(kFrames, &c, &p);
            g_allocations += g_allocationCount.load() - before;
            controller.push_back(c * 1e6 / kFrames);
            pool.push_back(p * 1e6 / kFrames);
        }
    }
    g_controllerUs = Median(controller);
    g_poolUs = Median(pool);
    state.counters["controller_us"] = g_controllerUs;
    state.counters["pool_us"] = g_poolUs;
    state.counters["allocations"] = double(g_allocations);
    if (g_allocations != 0)
    {
        state.SkipWithError("the steady frames allocated");
    }
}
} // namespace

BENCHMARK(BM_ClassicFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf("classicframe: a classic game with %d fruit and 12 running pop-ups on a %d x %d pbuffer, "
                "main-thread CPU per frame (median of %d runs of %d frames)\n",
                kFruit, kWidth, kHeight, Runs(), kFrames);
    std::printf("  controller %.1f us, pool (update and draw) %.1f us: %.1f%% of the %.0f us share of a busy frame\n",
                g_controllerUs, g_poolUs, 100.0 * (g_controllerUs + g_poolUs) / kBudgetUs, kBudgetUs);
    std::printf("  allocations in the steady frames: %llu\n", static_cast<unsigned long long>(g_allocations));
    EndBenchGameTask();
    return status == 0 && g_allocations == 0 ? 0 : 1;
}
