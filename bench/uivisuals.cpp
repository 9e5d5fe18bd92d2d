// Visual components: 2,000 clipped visuals (50 panels of 39 items) under a root visual that moves every
// frame, so every world transform, colour and clipped hull is recomputed each frame; 500 of the items play a
// looping component animation of 8 tracks of 10 keyframes. Prints microseconds per frame and the allocations
// the frames made once steady, which must be none (the program fails otherwise). No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/cputimereporter.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/countingnew.h"
#include "bench/memfiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace
{
using namespace Vellum;

constexpr int kPanels = 50;
constexpr int kItemsPerPanel = 39; // 50 + 50 x 39 = 2,000 visuals
constexpr int kAnimated = 500;
constexpr int kTracks = 8;
constexpr int kKeyframes = 10;
constexpr int kWarmUpFrames = 120; // more than a loop of the animation
constexpr int kFrames = 1000;

// The frames measured: fewer in CI's short run ("--smoke").
int Frames()
{
    return BenchSmokeOr(kFrames, 100);
}

constexpr float kWidth = 480.0f;
constexpr float kHeight = 320.0f;

void SetUp()
{
    static bool s_ready = false;
    if (s_ready)
    {
        return;
    }
    s_ready = true;
    auto* fs = MountMemoryFiles("uivisualsbench");
    PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
    PutFile(fs, "ui/components/componentvisual.xml", "<componentDefinition baseDefinition='Component'/>");
    PutFile(fs, "ui/components/componentscreen.xml", "<componentDefinition baseDefinition='ComponentVisual'/>");
    UIProjectSettings settings;
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    settings.createsSimple2D = false; // no GL context here: no 2D system, no placeholder textures
    settings.loadsPlaceholderTextures = false;
    ui->Init(settings, "~base");
    ui->SetDefaultScreenDrawLayer(0);
    ui->SetScreenSize(kWidth, kHeight);
}

// Eight tracks of ten keyframes over 0.9 s, looping.
void Animate(Component* item, int index)
{
    UIAnimation* animation = item->AddAnimation("wobble", -1, AsciiString());
    const s32 linear = UIAnimationLerp::Linear;
    for (int k = 0; k < kKeyframes; ++k)
    {
        const u32 ms = u32(k * 100);
        const float t = float((k + index) % kKeyframes) / float(kKeyframes - 1);
        const float x = float(index % kItemsPerPanel) * 8.0f;
        animation->AddKeyframe<Vector3>("position", ms, Vector3(x + 4.0f * t, 3.0f * t, 0.0f), linear);
        animation->AddKeyframe<Vector3>("scale", ms, Vector3(1.0f + t, 1.0f + 0.5f * t, 1.0f), linear);
        animation->AddKeyframe<ComponentRotation>("rotation", ms, ComponentRotation(0.0f, 0.0f, 40.0f * t),
                                                  linear);
        animation->AddKeyframe<Colour>("colour", ms, Colour(255, u8(255 * t), 128, 255), linear);
        animation->AddKeyframe<float>("width", ms, 6.0f + 4.0f * t, linear);
        animation->AddKeyframe<float>("height", ms, 6.0f + 2.0f * t, linear);
        animation->AddKeyframe<Vector3>("origin", ms, Vector3(2.0f * t, 2.0f * t, 0.0f), linear);
        animation->AddKeyframe<int>("layerOffset", ms, k, linear);
    }
    static_assert(kTracks == 8, "the eight tracks above");
    item->PlayAnimation("wobble", 0, false);
}

struct Scene
{
    Component* screen;
    ComponentVisual* mover;
};

Scene BuildScene()
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    // The display is the workspace's size: the screen's scale is 1, its children clipped by the display.
    Component* screen = ui->CreateComponent("ComponentScreen");
    screen->SetId("screen");
    ui->GetRoot()->AddChild(screen);
    ComponentVisual* mover = ui->CreateComponent("ComponentVisual")->Cast<ComponentVisual>();
    mover->SetId("mover");
    mover->SetProperty<float>("width", kWidth);
    mover->SetProperty<float>("height", kHeight);
    screen->AddChild(mover);
    int animated = 0;
    for (int p = 0; p < kPanels; ++p)
    {
        Component* panel = ui->CreateComponent("ComponentVisual");
        panel->SetId(AsciiString(("p" + std::to_string(p)).c_str()));
        panel->SetProperty<Vector3>("position", Vector3(float(p % 5) * 96.0f, float(p / 5) * 32.0f, 0.0f));
        panel->SetProperty<float>("width", 96.0f);
        panel->SetProperty<float>("height", 32.0f);
        mover->AddChild(panel);
        for (int i = 0; i < kItemsPerPanel; ++i)
        {
            Component* item = ui->CreateComponent("ComponentVisual");
            item->SetId(AsciiString(("i" + std::to_string(i)).c_str()));
            item->SetProperty<Vector3>("position", Vector3(float(i % 12) * 8.0f, float(i / 12) * 8.0f, 0.0f));
            item->SetProperty<float>("width", 6.0f);
            item->SetProperty<float>("height", 6.0f);
            panel->AddChild(item);
            if (animated < kAnimated && (p * kItemsPerPanel + i) % 4 == 0)
            {
                Animate(item, animated++);
            }
        }
    }
    return {screen, mover};
}

// The root moves along a small circle: everything below it is recomputed.
void Frame(const Scene& scene, int frame)
{
    const float angle = float(frame) * 0.05f;
    scene.mover->SetPosition(Vector3(10.0f * std::cos(angle), 10.0f * std::sin(angle), 0.0f));
    UserInterfaceManager::GetInstance()->Update(0.016f);
}

void BM_MovingRootFrames(benchmark::State& state)
{
    SetUp();
    const Scene scene = BuildScene();
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame)
    {
        Frame(scene, frame);
    }
    u64 allocations = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        const u64 before = g_allocationCount.load();
        const std::clock_t start = std::clock();
        for (int i = 0; i < Frames(); ++i)
        {
            Frame(scene, frame++);
        }
        seconds += double(std::clock() - start) / CLOCKS_PER_SEC;
        allocations += g_allocationCount.load() - before;
    }
    const double frames = double(state.iterations()) * Frames();
    state.counters["us_per_frame"] = seconds * 1e6 / frames;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    std::printf("uivisuals: %.1f us per frame, %.3f allocations per frame (2,000 visuals, %d animated)\n",
                seconds * 1e6 / frames, double(allocations) / frames, kAnimated);
    if (allocations != 0)
    {
        std::fprintf(stderr, "FAIL: the frames allocated %llu times\n", (unsigned long long)allocations);
        std::exit(1);
    }
}
} // namespace

BENCHMARK(BM_MovingRootFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
VELLUM_BENCHMARK_MAIN()
