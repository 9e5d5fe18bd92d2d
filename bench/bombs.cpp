// A field of bombs on an EGL pbuffer: 40 bombs in flight, each spinning and trailing its fuse smoke, and 512
// live blast rays (dead ones replaced at once), run a frame at a time through the actor manager with the
// build's bomb models, ray picture and particle file: one update, the bombs' draw, the rays' one batch and
// the particle passes. Prints the wall-clock microseconds per frame against the 60 Hz budget (the whole
// frame, where llvmpipe filling 512 screen-sized blended rays on the CPU dominates, and the update alone: the
// bombs, rays and smoke stepped), the draw calls of the rays (one) and the allocations per steady frame,
// which must be none (the benchmark fails otherwise, or when the rays take more than one call). No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/cputimereporter.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/entitytypes.h"
#include "game/entities/gameentityfactory.h"
#include "game/utils/particlemanager.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"
#include "bench/pbufferbench.h"
#include "bench/steadyframes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

constexpr int kBombs = 40;
constexpr int kRays = BombBlast::kMaxRays;
constexpr int kFrames = 1000;

// The frames measured: fewer in CI's short run ("--smoke").
int Frames()
{
    return BenchSmokeOr(kFrames, 60);
}

constexpr int kWarmFrames = 240;

// The warm-up: shorter in CI's short run ("--smoke").
int WarmFrames()
{
    return BenchSmokeOr(kWarmFrames, 60);
}
constexpr double kBudgetMicroseconds = 1e6 / 60.0;

void BM_BombsWithSmokeAndRays(benchmark::State& state)
{
    static Vellum::DisplayManagerPC_GLES2* display = StartBenchPbuffer(480, 320);
    if (display == nullptr)
    {
        state.SkipWithError("the EGL pbuffer did not start");
        return;
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
    stacks.Ortho(160.0f, -160.0f, -240.0f, 240.0f, -10000.0f, 10000.0f);
    display->SetDepthTest(false);

    ActorManager* actors = BusyField::StartActors(0x40000, 0x8000);
    ParticleManager& particles = ParticleManager::GetInstance();
    particles.Load("particles", "particles/particles_fast.xml");
    gameWork.bombSize = 50.0f;
    gameWork.bombCollision = 60.0f;
    LoadBombModels();
    LoadBombBlastTexture();
    if (!IsBombBlastTextureLoaded() || !particles.IsLoaded())
    {
        state.SkipWithError("the build's ray picture or particle file is missing");
        return;
    }
    for (int i = 0; i < kBombs; ++i)
    {
        auto* bomb = static_cast<Bomb*>(actors->CreateEntity(kEntityTypeBomb));
        bomb->Init(0, 0, 0);
        bomb->SetVariant(i % 2);
        // Hovering where it was put, so that every bomb stays on screen for the whole run.
        bomb->m_position = Vector3(float(i % 8) * 55.0f - 195.0f, float(i / 8) * 60.0f - 120.0f, 0.0f);
        bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->SetMoving(false);
    }
    const float dt = 1.0f / 60.0f;
    Vellum::u32 rayCalls = 0;
    double updateMicroseconds = 0.0;
    const auto frame = [&]
    {
        BusyField::TopUpBlastRays(actors, kRays);
        gameWork.scaledFrameTime = dt;
        const auto updateStart = std::chrono::steady_clock::now();
        actors->Update(dt);
        particles.Update(dt, false);
        updateMicroseconds +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - updateStart).count();
        actors->Draw();
        const Vellum::u32 before = Vellum::DisplayManager::GetFrameDrawCalls();
        DrawBombBlasts();
        rayCalls = Vellum::DisplayManager::GetFrameDrawCalls() - before;
        for (int layer = -1; layer <= 2; ++layer)
        {
            particles.Draw(dt, false, layer);
        }
    };
    for (int i = 0; i < WarmFrames(); ++i)
    {
        frame();
    }
    TimedFrames timed;
    Vellum::u32 worstRayCalls = 0;
    for (auto _ : state)
    {
        updateMicroseconds = 0.0;
        timed = TimeFrames(g_allocationCount, Frames(),
                           [&]
                           {
                               frame();
                               worstRayCalls = std::max(worstRayCalls, rayCalls);
                           });
    }
    const double microseconds = timed.microsecondsPerFrame;
    const u64 allocations = timed.allocations;
    const double allocationsPerFrame = double(allocations) / Frames();
    state.counters["us_per_frame"] = microseconds;
    state.counters["update_us_per_frame"] = updateMicroseconds / Frames();
    state.counters["budget_share_pct"] = 100.0 * microseconds / kBudgetMicroseconds;
    state.counters["ray_draw_calls"] = worstRayCalls;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    std::printf(
        "%d bombs with smoke and %d rays: %.1f us per frame (%.2f %% of the 60 Hz budget), of which the "
        "update %.1f us; %u ray draw call(s), %u live particles, %.3f allocations per frame\n",
        kBombs, kRays, microseconds, 100.0 * microseconds / kBudgetMicroseconds,
        updateMicroseconds / Frames(), worstRayCalls, particles.GetLiveParticleCount(), allocationsPerFrame);
    actors->DestroyAllEntities();
    actors->Shutdown();
    Entity::DestroyHeap();
    ReleaseBombResources();
    particles.Unload();
    if (allocations != 0)
    {
        state.SkipWithError("a steady frame allocated");
    }
    else if (worstRayCalls != 1)
    {
        state.SkipWithError("the rays took other than one draw call");
    }
}
} // namespace

BENCHMARK(BM_BombsWithSmokeAndRays)->Unit(benchmark::kMillisecond)->Iterations(1);
VELLUM_BENCHMARK_MAIN()
