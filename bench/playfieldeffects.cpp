// The play field's challenge and super-fruit decorations at full load: 512 fruit rays on 8 glowing fruit, 20
// ropes (each stepped 34 times a frame, a slow frame's worth) and 20 balloons each carrying a fruit, updated
// through the actor manager and the rays drawn on an EGL pbuffer. Prints the main thread's microseconds per
// frame against a 1 ms share of the frame, the rays' draw calls per frame (one), and the allocations per
// steady frame, which must be none (the benchmark fails otherwise). No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/cputimereporter.h"
#include "engine/display/displaymanager.h"
#include "game/entities/actormanager.h"
#include "game/entities/balloon.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitray.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/gameentityfactory.h"
#include "game/entities/rope.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"
#include "bench/pbufferbench.h"
#include "bench/steadyframes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

constexpr int kFrames = 1000;
constexpr int kWarmFrames = 60;
constexpr int kRays = 512;
constexpr int kRopes = 20;
constexpr int kBalloons = 20;
constexpr double kTargetMicroseconds = 1000.0;

void BM_PlayFieldEffects(benchmark::State& state)
{
    static Vellum::DisplayManagerPC_GLES2* display = StartBenchPbuffer(480, 320);
    if (display == nullptr)
    {
        state.SkipWithError("the EGL pbuffer did not start");
        return;
    }
    ActorManager* actors = BusyField::StartActors(0x100000, 0x1000);
    // Bare fruit records (no fruit list): the rays and balloons only read their position and rotation.
    std::vector<Fruit*> glowing;
    for (int i = 0; i < 8; ++i)
    {
        auto* fruit = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
        fruit->m_flags = Entity::FLAG_ASLEEP; // held still: its own update needs the fruit list
        fruit->m_position = Vector3(float(i) * 50.0f - 175.0f, 0.0f, 0.0f);
        fruit->m_rotation[0] = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
        glowing.push_back(fruit);
    }
    for (int i = 0; i < kRays; ++i)
    {
        auto* ray = static_cast<FruitRay*>(actors->CreateEntity(kEntityTypeFruitRay));
        ray->Start(glowing[size_t(i % 8)], AxisRotation(Vector3(0.0f, 0.0f, 1.0f), Vellum::u16(i * 977)));
    }
    for (int i = 0; i < kBalloons; ++i)
    {
        auto* carried = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
        carried->m_flags = Entity::FLAG_ASLEEP;
        auto* balloon = static_cast<Balloon*>(actors->CreateEntity(kEntityTypeBalloon));
        // A lift equal to the carrying gravity and no rise speed: it hovers, so it stays in play.
        balloon->Attach(Vector3(float(i) * 20.0f - 200.0f, -100.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 12.0f,
                        0.0f, carried);
    }
    std::vector<Rope*> ropes;
    for (int i = 0; i < kRopes; ++i)
    {
        const float x = float(i) * 20.0f - 200.0f;
        ropes.push_back(new Rope(Vector3(x, 150.0f, 0.0f), Vector3(x + 30.0f, 20.0f, 0.0f), 130.0f));
    }
    const float dt = 1.0f / 60.0f;
    Vellum::u64 drawCalls = 0;
    const auto frame = [&]
    {
        actors->Update(dt);
        for (Rope* rope : ropes)
        {
            rope->Update(0.034f);
        }
        const Vellum::u32 before = Vellum::DisplayManager::GetFrameDrawCalls();
        DrawFruitRays();
        drawCalls += Vellum::DisplayManager::GetFrameDrawCalls() - before;
    };
    for (int i = 0; i < kWarmFrames; ++i)
    {
        frame();
    }
    drawCalls = 0;
    TimedFrames timed;
    for (auto _ : state)
    {
        timed = TimeFrames(g_allocationCount, kFrames, frame);
    }
    const double microseconds = timed.microsecondsPerFrame;
    const u64 allocations = timed.allocations;
    const double callsPerFrame = double(drawCalls) / kFrames;
    const double allocationsPerFrame = double(allocations) / kFrames;
    state.counters["us_per_frame"] = microseconds;
    state.counters["ray_draw_calls"] = callsPerFrame;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    std::printf(
        "%d rays, %d ropes of 34 steps, %d balloons: %.1f us per frame (%.0f %% of 1 ms), %.2f ray draw "
        "calls, %.3f allocations per frame\n",
        kRays, kRopes, kBalloons, microseconds, 100.0 * microseconds / kTargetMicroseconds, callsPerFrame,
        allocationsPerFrame);
    for (Rope* rope : ropes)
    {
        delete rope;
    }
    actors->DestroyAllEntities();
    actors->Shutdown();
    Entity::DestroyHeap();
    if (allocations != 0)
    {
        state.SkipWithError("a steady frame allocated");
    }
    else if (callsPerFrame != 1.0)
    {
        state.SkipWithError("the rays took more than one draw call");
    }
}
} // namespace

BENCHMARK(BM_PlayFieldEffects)->Unit(benchmark::kMillisecond)->Iterations(1);
VELLUM_BENCHMARK_MAIN()
