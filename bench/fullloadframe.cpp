// The whole game-task frame at full load on a 480 x 320 EGL pbuffer: the game task brought up with the
// build's data and a classic game started, then 60 fruit (30 whole, 30 split) held still, 16 live blade
// strokes (eight kept at their full length) hit-testing every whole fruit without cutting one, the 256 splats
// of the pool landed, 20 bombs hovering with their fuse smoke and the 60 live blast rays of a bomb sequence,
// and smoke emitters enough to keep the particle pool full. A frame is the strokes' pointer events, the game
// task's update and every render pass, run with the developer menu closed and then open (it holds the play
// field, draws over it and keeps its own update). Prints the main thread's CPU milliseconds per frame against
// the 2 ms budget: the update alone, which makes no GL call, and the update with the render passes'
// submission (the swap and the wait for llvmpipe's rasterising threads left out; the driver's own vertex work
// runs on its dispatch thread, or on this one with "mesa_glthread=false" in the environment), and
// allocations per steady frame, which must be none: the program fails
// otherwise, or when the field loses its load.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/benchmedian.h"
#include "engine/display/displaymanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/debug/developermenu.h"
#include "game/entities/bladesettings.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/splatpool.h"
#include "game/gamestartup.h"
#include "game/gametask/gametask.h"
#include "game/save/savedata.h"
#include "game/utils/particlemanager.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/gametaskbench.h"
#include "bench/pbufferbench.h"
#include "bench/steadyframes.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
using BusyField::kFullStrokes;
using BusyField::kSplitFruit;
using BusyField::kStrokes;
using BusyField::kWholeFruit;
constexpr int kBombs = 20;
// The rays of a whole bomb sequence: one every kBlastInterval for a ray's lifetime (60). The game's 128 KiB
// entity heap would not hold the ray cap of 512 beside the rest of the field.
constexpr int kRays = int(BombBlast::kLifetime / Bomb::kBlastInterval + 0.5f);
// Live particles on average that count as a full pool: with every emitter running, the smoke's particles end
// and are replaced around the pool's size.
constexpr double kFullParticles = ParticleManager::kParticleCount * 0.75;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 300;

// The frames measured: fewer in CI's short run ("--smoke").
int Frames()
{
    return BenchSmokeOr(kFrames, 30);
}

constexpr float kDt = 1.0f / 60.0f;
constexpr double kBudgetMs = 2.0;

class FullLoad
{
public:
    bool SetUp()
    {
        if (!EnterBenchPlayField(kWidth, kHeight, &m_save) || MAX_FRUIT_TYPES < 3)
        {
            std::fprintf(
                stderr, "fullloadframe: the pbuffer, the game's UI, fruit list, ray picture or particles are "
                        "missing\n");
            return false;
        }
        ParticleManager& particles = ParticleManager::GetInstance();
        // A classic game in play, the field the benchmark's alone. Left on the main menu, the strokes would
        // cut its menu fruit and open their screens; left to its waves, they would cut what those throw.
        if (StartBenchClassicGame(kDt) == nullptr)
        {
            std::fprintf(stderr, "fullloadframe: the classic game did not start\n");
            return false;
        }
        HaltBenchWaves();

        m_actors = ActorManager::GetInstance();
        if (!BusyField::Fill(m_actors, kWholeFruit, kSplitFruit, kStrokes, m_fruit, m_slashes))
        {
            return false;
        }
        for (int i = 0; i < kBombs; ++i)
        {
            auto* bomb = static_cast<Bomb*>(m_actors->CreateEntity(kEntityTypeBomb));
            if (bomb == nullptr)
            {
                return false;
            }
            bomb->Init(0, 0, 0);
            bomb->SetVariant(i % 2);
            bomb->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
            bomb->SetMoving(false);
            m_bombs.push_back(bomb);
        }
        // A first frame lights the bombs' fuses; then big smoke plumes take every emitter left: both pools
        // full.
        Frame(0);
        const Vellum::u32 smoke = Vellum::HashStringNoCase("bigbomb_smoke");
        for (int i = 0; i < int(ParticleManager::kEmitterCount); ++i)
        {
            EmitterInstance* emitter = particles.CreateEmitter(smoke, nullptr, false);
            if (emitter == nullptr)
            {
                break;
            }
            emitter->m_position =
                Vector3(float(i % 15) * 32.0f - 224.0f, float(i / 15) * 40.0f - 140.0f, 0.0f);
        }
        return true;
    }

    // Every bomb back where it hovers, above the strokes: the blade's near misses push bombs along.
    void HoldBombs()
    {
        for (size_t i = 0; i < m_bombs.size(); ++i)
        {
            m_bombs[i]->m_position =
                Vector3(float(i % 10) * 48.0f - 216.0f, float(i / 10) * 50.0f + 50.0f, 0.0f);
            m_bombs[i]->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        }
    }

    // One frame; returns the main thread's CPU seconds of the update and the render passes, and in
    // updateSeconds those of the update alone.
    double Frame(int frame, double* updateSeconds = nullptr)
    {
        BusyField::TopUpBlastRays(m_actors, kRays);
        HoldBombs();
        for (int i = 0; i < kStrokes; ++i)
        {
            BusyField::MoveStroke(m_slashes[size_t(i)], i, frame, kFullStrokes);
        }
        Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
        const double start = ThreadCpuSeconds();
        gameWork.scaledFrameTime = kDt;
        GameTaskUpdate(kDt, true);
        if (updateSeconds != nullptr)
        {
            *updateSeconds = ThreadCpuSeconds() - start;
        }
        display->BeginFrame();
        GameTaskRender(kDt, true);
        const double seconds = ThreadCpuSeconds() - start;
        display->EndFrame();
        glFinish();
        return seconds;
    }

    // Whether the frame kept its load; says what was lost when not.
    bool Busy() const
    {
        const int whole = BusyField::WholeFruit(m_fruit);
        const int strokes = BusyField::LiveStrokes(m_slashes);
        int bombs = 0;
        for (const Bomb* bomb : m_bombs)
        {
            bombs += (bomb->m_flags & Entity::FLAG_DEAD) == 0 && bomb->m_fuseEmitter != nullptr ? 1 : 0;
        }
        const bool busy = whole == kWholeFruit && strokes == kStrokes && bombs == kBombs &&
                          GetActiveSplatCount() == kSplatPoolSize;
        if (!busy)
        {
            std::fprintf(stderr,
                         "fullloadframe: %d whole fruit, %d live strokes, %d smoking bombs, %d splats\n",
                         whole, strokes, bombs, GetActiveSplatCount());
        }
        return busy;
    }

    void SetMenuOpen(bool open)
    {
        if (open)
        {
            gameWork.developerMenu->Open();
        }
        else
        {
            gameWork.developerMenu->Close();
        }
    }

    void TearDown() { LeaveBenchPlayField(); }

private:
    SaveData m_save;
    ActorManager* m_actors = nullptr;
    std::vector<Fruit*> m_fruit;
    std::vector<SlashEntity*> m_slashes;
    std::vector<Bomb*> m_bombs;
};

FullLoad g_load;
bool g_ready = false;
bool g_failed = false;

void BM_FullLoadFrame(benchmark::State& state)
{
    const bool menuOpen = state.range(0) != 0;
    if (!CheckSteadySetUp(state, g_ready, "the game task could not be brought up with its load", g_failed))
    {
        return;
    }
    g_load.SetMenuOpen(menuOpen);
    for (auto _ : state)
    {
        std::vector<double> ms;
        std::vector<double> updateMs;
        ms.reserve(Frames());
        updateMs.reserve(Frames());
        u64 particles = 0;
        SteadyRun run = RunSteadyFrames(
            g_allocationCount, kWarmUpFrames, Frames(),
            [&](int frame, bool measured)
            {
                double updateSeconds = 0.0;
                const double seconds = g_load.Frame(frame, &updateSeconds);
                if (measured)
                {
                    ms.push_back(seconds * 1e3);
                    updateMs.push_back(updateSeconds * 1e3);
                    particles += ParticleManager::GetInstance().GetLiveParticleCount();
                }
            },
            [] { return g_load.Busy(); });
        const double meanParticles = double(particles) / Frames();
        if (meanParticles < kFullParticles)
        {
            std::fprintf(stderr, "fullloadframe: %.0f live particles on average\n", meanParticles);
            run.busy = false;
        }
        const double median = Median(ms);
        const double updateMedian = Median(updateMs);
        const double allocationsPerFrame = double(run.allocations) / Frames();
        std::printf(
            "fullloadframe, developer menu %s: main-thread CPU per frame %.3f ms for the update (%.0f%% of "
            "the %.1f ms budget), %.3f ms with the render passes' submission (%.0f%%); %.3f allocations per "
            "steady frame; %.0f of %u particles live%s\n",
            menuOpen ? "open" : "closed", updateMedian, 100.0 * updateMedian / kBudgetMs, kBudgetMs, median,
            100.0 * median / kBudgetMs, allocationsPerFrame, meanParticles,
            ParticleManager::kParticleCount - 1, run.busy ? "" : "; the field lost its load");
        state.counters["update_cpu_ms"] = updateMedian;
        state.counters["cpu_ms_per_frame"] = median;
        state.counters["budget_share_pct"] = 100.0 * median / kBudgetMs;
        state.counters["allocations_per_frame"] = allocationsPerFrame;
        JudgeSteadyRun(state, run, "the field lost its load", g_failed);
    }
    g_load.SetMenuOpen(false);
}
BENCHMARK(BM_FullLoadFrame)
    ->ArgName("menu_open")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    g_ready = g_load.SetUp();
    const int status = RunCheckedBenchmarks(argc, argv);
    g_load.TearDown();
    return status != 0 || g_failed || !g_ready ? 1 : 0;
}
