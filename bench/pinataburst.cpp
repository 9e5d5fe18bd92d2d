// The pinata's burst and end phase in a busy field: the game task brought up on a 480 x 320 EGL pbuffer with
// the build's data, a classic game playing, a super pomegranate hanging on its pinata with its glow, 70 fruit
// and 30 bombs in the field and the twelve pop-ups of the pool kept running. Each cycle is driven to its 30th
// hit untimed; then every frame from the cycle's end until its shock wave is over is timed: the burst (twelve
// pieces and eight seeds, 20 jiblets), the gather, the rings, the push and slicing of what they pass, the
// fruit rays. A frame is the game task's update and its render passes' submission, on the main thread's CPU.
// The field is laid out again before each cycle. No peer: the figures are printed against the 16.7 ms frame
// and the 2 ms share of a busy frame, with the allocations of the timed frames, which must be none (jiblets
// and rays come from the actor manager's pool): the benchmark fails otherwise.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/display/displaymanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/controls/misscontrol.h"
#include "game/controls/superfruitglow.h"
#include "game/controls/superfruitpinata.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/rope.h"
#include "game/gametask/gametask.h"
#include "game/hud/hud.h"
#include "game/screens/mainscreen.h"
#include "game/utils/particlemanager.h"

#include "bench/benchpopups.h"
#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/gametaskbench.h"
#include "bench/pbufferbench.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
using Pulpstrike::gameWork;
using Pulpstrike::MissControl;
using Pulpstrike::SuperFruitControl;
using Pulpstrike::SuperFruitPinata;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kFruit = 70;
constexpr int kBombs = 30;
constexpr int kCycles = 6;

// The bursts measured: fewer in CI's short run ("--smoke").
int Cycles()
{
    return BenchSmokeOr(kCycles, 2);
}

constexpr int kMaxPhaseFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kBusyShareMs = 2.0;

SuperFruitPinata* g_pinata = nullptr;
Pulpstrike::Fruit* g_pomegranate = nullptr;
double g_meanMs = 0.0;
double g_p99Ms = 0.0;
size_t g_frames = 0;
int g_mostJiblets = 0;
Vellum::u64 g_allocations = 0;

// A game-task frame; its main-thread CPU ms.
double Frame(int frame)
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    KeepPopupsRunning(frame);
    const double start = ThreadCpuSeconds();
    Pulpstrike::GameTaskUpdate(kFrameTime, true);
    display->BeginFrame();
    Pulpstrike::GameTaskRender(kFrameTime, true);
    glFlush();
    const double seconds = ThreadCpuSeconds() - start;
    display->EndFrame();
    return seconds * 1000.0;
}

// The field again: every fruit, bomb and jiblet of play but the pomegranate leaves, then 70 still fruit of the
// list's first types and 30 still bombs around the pinata.
bool LayOutField()
{
    Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
    Pulpstrike::ActorManager::Iterator it;
    for (Pulpstrike::Entity* entity = actors->GetFirst(Pulpstrike::kEntityTypeFruit, it); entity != nullptr;
         entity = actors->GetNext(Pulpstrike::kEntityTypeFruit, it))
    {
        auto* fruit = static_cast<Pulpstrike::Fruit*>(entity);
        if (fruit != g_pomegranate && !fruit->m_isMenuFruit && (fruit->m_flags & Pulpstrike::Entity::FLAG_DEAD) == 0)
        {
            fruit->Kill(false);
        }
    }
    for (int type : {Pulpstrike::kEntityTypeBomb, Pulpstrike::kEntityTypeJiblet})
    {
        for (Pulpstrike::Entity* entity = actors->GetFirst(type, it); entity != nullptr; entity = actors->GetNext(type, it))
        {
            if (type != Pulpstrike::kEntityTypeBomb || static_cast<Pulpstrike::Bomb*>(entity)->m_owner == nullptr)
            {
                entity->m_flags |= Pulpstrike::Entity::FLAG_DEAD;
            }
        }
    }
    actors->Update(0.0f);
    for (int i = 0; i < kFruit; ++i)
    {
        auto* fruit = static_cast<Pulpstrike::Fruit*>(actors->CreateEntity(Pulpstrike::kEntityTypeFruit));
        if (fruit == nullptr)
        {
            return false;
        }
        fruit->Init(0, Pulpstrike::EntityWord(i % 8), 0);
        fruit->m_position = Vector3(float(i % 10) * 44.0f - 200.0f, float(i / 10) * 36.0f - 130.0f, 0.0f);
        fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->Launch(0.0f);
    }
    for (int i = 0; i < kBombs; ++i)
    {
        auto* bomb = static_cast<Pulpstrike::Bomb*>(actors->CreateEntity(Pulpstrike::kEntityTypeBomb));
        if (bomb == nullptr)
        {
            return false;
        }
        bomb->Init(0, 0, 0);
        bomb->m_position = Vector3(float(i % 10) * 44.0f - 190.0f, float(i / 10) * 40.0f + 60.0f, 0.0f);
        bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->SetLaunchDelay(0.0f);
    }
    return true;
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
        std::fprintf(stderr, "pinataburst: the EGL pbuffer or the game's UI did not come up\n");
        return false;
    }
    // What start-up loads for play besides the fruit list: the bombs, the particles and the super fruit's resources.
    Pulpstrike::LoadBombModels();
    Pulpstrike::LoadRopeTexture();
    Pulpstrike::ParticleManager::GetInstance().Load("particles", "particles/particles_fast.xml");
    SuperFruitControl::LoadStatics();
    SuperFruitPinata::LoadStatics();
    // A game start hides the menu; its fruit would otherwise stand in the rings' way.
    gameWork.mainScreen->Hide();
    if (StartBenchClassicGame(kFrameTime) == nullptr)
    {
        std::fprintf(stderr, "pinataburst: the classic game did not start\n");
        return false;
    }
    const int type = Pulpstrike::FruitTypeFromName(Vellum::HashStringNoCase("super_pomegranate"), false);
    auto* fruit = static_cast<Pulpstrike::Fruit*>(
        Pulpstrike::ActorManager::GetInstance()->CreateEntity(Pulpstrike::kEntityTypeFruit));
    if (type < 0 || fruit == nullptr)
    {
        std::fprintf(stderr, "pinataburst: no super pomegranate in the fruit list\n");
        return false;
    }
    fruit->Init(0, Pulpstrike::EntityWord(type), 0);
    fruit->m_position = Vector3(0.0f, 40.0f, 0.0f);
    fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
    fruit->Launch(0.0f);
    SuperFruitControl::OnFruitLaunched(fruit); // what its launch event runs: the glow
    g_pomegranate = fruit;
    g_pinata = dynamic_cast<SuperFruitPinata*>(SuperFruitControl::Find(fruit));
    if (g_pinata == nullptr)
    {
        std::fprintf(stderr, "pinataburst: the pomegranate got no pinata\n");
        return false;
    }
    for (int i = 0; i < 30; ++i)
    {
        Frame(i); // the launch (and its glow) and the pop-ups under way
    }
    int glows = 0;
    for (Pulpstrike::HUDControl* control : gameWork.hud->GetControls())
    {
        glows += dynamic_cast<Pulpstrike::SuperFruitGlow*>(control) != nullptr ? 1 : 0;
    }
    s_ready = glows == 1 && MissControl::GetPoolCount() == 12;
    if (!s_ready)
    {
        std::fprintf(stderr, "pinataburst: %d glows, %d pop-ups\n", glows, MissControl::GetPoolCount());
    }
    return s_ready;
}

// Slices until the cycle ends (the heat falling between them), untimed; false when it does not.
bool HitToTheCycleEnd(int& frame)
{
    if (SuperFruitControl::Find(g_pomegranate) != g_pinata)
    {
        return false; // the show has ended
    }
    for (int slice = 0; slice < 40 && g_pinata->GetEndTime() >= 100000.0f; ++slice)
    {
        SuperFruitControl::OnFruitSliced(g_pomegranate, 0, nullptr);
        for (int i = 0; i < 6; ++i)
        {
            Frame(frame++);
        }
    }
    return g_pinata->GetEndTime() < 100000.0f;
}

int Jiblets()
{
    return int(Pulpstrike::ActorManager::GetInstance()->GetCount(Pulpstrike::kEntityTypeJiblet));
}

void BM_PinataBurst(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the game's UI, the classic game or the pinata did not start");
        return;
    }
    std::vector<double> times;
    times.reserve(Cycles() * kMaxPhaseFrames);
    int frame = 0;
    for (auto _ : state)
    {
        for (int cycle = 0; cycle < Cycles(); ++cycle)
        {
            if (!LayOutField() || !HitToTheCycleEnd(frame))
            {
                std::fprintf(stderr, "pinataburst: cycle %d did not end (%s)\n", cycle,
                             SuperFruitControl::Find(g_pomegranate) == g_pinata ? "the pinata runs" : "the pinata is gone");
                state.SkipWithError("the field or the pinata's cycle did not come");
                return;
            }
            // From the cycle's end to its shock wave's end.
            const Vellum::u64 before = g_allocationCount.load();
            bool waveSeen = false;
            for (int i = 0; i < kMaxPhaseFrames && SuperFruitControl::Find(g_pomegranate) == g_pinata; ++i)
            {
                times.push_back(Frame(frame++));
                g_mostJiblets = std::max(g_mostJiblets, Jiblets());
                waveSeen = waveSeen || g_pinata->GetBurstClock() >= 0.0f;
                if (waveSeen && g_pinata->GetBurstClock() < 0.0f)
                {
                    break;
                }
            }
            g_allocations += g_allocationCount.load() - before;
            if (!waveSeen)
            {
                state.SkipWithError("no burst came");
                return;
            }
        }
    }
    double sum = 0.0;
    for (double t : times)
    {
        sum += t;
    }
    g_frames = times.size();
    g_meanMs = sum / double(times.size());
    std::sort(times.begin(), times.end());
    g_p99Ms = times[std::min(times.size() - 1, size_t(double(times.size()) * 0.99))];
    state.counters["mean_ms"] = g_meanMs;
    state.counters["p99_ms"] = g_p99Ms;
    state.counters["allocations"] = double(g_allocations);
    if (g_allocations != 0)
    {
        state.SkipWithError("the burst frames allocated");
    }
}
} // namespace

BENCHMARK(BM_PinataBurst)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf(
        "pinataburst: %d pinata bursts and their end phases among %d fruit, %d bombs and 12 running pop-ups "
        "on a %d x %d pbuffer (%zu frames, up to %d jiblets), main-thread CPU per game-task frame\n",
        Cycles(), kFruit, kBombs, kWidth, kHeight, g_frames, g_mostJiblets);
    std::printf("  mean %.3f ms, 99th percentile %.3f ms: %.1f%% of the %.1f ms frame, %.0f%% of the %.1f ms busy-frame "
                "share\n",
                g_meanMs, g_p99Ms, 100.0 * g_meanMs / kFrameBudgetMs, kFrameBudgetMs, 100.0 * g_meanMs / kBusyShareMs,
                kBusyShareMs);
    std::printf("  allocations in the timed frames: %llu\n", static_cast<unsigned long long>(g_allocations));
    // The particles go before the entities: the seeds' trails point back into their jiblets.
    Pulpstrike::ParticleManager::GetInstance().Unload();
    EndBenchGameTask();
    SuperFruitPinata::UnloadStatics();
    SuperFruitControl::UnloadStatics();
    return status == 0 && g_allocations == 0 && g_frames > 0 ? 0 : 1;
}
