// A scripted fling over the gallery screen as the build compiles it (ui/screens/gallery.uiscreen beside the
// program, with the UI's textures, models and fonts there): its swipe container raised to 50 pages with page
// dimming on, dragged left or right with the mouse every 90 frames and left to drift and snap in between, for
// 1,000 frames on a 480 x 320 EGL pbuffer, while the rest of the gallery (the credits roll, the timer, the
// model) runs as in the program. Each frame is the UI's update and the draw of every layer it uses. Prints the
// mean and 99th-percentile wall milliseconds of update plus draw (glFinish included), the draw calls and the
// 2D renderer's triangles per frame, and the allocations per frame once warmed up. No peer. The data comes
// from the program's own folder.
//
// The program counts every call of the global operator new (bench/countingnew.h). Once warmed up, nothing
// allocates: the pages' clipping buffers and the draw queue keep their capacity, the finished notices of the
// highlight animations reuse their blocks, and the gallery's timer, whose text changes once a second, bakes
// its line again in place. Its frames are still counted apart, as the place where a change in the font
// layer would show first.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/input/inputevent.h"
#include "engine/input/keycodes.h"
#include "engine/font/fontinterface.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/userinterface/components/componentswipie.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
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

// The frames measured: fewer in CI's short run ("--smoke").
int Frames()
{
    return BenchSmokeOr(kFrames, 100);
}

constexpr int kFlingPeriod = 90; // frames from one fling to the next
// Three flings one way, three back: the script repeats after this many frames.
constexpr int kScriptCycle = 6 * kFlingPeriod;
// Whole cycles before measuring: every page the script reaches has been shown by then (the run's first fling
// leaves the container on its first page, so the first cycle stops a page short), so the pages' clipping
// buffers and the draw queue have grown to what the script needs; and the gallery's clock has counted down
// more than a minute, so the font has measured the kerning of every pair of characters its text shows.
constexpr int kWarmUpFrames = 7 * kScriptCycle;

// The warm-up: a fling in CI's short run ("--smoke"), which checks no figure that needs the pools warm.
int WarmUpFrames()
{
    return BenchSmokeOr(kWarmUpFrames, kFlingPeriod);
}
constexpr int kDragFrames = 8;
constexpr float kDragStep = 25.0f; // pixels a drag frame
constexpr int kWidth = 480;        // the example project's desktop layout
constexpr int kHeight = 320;
// The middle of the gallery's swipe container region (data/ui/screens/gallery.xml).
const Vector2T<float> kFlingStart(358.0f, 148.0f);

ComponentSwipie* g_swipie = nullptr;
ComponentText* g_clock = nullptr; // the gallery's timer
std::vector<int> g_layers;

bool SetUp()
{
    static bool s_started = false;
    static bool s_ready = false;
    if (s_started)
    {
        return s_ready;
    }
    s_started = true;
    DisplayManagerPC_GLES2* display = StartBenchPbuffer(kWidth, kHeight);
    if (display == nullptr)
    {
        return false;
    }
    Simple2DSystem::GetInstance()->Init(1, nullptr);
    if (!FontInterface::GetInstance().Init(1.0f, 1.0f, s32(kTextureAtlasRGBA8), false))
    {
        std::fprintf(stderr, "uiswipiefling: the font manager did not start; the gallery's texts are left out\n");
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    if (ui->InitFromFile("xml/uidemo_skuLayout.xml", "~base") != 0 ||
        ui->DisplayScreenAndEnable("gallery") == nullptr)
    {
        std::fprintf(stderr, "uiswipiefling: the gallery screen did not load: build the project, then run "
                             "build/bench_uiswipiefling\n");
        return false;
    }
    ui->GetRoot()->SetInputEnabled(true); // the mouse reaches the screen, as in the program
    Component* pages = ui->FindComponentAnywhere("pages");
    g_swipie = pages != nullptr ? pages->Cast<ComponentSwipie>() : nullptr;
    if (g_swipie == nullptr)
    {
        std::fprintf(stderr, "uiswipiefling: the gallery has no swipe container 'pages'\n");
        return false;
    }
    Component* clock = ui->FindComponentAnywhere("countdown");
    g_clock = clock != nullptr ? clock->Cast<ComponentText>() : nullptr;
    g_swipie->SetProperty("pageDimmingEnabled", true);
    g_swipie->SetNumPages(kPages);
    ui->Update(0.0f);
    g_layers = ui->GetLayersInUse();
    std::sort(g_layers.begin(), g_layers.end());
    s_ready = g_swipie->GetPageCount() == kPages && g_clock != nullptr;
    return s_ready;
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
    u64 drawCalls = 0;   // every renderer's (the 2D renderer's, the texts', the model's)
    u64 triangles2D = 0; // the 2D renderer's
};

// One frame: the script's input, the update, the draw. The flings go right for three periods, then left
// for three, so the content travels back and forth over several pages. The press lands on the container;
// the drag is relative to it.
FrameCounts Frame(int frame)
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    const int phase = frame % kFlingPeriod;
    const float direction = frame % kScriptCycle < kScriptCycle / 2 ? -1.0f : 1.0f;
    if (phase == 0)
    {
        Button(true);
        ui->RoutePointerPress(kFlingStart);
    }
    else if (phase <= kDragFrames)
    {
        ui->RoutePointerMove(Vector2T<float>(kFlingStart.x + direction * kDragStep * float(phase), kFlingStart.y));
    }
    else if (phase == kDragFrames + 1)
    {
        Button(false);
        ui->RoutePointerRelease(
            Vector2T<float>(kFlingStart.x + direction * kDragStep * float(kDragFrames), kFlingStart.y));
    }
    ui->Update(1.0f / 60.0f);
    // As the program draws the UI: flat, in layer order, blended by alpha.
    DisplayManager* display = DisplayManager::GetInstance();
    display->SetDepthTest(false);
    display->SetCullMode(CULL_NONE);
    display->SetSrcDestBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);
    FrameCounts counts;
    const u32 drawCallsBefore = DisplayManager::GetFrameDrawCalls();
    for (int layer : g_layers)
    {
        ui->DrawLayer(layer, &kFullDepthRange, true, false);
        counts.triangles2D += Simple2DSystem::GetInstance()->GetLastFlushStats().triangles;
    }
    counts.drawCalls = DisplayManager::GetFrameDrawCalls() - drawCallsBefore;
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
    u64 clockChanges = 0;           // frames where the timer's text changed
    u64 clockChangeAllocations = 0; // the allocations of those frames
    int farthestPage = 0;
};
Figures g_figures;

void BM_SwipieFling(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer, the gallery or its swipe container did not start");
        return;
    }
    std::vector<double> times(Frames());
    int frame = 0;
    for (; frame < WarmUpFrames(); ++frame)
    {
        Frame(frame);
    }
    for (auto _ : state)
    {
        u64 drawCalls = 0;
        u64 triangles = 0;
        // The timer bakes its text again once a second: those frames are counted apart (the clock's text is
        // short enough to be copied without allocating).
        AsciiString clockText = g_clock->GetText();
        const u64 before = g_allocationCount.load();
        for (int i = 0; i < Frames(); ++i)
        {
            const u64 frameStart = g_allocationCount.load();
            const auto start = std::chrono::steady_clock::now();
            const FrameCounts counts = Frame(frame++);
            times[size_t(i)] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            drawCalls += counts.drawCalls;
            triangles += counts.triangles2D;
            g_figures.farthestPage = std::max(g_figures.farthestPage, g_swipie->GetCurrentPage());
            const u64 frameAllocations = g_allocationCount.load() - frameStart;
            AsciiString text = g_clock->GetText();
            if (text != clockText)
            {
                ++g_figures.clockChanges;
                g_figures.clockChangeAllocations += frameAllocations;
                clockText = text;
            }
        }
        const u64 allocations = g_allocationCount.load() - before;
        double sum = 0.0;
        for (double t : times)
        {
            sum += t;
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        g_figures.meanMs = sum / Frames();
        g_figures.p99Ms = sorted[size_t(Frames() * 99 / 100)];
        g_figures.drawCallsPerFrame = double(drawCalls) / Frames();
        g_figures.trianglesPerFrame = double(triangles) / Frames();
        g_figures.allocationsPerFrame = double(allocations) / Frames();
    }
    state.counters["mean_ms"] = g_figures.meanMs;
    state.counters["p99_ms"] = g_figures.p99Ms;
    state.counters["allocs_per_frame"] = g_figures.allocationsPerFrame;
}
} // namespace

BENCHMARK(BM_SwipieFling)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf("uiswipiefling: %d frames of flings over the gallery's swipe container, %d pages with page "
                "dimming\n",
                Frames(), kPages);
    std::printf("  update + draw: mean %.3f ms, 99th percentile %.3f ms per frame\n", g_figures.meanMs,
                g_figures.p99Ms);
    std::printf("  %.1f draw calls and %.1f triangles of the 2D renderer per frame\n", g_figures.drawCallsPerFrame,
                g_figures.trianglesPerFrame);
    const u64 clockFrames = g_figures.clockChanges;
    const double otherAllocations =
        g_figures.allocationsPerFrame * Frames() - double(g_figures.clockChangeAllocations);
    std::printf(
        "  %.2f allocations per frame: %llu in the %llu frames where the timer's text changed, %.2f per "
        "frame in the other %llu\n",
        g_figures.allocationsPerFrame, static_cast<unsigned long long>(g_figures.clockChangeAllocations),
        static_cast<unsigned long long>(clockFrames), otherAllocations / double(Frames() - int(clockFrames)),
        static_cast<unsigned long long>(Frames() - int(clockFrames)));
    std::printf("  the flings reached page %d\n", g_figures.farthestPage);
    UserInterfaceManager::GetInstance()->Destroy();
    FontInterface::GetInstance().Shutdown();
    return status;
}
