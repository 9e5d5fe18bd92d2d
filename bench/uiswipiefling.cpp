// A scripted fling over a swipe container: a 480 x 320 screen holding one container of 50 pages (each page
// a quad a little smaller than itself), page dimming on, dragged left or right with the mouse every 90 frames
// and left to drift and snap in between, for 1,000 frames on an EGL pbuffer. Each frame is the UI's update
// (the container's movement, current page, culling and dimming, the whole tree's transforms) and the draw of
// its layer. Prints the mean and 99th-percentile wall milliseconds of update plus draw (glFinish included),
// the 2D renderer's draw calls and the triangles drawn per frame, and the allocations per frame once warmed
// up. No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h). The frames where the
// current page changes allocate the finished notices of the two highlight animations (the UI manager's event
// queue); the rest allocate nothing.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/input/inputevent.h"
#include "engine/input/keycodes.h"
#include "engine/mesh/meshfactory.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentquad.h"
#include "engine/userinterface/componentswipie.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/benchscreen.h"
#include "bench/countingnew.h"
#include "bench/memfiles.h"
#include "bench/pbufferbench.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;

constexpr int kPages = 50;
constexpr int kFrames = 1000;
constexpr int kWarmUpFrames = 120;
constexpr int kFlingPeriod = 90; // frames from one fling to the next
constexpr int kDragFrames = 8;
constexpr float kWidth = 480.0f;
constexpr float kHeight = 320.0f;
constexpr int kLayer = 1;

using BenchScreen = BenchScreenOf<480, 320>;

ComponentInstantiationDefinition* Definition(const char* type, const char* id)
{
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::Create();
    definition->SetType(type);
    definition->SetId(id);
    return definition;
}

template <typename T>
ComponentInstantiationDefinition* With(ComponentInstantiationDefinition* d, const char* name, T value)
{
    d->GetPropertyValues().Get<T>(name).SetSkuValue(value, "~default");
    return d;
}

ComponentSwipie* g_swipie = nullptr;

bool SetUp()
{
    static bool s_started = false;
    static bool s_ready = false;
    if (s_started)
    {
        return s_ready;
    }
    s_started = true;
    DisplayManagerPC_GLES2* display = StartBenchPbuffer(int(kWidth), int(kHeight));
    if (display == nullptr)
    {
        return false;
    }
    display->SetDepthTest(false);
    display->SetCullMode(CULL_NONE);
    Simple2DSystem::GetInstance()->Init(1, nullptr);

    auto* fs = MountMemoryFiles("uiswipieflingbench");
    PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
    for (const char* type : {"componentvisual", "componentquad", "benchscreen", "componentswipiepage",
                             "componentscrollablespace", "componentswipie"})
    {
        PutFile(fs, std::string("ui/components/") + type + ".xml",
                "<componentDefinition baseDefinition='Component'/>");
    }
    UIProjectSettings settings;
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    ui->Init(settings, "~base");
    RegisterComponentBuilder<BenchScreen>();
    ui->SetDefaultScreenDrawLayer(kLayer);
    ui->SetScreenSize(kWidth, kHeight);
    ui->SetPlaceholderTexture(2, MeshFactory::GetPlaceholderTexture());

    Component* screen = ui->CreateComponent("BenchScreen");
    screen->SetId("screen");
    screen->SetInputEnabled(true);
    ui->GetRoot()->SetInputEnabled(true); // the mouse reaches the scene
    ui->GetRoot()->AddChild(screen);
    screen->FinishLoading();

    // Pages of 200 x 280 with a 180 x 260 quad: two and a bit show at a time.
    ComponentInstantiationDefinition* pageTemplate = Definition("ComponentSwipiePage", "SwipiePageTemplate");
    With(pageTemplate, "width", 200.0f);
    With(pageTemplate, "height", 280.0f);
    ComponentInstantiationDefinition* quad = Definition("ComponentQuad", "card");
    With(quad, "position", Vector3(10.0f, 10.0f, 0.0f));
    With(quad, "width", 180.0f);
    With(quad, "height", 260.0f);
    pageTemplate->AddChild(quad);
    ComponentInstantiationDefinition* swipie = Definition("ComponentSwipie", "pages");
    swipie->AddChild(pageTemplate);
    With(swipie, "width", kWidth);
    With(swipie, "height", kHeight);
    With(swipie, "numPages", kPages);
    With(swipie, "pageDimmingEnabled", true);
    With(swipie, "inputEnabled", true);
    Component* made = ui->InstantiateComponent(screen, swipie);
    if (made == nullptr || (g_swipie = made->Cast<ComponentSwipie>()) == nullptr)
    {
        return false;
    }
    made->FinishLoading();
    s_ready = true;
    return true;
}

void Button(bool down)
{
    InputEvent press;
    press.eventType = InputEvent::BUTTON | (down ? InputEvent::PRESSED : InputEvent::RELEASED);
    press.button = {0, KC_MOUSEBUTTON1, 1.0f};
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    ui->BeginHandleInput();
    ui->HandleInput(&press);
    ui->EndHandleInput();
}

struct FrameCounts
{
    u64 drawCalls = 0;
    u64 triangles = 0;
};

// One frame: the script's input, the update, the draw. The flings go right for three periods, then left
// for three, so the content travels back and forth over many pages. The press lands where the pointer is
// (the top-left corner, on the container); the drag is relative to it.
FrameCounts Frame(int frame)
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    const int phase = frame % kFlingPeriod;
    const float direction = (frame / kFlingPeriod) % 6 < 3 ? -1.0f : 1.0f;
    const Vector2T<float> start(kWidth * 0.5f, kHeight * 0.5f);
    if (phase == 0)
    {
        Button(true);
        ui->RoutePointerPress(start);
    }
    else if (phase <= kDragFrames)
    {
        ui->RoutePointerMove(Vector2T<float>(start.x + direction * 25.0f * float(phase), start.y));
    }
    else if (phase == kDragFrames + 1)
    {
        Button(false);
        ui->RoutePointerRelease(Vector2T<float>(start.x + direction * 25.0f * float(kDragFrames), start.y));
    }
    ui->Update(1.0f / 60.0f);
    ui->DrawLayer(kLayer, &kFullDepthRange, true, false);
    FrameCounts counts;
    counts.drawCalls = Simple2DSystem::GetInstance()->GetLastFlushStats().drawCalls;
    for (Component* component : ui->GetDrawList(kLayer))
    {
        if (ComponentQuad* card = component->Cast<ComponentQuad>(); card != nullptr && card->IsEnabled())
        {
            const size_t vertices = card->GetDrawList().size();
            counts.triangles += vertices >= 3 ? vertices - 2 : 0;
        }
    }
    glFinish();
    return counts;
}

struct Figures
{
    double meanMs = 0.0;
    double p99Ms = 0.0;
    double drawCallsPerFrame = 0.0;
    double trianglesPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
    int farthestPage = 0;
};
Figures g_figures;

void BM_SwipieFling(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer or the container did not start");
        return;
    }
    std::vector<double> times(kFrames);
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame)
    {
        Frame(frame);
    }
    for (auto _ : state)
    {
        u64 drawCalls = 0;
        u64 triangles = 0;
        const u64 before = g_allocationCount.load();
        for (int i = 0; i < kFrames; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            const FrameCounts counts = Frame(frame++);
            times[size_t(i)] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            drawCalls += counts.drawCalls;
            g_figures.farthestPage = std::max(g_figures.farthestPage, g_swipie->GetCurrentPage());
            triangles += counts.triangles;
        }
        const u64 allocations = g_allocationCount.load() - before;
        double sum = 0.0;
        for (double t : times)
        {
            sum += t;
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        g_figures.meanMs = sum / kFrames;
        g_figures.p99Ms = sorted[size_t(kFrames * 99 / 100)];
        g_figures.drawCallsPerFrame = double(drawCalls) / kFrames;
        g_figures.trianglesPerFrame = double(triangles) / kFrames;
        g_figures.allocationsPerFrame = double(allocations) / kFrames;
    }
    state.counters["mean_ms"] = g_figures.meanMs;
    state.counters["p99_ms"] = g_figures.p99Ms;
    state.counters["allocs_per_frame"] = g_figures.allocationsPerFrame;
}
} // namespace

BENCHMARK(BM_SwipieFling)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("uiswipiefling: %d frames of flings over a %d-page swipe container with page dimming\n",
                kFrames, kPages);
    std::printf("  update + draw: mean %.3f ms, 99th percentile %.3f ms per frame\n", g_figures.meanMs,
                g_figures.p99Ms);
    std::printf("  %.1f draw calls and %.1f triangles per frame; %.2f allocations per frame\n",
                g_figures.drawCallsPerFrame, g_figures.trianglesPerFrame, g_figures.allocationsPerFrame);
    std::printf("  the flings reached page %d\n", g_figures.farthestPage);
    UserInterfaceManager::GetInstance()->SetPlaceholderTexture(2, SmartPtr<Texture2D>());
    return 0;
}
