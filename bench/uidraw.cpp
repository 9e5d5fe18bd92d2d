// Drawing the UI by layer: 2,000 quad components (20 clipping parents of 100 quads, the quads spread over 5
// layers) routed a pointer move, updated and drawn layer by layer every frame on an EGL pbuffer, beside the
// same 2,000 quads recorded straight into Simple2DSystem (one block a layer), so the UI's own cost shows.
// Prints the main thread's CPU milliseconds per frame (llvmpipe rasterises on its own threads, which are not
// counted) and the allocations per steady frame. No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/mesh/meshfactory.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/components/componentquad.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/benchscreen.h"
#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/memfiles.h"
#include "bench/pbufferbench.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;

// SetUp lays the parents out by p % 5 and p / 5 and the quads by i % 10 and i / 10, and main
// prints the total as a literal 2,000, so a change to either count has to be carried there too.
constexpr int kParents = 20;
constexpr int kQuadsPerParent = 100;
// Layers are numbered from 1, so layer n is held at index n - 1 in DirectQuads.
constexpr int kLayers = 5;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 200;

// The frames measured: fewer in CI's short run ("--smoke").
int Frames()
{
    return BenchSmokeOr(kFrames, 20);
}

// The same 480 x 320 is written out again in BenchScreen and in SetUp's SKU definition, and the
// parent grid and the pointer's circle are laid out for it; these have to change together.
constexpr float kWidth = 480.0f;
constexpr float kHeight = 320.0f;

using BenchScreen = BenchScreenOf<480, 320>;

// Only the difference between two readings on the same thread means anything here. 2 s and
// 500,000,000 ns come back as 2.5.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The display, the 2D renderer and the UI with 2,000 quads, once.
bool SetUp()
{
    static bool s_started = false;
    static bool s_ready = false;
    if (s_started)
    {
        return s_ready;
    }
    // Set before the work rather than after it, so a display that failed to start is not tried
    // again: the second benchmark gets s_ready, still false, and skips as well.
    s_started = true;
    DisplayManagerPC_GLES2* display = StartBenchPbuffer(int(kWidth), int(kHeight));
    if (display == nullptr)
    {
        return false;
    }
    display->SetDepthTest(false);
    display->SetCullMode(CULL_NONE);
    // The pbuffer comes first because the 2D system and the placeholder texture need a GL context.
    Simple2DSystem::GetInstance()->Init(1, nullptr);

    auto* fs = MountMemoryFiles("uidrawbench");
    // The definitions form a chain through baseDefinition: ComponentQuad builds on
    // ComponentVisual, which builds on Component. Each type created below needs its own entry
    // here.
    PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
    PutFile(fs, "ui/components/componentvisual.xml", "<componentDefinition baseDefinition='Component'/>");
    PutFile(fs, "ui/components/componentquad.xml", "<componentDefinition baseDefinition='ComponentVisual'/>");
    PutFile(fs, "ui/components/benchscreen.xml", "<componentDefinition baseDefinition='ComponentVisual'/>");
    UIProjectSettings settings;
    settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
    settings.primarySku = "~base";
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    ui->Init(settings, "~base");
    RegisterComponentBuilder<BenchScreen>();
    ui->SetDefaultScreenDrawLayer(0);
    ui->SetScreenSize(kWidth, kHeight);
    ui->SetPlaceholderTexture(2, MeshFactory::GetPlaceholderTexture());

    Component* screen = ui->CreateComponent("BenchScreen");
    screen->SetId("screen");
    ui->GetRoot()->AddChild(screen);
    // 5 x 4 parents of 96 x 80 pixels, each a 10 x 10 grid of 12-pixel quads that overflow it a little.
    for (int p = 0; p < kParents; ++p)
    {
        Component* parent = ui->CreateComponent("ComponentVisual");
        parent->SetId(AsciiString(("p" + std::to_string(p)).c_str()));
        // Row and column come from p: parent 7 is column 2, row 1, at (192, 80). Five columns of
        // 96 and four rows of 80 fill the 480 x 320 screen exactly.
        parent->SetProperty<Vector3>("position", Vector3(float(p % 5) * 96.0f, float(p / 5) * 80.0f, 0.0f));
        parent->SetProperty<float>("width", 96.0f);
        parent->SetProperty<float>("height", 80.0f);
        screen->AddChild(parent);
        for (int i = 0; i < kQuadsPerParent; ++i)
        {
            Component* quad = ui->CreateComponent("ComponentQuad");
            quad->SetId(AsciiString(("q" + std::to_string(i)).c_str()));
            // The layer shifts by one from parent to parent, so siblings next to each other in a
            // row are on different layers. Parent 3's quad 4 goes to 1 + 7 % 5 = 3. Each parent
            // puts 20 quads on each layer, which makes 400 quads a layer.
            quad->SetLayer(1 + (p + i) % kLayers);
            // The last column starts at 90 and the last row at 76.5, so 12-pixel quads reach 102
            // and 88.5 in a 96 x 80 parent. That overflow gives the clipping something to cut.
            quad->SetProperty<Vector3>("position",
                                       Vector3(float(i % 10) * 10.0f, float(i / 10) * 8.5f, 0.0f));
            quad->SetProperty<float>("width", 12.0f);
            quad->SetProperty<float>("height", 12.0f);
            // The largest values, 40 + 2 * 99 = 238 and 12 * 19 = 228, still fit in a u8; higher
            // counts would wrap.
            quad->SetProperty<Colour>("colour", Colour(u8(40 + 2 * i), u8(12 * p), 200, 255));
            parent->AddChild(quad);
        }
    }
    s_ready = true;
    return true;
}

// The pointer circles over the parents.
Vector2T<float> Pointer(int frame)
{
    // One turn takes about 90 frames. x stays within 40 to 440 and y within 30 to 290, so the
    // pointer never leaves the screen.
    const float angle = float(frame) * 0.07f;
    return Vector2T<float>(240.0f + 200.0f * std::cos(angle), 160.0f + 130.0f * std::sin(angle));
}

void UIFrame(int frame)
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    ui->RoutePointerMove(Pointer(frame));
    ui->Update(0.016f);
    for (int layer = 1; layer <= kLayers; ++layer)
    {
        ui->DrawLayer(layer, &kFullDepthRange, true, false);
    }
    // Waits until GL has finished the frame, so that its work does not run on into the next one.
    // DirectFrame ends the same way, which keeps the two sides comparable.
    glFinish();
}

// The quads' draw lists as the UI left them, by layer, for the direct side.
struct DirectQuads
{
    std::vector<std::vector<QUADCUSTOMVERTEX>> byLayer[kLayers];
    Matrix44 viewProjection;
};

// Needs a UI frame to have run first, since it reads the draw lists and the view that frame left.
// The vertices are copied, so the direct side replays fixed data without calling the UI.
DirectQuads CollectQuads()
{
    DirectQuads quads;
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    for (int layer = 1; layer <= kLayers; ++layer)
    {
        for (Component* component : ui->GetDrawList(layer))
        {
            // The layer's list holds plain Component pointers; anything that is not a quad is
            // passed over.
            if (ComponentQuad* quad = component->Cast<ComponentQuad>())
            {
                quads.byLayer[layer - 1].push_back(quad->GetDrawList());
            }
        }
    }
    Matrix44 view;
    Matrix44 projection;
    ui->GetViewProjection(view, projection);
    quads.viewProjection = view * projection;
    return quads;
}

void DirectFrame(const DirectQuads& quads, const SmartPtr<Texture2D>& texture)
{
    Simple2DSystem* renderer = Simple2DSystem::GetInstance();
    for (const auto& layer : quads.byLayer)
    {
        renderer->Begin();
        renderer->SetGlobalTransform(0, quads.viewProjection);
        renderer->SetCurrentGlobalTransform(0);
        for (const std::vector<QUADCUSTOMVERTEX>& quad : layer)
        {
            // The vertex count comes from the stored list and is not assumed to be four.
            renderer->DrawPrimitives(texture, quad.data(), int(quad.size()), PRIMITIVE_TRIANGLE_FAN,
                                     BLENDMODE_AUTO);
        }
        renderer->End(false, &kFullDepthRange);
    }
    glFinish();
}

struct Figures
{
    double msPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
};
// Filled by the benchmarks and read by main after the run; a benchmark that was filtered out or
// skipped leaves its zeros.
Figures g_ui;
Figures g_direct;

template <typename FrameFunction> Figures Measure(benchmark::State& state, FrameFunction frameFunction)
{
    int frame = 0;
    // Warm-up frames are neither timed nor counted, so first-use allocations stay out of the
    // steady figures. The frame number runs on into the timed loop, so the pointer continues along
    // its circle.
    for (; frame < kWarmUpFrames; ++frame)
    {
        frameFunction(frame);
    }
    u64 allocations = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const u64 before = g_allocationCount.load();
        const double start = ThreadCpuSeconds();
        // One iteration is a whole batch of frames, so the library's own time column is per batch
        // while the counters below are per frame.
        for (int i = 0; i < Frames(); ++i)
        {
            frameFunction(frame++);
        }
        seconds += ThreadCpuSeconds() - start;
        allocations += g_allocationCount.load() - before;
    }
    // With 3 iterations of 200 frames this is 600, so 0.9 s of CPU gives 1.5 ms per frame.
    const double frames = double(state.iterations()) * Frames();
    Figures figures{seconds * 1e3 / frames, double(allocations) / frames};
    state.counters["cpu_ms_per_frame"] = figures.msPerFrame;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
    return figures;
}

void BM_UIUpdateAndDrawLayers(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer did not start");
        return;
    }
    g_ui = Measure(state, UIFrame);
}

void BM_DirectSimple2D(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the EGL pbuffer did not start");
        return;
    }
    // Fills the draw lists for CollectQuads, also when a filter leaves the UI benchmark out.
    UIFrame(0);
    const DirectQuads quads = CollectQuads();
    const SmartPtr<Texture2D> texture = MeshFactory::GetPlaceholderTexture();
    // The frame number is ignored: every direct frame records the same quads.
    g_direct = Measure(state, [&](int) { DirectFrame(quads, texture); });
}
} // namespace

// A fixed iteration count keeps the library from calling the function repeatedly to find one, so
// the warm-up runs once and the stored figures come from that single run.
BENCHMARK(BM_UIUpdateAndDrawLayers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectSimple2D)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf("uidraw: 2,000 quads on %d layers, main-thread CPU per frame\n", kLayers);
    std::printf("  UI (pointer move, update, draw by layer): %.3f ms, %.2f allocations per frame\n",
                g_ui.msPerFrame, g_ui.allocationsPerFrame);
    std::printf("  straight into Simple2DSystem:             %.3f ms, %.2f allocations per frame\n",
                g_direct.msPerFrame, g_direct.allocationsPerFrame);
    // Zero when the direct benchmark did not run; the ratio would then divide by zero.
    if (g_direct.msPerFrame > 0.0)
    {
        std::printf("  the UI's own cost: %.3f ms per frame (x%.2f)\n", g_ui.msPerFrame - g_direct.msPerFrame,
                    g_ui.msPerFrame / g_direct.msPerFrame);
    }
    // Replaces the texture set in SetUp with an empty pointer while main is still running, before
    // static objects are destroyed.
    UserInterfaceManager::GetInstance()->SetPlaceholderTexture(2, SmartPtr<Texture2D>());
    return status;
}
