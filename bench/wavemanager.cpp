// The wave manager in a headless classic game: the build's classic wave list on the real actor manager with
// a classic-mode controller that never blocks spawning, at 60 Hz and at 10 Hz. Times the wave manager's
// update alone (its power-ups, steps and launches; the entities' updates run untimed between frames), in
// nanoseconds per frame, the choice of the next wave over a list of 200 waves in nanoseconds per call, and
// the allocations per steady frame (target none), against a budget of 0.1 ms of the 16.7 ms frame. No peer
// does this job: the figures are printed beside the budget.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "game/wavemanager/wavemanager.h"
#include "engine/math/random.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruitlist.h"
#include "game/entities/gameentityfactory.h"
#include "game/modes/freeplaymodecontrol.h"
#include "game/save/savedata.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/memfiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using namespace Pulpstrike;

constexpr double kBudgetNanoseconds = 0.1e6;
constexpr int kFrames = 10000;

// A classic-mode controller that never blocks spawning.
using NeverBlocking = FreePlayModeControl;

SaveData s_save;
Vellum::FileSystem_BasicMemFS* s_files = nullptr;

bool SetUpField()
{
    static bool s_ready = false;
    if (s_ready)
    {
        return true;
    }
    s_files = MountMemoryFiles("wavemanagerdata");
    for (const char* name : {"xml/fruitlist.xml", "xml/originalwavelist.xml"})
    {
        std::ifstream in(name);
        std::stringstream text;
        text << in.rdbuf();
        PutFile(s_files, name, text.str());
    }
    LoadFruitList();
    if (MAX_FRUIT_TYPES < 3)
    {
        std::fprintf(stderr,
                     "wavemanager: the build's fruit list did not load (run from the build folder)\n");
        return false;
    }
    gameWork.saveData = &s_save;
    gameWork.gameMode = 0;
    gameWork.menuTransition = 0.0f;
    gameWork.modeControl = new NeverBlocking();
    BusyField::StartActors(0x80000, 0x8000);
    WaveManager::GetInstance().Init();
    s_ready = true;
    return !WaveManager::GetInstance().GetList(0).empty();
}

void PlayGame(benchmark::State& state, float dt)
{
    if (!SetUpField())
    {
        state.SkipWithError("no wave list");
        return;
    }
    WaveManager& waves = WaveManager::GetInstance();
    ActorManager* actors = ActorManager::GetInstance();
    for (auto _ : state)
    {
        Vellum::Math::GetGlobalRandom().SetSeed(4242);
        actors->DestroyAllEntities();
        waves.Reset(true);
        waves.Update(0.0f);
        double nanoseconds = 0.0;
        Vellum::u64 allocations = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            const Vellum::u64 before = g_allocationCount.load();
            const auto start = std::chrono::steady_clock::now();
            waves.Update(dt);
            nanoseconds += double(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                    .count());
            if (frame >= 600)
            {
                allocations += g_allocationCount.load() - before;
            }
            gameWork.scaledFrameTime = dt;
            actors->Update(dt * waves.GetDtScale(0));
        }
        const double perFrame = nanoseconds / kFrames;
        const double allocationsPerFrame = double(allocations) / double(kFrames - 600);
        state.counters["ns_per_frame"] = perFrame;
        state.counters["allocations_per_frame"] = allocationsPerFrame;
        std::printf(
            "wavemanager %2.0f Hz: %.0f ns per frame (budget %.0f ns), %.3f allocations per steady frame "
            "(target 0), %d waves\n",
            double(1.0f / dt), perFrame, kBudgetNanoseconds, allocationsPerFrame, waves.GetWavesSpawned(0));
    }
}

void BM_ClassicGameAt60Hz(benchmark::State& state)
{
    PlayGame(state, 1.0f / 60.0f);
}
void BM_ClassicGameAt10Hz(benchmark::State& state)
{
    PlayGame(state, 0.1f);
}

void BM_ChooseNextWaveOver200Waves(benchmark::State& state)
{
    if (!SetUpField())
    {
        state.SkipWithError("no fruit list");
        return;
    }
    std::string list = "<?xml version=\"1.0\"?><waveManagerFile>";
    for (int i = 0; i < 200; ++i)
    {
        list += "<WaveInfo waveNo=\"" + std::to_string(i % 20) + "\" until=\"forever\" chance=\"" +
                std::to_string(1 + i % 9) + "\"><Spawn type=\"1fruit,bomb\" min=\"2\" max=\"5\"/></WaveInfo>";
    }
    list += "</waveManagerFile>";
    s_files->RemoveFile("xml/originalwavelist.xml");
    PutFile(s_files, "xml/originalwavelist.xml", list);
    WaveManager& waves = WaveManager::GetInstance();
    waves.Init();
    waves.Reset(true);
    Vellum::u64 calls = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(waves.ChooseNextWave(0));
        ++calls;
    }
    const double ns =
        double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                   .count()) /
        double(calls);
    std::printf("wavemanager ChooseNextWave over %d waves: %.0f ns per call (budget %.0f ns of the frame)\n",
                int(waves.GetList(0).size()), ns, kBudgetNanoseconds);
}
} // namespace

BENCHMARK(BM_ClassicGameAt60Hz)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicGameAt10Hz)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseNextWaveOver200Waves)->Unit(benchmark::kNanosecond);
VELLUM_BENCHMARK_MAIN()
