// The shop's frame: the game task brought up on a 480 x 320 EGL pbuffer with the build's data, the shop opened
// over the item list and scrolled for 600 frames by a scripted drag (a touch that pulls the list up and down
// through every row, lets go, and picks up again while the list settles). Per frame it times, on the main
// thread's CPU, the HUD's update and its draw passes (the shop, its rows and its buttons); the first frame,
// where the text of the rows is laid out for the first time, is printed apart. It counts the allocations of
// the steady frames, which must be none (the benchmark fails otherwise). No peer: the figures are printed
// against the 16.7 ms of a 60 Hz frame.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/display/displaymanager.h"
#include "game/controls/scrollingmenu.h"
#include "game/core/gamework.h"
#include "game/core/touchtable.h"
#include "game/entities/fruitlist.h"
#include "game/gametask/gametask.h"
#include "game/hud/hud.h"
#include "game/items/itemmanager.h"
#include "game/screens/shopscreen.h"

#include "bench/benchmedian.h"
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

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

Pulpstrike::ShopScreen* g_shop = nullptr;
double g_firstMs = 0.0;
double g_meanMs = 0.0;
double g_p99Ms = 0.0;
Vellum::u64 g_allocations = 0;
int g_rows = 0;

bool SetUp()
{
    if (!EnterBenchGameTask(kWidth, kHeight))
    {
        return false;
    }
    Pulpstrike::ItemManager::GetInstance().LoadItems();
    g_shop = new Pulpstrike::ShopScreen();
    g_shop->Init();
    gameWork.hud->AddControl(g_shop, false);
    g_rows = g_shop->GetMenu() != nullptr ? g_shop->GetMenu()->GetItemCount() : 0;
    return g_rows > 0;
}

// The scripted drag: 90 frames of a touch pulling the list up, then down, then 30 frames without a touch
// while it settles, over and over.
void SetTouch(int frame)
{
    const int phase = frame % 120;
    Vector3& touch = gameWork.touches[0];
    const float x = -95.0f;
    if (phase < 90)
    {
        const float t = float(phase) / 90.0f;
        const float y = t < 0.5f ? -100.0f + 400.0f * t : 100.0f - 400.0f * (t - 0.5f);
        touch = Vector3(x, y, phase == 0 ? Pulpstrike::kTouchPressed : Pulpstrike::kTouchHeld);
    }
    else
    {
        touch = Vector3(x, 0.0f, phase == 90 ? Pulpstrike::kTouchReleased : Pulpstrike::kTouchUp);
    }
}

double Frame(int frame)
{
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    SetTouch(frame);
    gameWork.scaledFrameTime = kFrameTime;
    const double start = ThreadCpuSeconds();
    gameWork.hud->Update(kFrameTime);
    display->BeginFrame();
    gameWork.hud->Draw(1u);
    gameWork.hud->Draw(64u);
    gameWork.hud->Draw(128u);
    glFlush();
    const double seconds = ThreadCpuSeconds() - start;
    display->EndFrame();
    return seconds * 1000.0;
}

void BM_ShopFrame(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the game's UI or the shop did not start");
        return;
    }
    for (auto _ : state)
    {
        g_firstMs = Frame(0);
        // The shop's fade and its buttons come in before the steady frames are counted.
        for (int frame = 1; frame < 60; ++frame)
        {
            Frame(frame);
        }
        std::vector<double> times;
        times.reserve(kFrames);
        const Vellum::u64 before = g_allocationCount.load();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            times.push_back(Frame(frame));
        }
        g_allocations = g_allocationCount.load() - before;
        double sum = 0.0;
        for (double t : times)
        {
            sum += t;
        }
        g_meanMs = sum / double(times.size());
        std::sort(times.begin(), times.end());
        g_p99Ms = times[std::min(times.size() - 1, size_t(double(times.size()) * 0.99))];
    }
    state.counters["first_ms"] = g_firstMs;
    state.counters["mean_ms"] = g_meanMs;
    state.counters["p99_ms"] = g_p99Ms;
    state.counters["allocations"] = double(g_allocations);
    if (g_allocations != 0)
    {
        state.SkipWithError("the steady frames allocated");
    }
}
} // namespace

BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf("shopframe: the shop with %d rows scrolled by a scripted drag on a %d x %d pbuffer, main-thread CPU "
                "per frame of the HUD's update and draw over %d frames\n",
                g_rows, kWidth, kHeight, kFrames);
    std::printf("  first frame %.3f ms; steady mean %.3f ms, 99th percentile %.3f ms: %.1f%% of the %.1f ms frame\n",
                g_firstMs, g_meanMs, g_p99Ms, 100.0 * g_meanMs / kFrameBudgetMs, kFrameBudgetMs);
    std::printf("  allocations in the steady frames: %llu\n", static_cast<unsigned long long>(g_allocations));
    if (g_shop != nullptr)
    {
        gameWork.hud->RemoveControl(g_shop);
        delete g_shop;
    }
    Pulpstrike::ItemManager::GetInstance().DeleteAllItems();
    EndBenchGameTask();
    return status == 0 && g_allocations == 0 ? 0 : 1;
}
