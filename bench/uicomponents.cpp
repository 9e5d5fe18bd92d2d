// Live UI components: a tree of 2,002 components built by UserInterfaceManager::CreateComponent from a
// template with ten built-in children (182 panels of 11 components under one screen), then updated for
// 1,000 frames. Prints microseconds per component created and per frame walked, and the allocations the
// walk made after its first frame, which must be none (the program fails otherwise). No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/cputimereporter.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/countingnew.h"
#include "bench/memfiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace
{
using namespace Vellum;

constexpr int kPanels = 182; // 182 x 11 = 2,002 components
constexpr int kFrames = 1000;

// The UI manager initialised with a ten-child panel template in memory.
void SetUp()
{
    static bool s_ready = false;
    if (s_ready)
    {
        return;
    }
    s_ready = true;
    auto* fs = MountMemoryFiles("uicomponentsbench");
    std::string panel = "<componentDefinition baseDefinition='Component'>"
                        "<propertyDefinition name='alpha' type='float' default='1'/>";
    for (int i = 0; i < 10; ++i)
    {
        panel += "<component type='Component' Id='c" + std::to_string(i) + "'/>";
    }
    panel += "</componentDefinition>";
    PutFile(fs, "ui/components/benchpanel.xml", panel);
    PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
    UIProjectSettings settings;
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    settings.createsSimple2D = false; // no GL context here: no 2D system, no placeholder textures
    settings.loadsPlaceholderTextures = false;
    ui->Init(settings, "~base");
    ui->SetDefaultScreenDrawLayer(0);
}

Component* BuildScreen()
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    Component* screen = ui->CreateComponent("Component");
    screen->SetId("screen");
    ui->GetRoot()->AddChild(screen);
    for (int i = 0; i < kPanels; ++i)
    {
        Component* panel = ui->CreateComponent("BenchPanel");
        panel->SetId(AsciiString(("p" + std::to_string(i)).c_str()));
        screen->AddChild(panel);
    }
    return screen;
}

void Remove(Component* screen)
{
    // The manager deletes screens through its own path; a bench may use the plain one after the report.
    FineToDeleteComponent = true;
    screen->Detach();
    delete screen;
    FineToDeleteComponent = false;
}

void BM_CreateComponents(benchmark::State& state)
{
    SetUp();
    Remove(UserInterfaceManager::GetInstance()->CreateComponent("BenchPanel")); // the template, built once
    double seconds = 0;
    for (auto _ : state)
    {
        const std::clock_t start = std::clock();
        Component* screen = BuildScreen();
        seconds += double(std::clock() - start) / CLOCKS_PER_SEC;
        state.PauseTiming();
        Remove(screen);
        state.ResumeTiming();
    }
    // Processor time, which the machine's other load does not inflate.
    state.counters["us_per_component"] = seconds * 1e6 / (double(state.iterations()) * kPanels * 11);
}

void BM_WalkFrames(benchmark::State& state)
{
    SetUp();
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    Component* screen = BuildScreen();
    ui->Update(0.016f); // first frame: loading finishes, draw lists take their size
    u64 allocations = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        const u64 before = g_allocationCount.load();
        const std::clock_t start = std::clock();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            ui->Update(0.016f);
        }
        seconds += double(std::clock() - start) / CLOCKS_PER_SEC;
        allocations += g_allocationCount.load() - before;
    }
    state.counters["us_per_frame"] = seconds * 1e6 / (double(state.iterations()) * kFrames);
    state.counters["allocs_in_walk"] = double(allocations);
    Remove(screen);
    if (allocations != 0)
    {
        std::fprintf(stderr, "FAIL: the frame walk allocated %llu times\n", (unsigned long long)allocations);
        std::exit(1);
    }
}
} // namespace

BENCHMARK(BM_CreateComponents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkFrames)->Unit(benchmark::kMillisecond);
VELLUM_BENCHMARK_MAIN()
