// The HUD with 300 textured HUDControl3d quads (one in three turned) through the game's five layer passes on
// a 480 x 320 EGL pbuffer, beside the same 300 quads recorded into Simple2DSystem and flushed as one batch.
// The HUD's quads go through its passes' 2D batch (the engine's Simple2DSystem, initialised as the UI
// initialises it); before timing, the HUD's picture must equal, pixel for pixel, the one it draws quad by quad
// (its batch switched off). The two run alternately (HUD, batch, HUD, batch
// ...), and the HUD quad by quad as a third side; per side the medians of the main thread's CPU ms per frame
// (HUD: update, pre-draw and the five passes; batch: recording and the flush) and the GL draw calls per frame,
// then the ratios HUD / batch and quad by quad / batch. A steady HUD
// frame must allocate nothing (the benchmark fails otherwise).
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "game/hud/hud.h"
#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturemanager.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/hudquadbatch.h"

#include "bench/countingnew.h"
#include "bench/memfiles.h"
#include "bench/pbufferbench.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Pulpstrike::HUD;
using Pulpstrike::HUDControl3d;
using Vellum::u32;
using Vellum::u64;

constexpr int kControls = 300;
constexpr int kQuadrants = 4;
constexpr int kFramesPerRun = 100;

// The frames of a round: fewer in CI's short run ("--smoke").
int FramesPerRun()
{
    return BenchSmokeOr(kFramesPerRun, 20);
}

constexpr int kRuns = 15;

// The alternating rounds: fewer in CI's short run ("--smoke").
int Runs()
{
    return BenchSmokeOr(kRuns, 2);
}

constexpr Vellum::u32 kPasses[] = {64u, 128u, 1u, 8u, 512u};

// The whole 480 x 320 picture.
std::vector<unsigned char> ReadPicture()
{
    std::vector<unsigned char> pixels(size_t(480) * 320 * 4);
    glReadPixels(0, 0, 480, 320, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Where quad i sits: a 20 x 15 grid over the screen, a layer of the five passes, one in three turned.
struct Placement
{
    Vector3 position;
    float size;
    float rotation;
    Vellum::u32 mask;
    int quadrant; // of the texture: 0 bottom-left... as u, v ranges of a half each
    Colour colour;
};

std::vector<Placement> MakePlacements()
{
    std::vector<Placement> placements;
    for (int i = 0; i < kControls; ++i)
    {
        Placement p;
        p.position = Vector3(float(i % 20) * 24.0f - 228.0f, float(i / 20) * 21.0f - 147.0f, 0.0f);
        p.size = 18.0f + float(i % 5);
        p.rotation = i % 3 == 0 ? float((i * 37) % 360) : 0.0f;
        p.mask = kPasses[i % 5];
        p.quadrant = i % kQuadrants;
        p.colour = Colour(Vellum::u8(255 - i % 64), 255, Vellum::u8(128 + i % 128), 255);
        placements.push_back(p);
    }
    return placements;
}

void FinishGpu()
{
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void BM_HudAgainstOneBatch(benchmark::State& state)
{
    static Vellum::DisplayManagerPC_GLES2* display = StartBenchPbuffer(480, 320);
    if (display == nullptr)
    {
        state.SkipWithError("the EGL pbuffer did not start");
        return;
    }
    static Vellum::FileSystem_BasicMemFS* files = MountMemoryFiles("hudbench");
    // Four coloured quadrants in one texture; each quad shows one of them.
    PutFile(files, "textures/hudbench/quadrants.tex",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\">"
            "<circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"#FF8000\"/><circle cx=\"48\" cy=\"16\" r=\"15\" "
            "fill=\"#20C0FF\"/><circle cx=\"16\" cy=\"48\" r=\"15\" fill=\"#FFFFFF\"/><circle cx=\"48\" "
            "cy=\"48\" r=\"15\" fill=\"#80FF40\"/></svg>");
    const Vellum::SmartPtr<Vellum::Texture> texture =
        Vellum::TextureManager::GetInstance().Load("textures/hudbench/quadrants.tex");
    const Vellum::SmartPtr<Vellum::Texture2D> texture2d = Vellum::Texture2D::Cast(texture);
    if (texture2d == nullptr)
    {
        state.SkipWithError("the texture did not load");
        return;
    }
    display->SetDepthTest(false);
    display->SetCullMode(Vellum::CULL_NONE);
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();

    const std::vector<Placement> placements = MakePlacements();
    std::vector<std::unique_ptr<HUDControl3d>> controls;
    HUD hud;
    for (const Placement& p : placements)
    {
        controls.push_back(std::make_unique<HUDControl3d>());
        HUDControl3d& c = *controls.back();
        c.m_notOwned = true;
        c.m_texture = texture;
        c.m_uvMin = Vector2(0.5f * float(p.quadrant % 2), 0.5f * float(p.quadrant / 2));
        c.m_uvMax = c.m_uvMin + Vector2(0.5f, 0.5f);
        c.m_position = p.position;
        c.m_scale = Vector3(p.size, p.size, 1.0f);
        c.m_rotation = p.rotation;
        c.m_layerMask = p.mask;
        c.m_colour = p.colour;
        hud.AddControl(&c, false);
    }
    // The 2D renderer the HUD's passes batch into, as the UI sets it up.
    static const int s_uiCapacities[] = {2000, 2000};
    Vellum::Simple2DSystem::GetInstance()->Init(2, s_uiCapacities);

    Vellum::Simple2DSystem batch;
    const int capacity[] = {kControls};
    batch.Init(1, capacity);
    const Vector3 white(1.0f, 1.0f, 1.0f);

    const float dt = 1.0f / 60.0f;
    const auto hudFrame = [&] {
        // The HUD units of the 480 x 320 screen, as the game task sets them for the HUD passes.
        stacks.Reset(Vellum::MatrixStack::STACK_VIEW);
        stacks.Ortho(160.0f, -160.0f, -240.0f, 240.0f, -10.0f, 10.0f);
        hud.Update(dt);
        hud.PreDraw(dt);
        for (Vellum::u32 pass : kPasses)
        {
            hud.Draw(pass);
        }
    };
    const auto batchFrame = [&] {
        batch.Begin();
        batch.SetCurrentGlobalTransform(batch.GetGroupCount() - 1); // the 480 x 320 screen, origin centred
        for (const Placement& p : placements)
        {
            const float u = 0.5f * float(p.quadrant % 2);
            const float v = 0.5f * float(p.quadrant / 2);
            batch.DrawQuad(texture2d, Vector2(p.position.x, p.position.y), Vector2(p.size, p.size), p.rotation,
                           u, u + 0.5f, v, v + 0.5f,
                           Pulpstrike::TintColour(p.colour, &white), nullptr, Vellum::BLENDMODE_AUTO, -1, -1, -1,
                           -1);
        }
        batch.End(false, &Vellum::kFullDepthRange);
    };
    // The batched picture against the quad-by-quad one, each on a cleared screen.
    const auto hudPicture = [&] {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        hudFrame();
        return ReadPicture();
    };
    Pulpstrike::HUDQuadBatch::SetEnabled(false);
    const std::vector<unsigned char> alone = hudPicture();
    Pulpstrike::HUDQuadBatch::SetEnabled(true);
    const std::vector<unsigned char> batched = hudPicture();
    size_t differing = 0;
    for (size_t i = 0; i < alone.size(); i += 4)
    {
        differing += std::equal(&alone[i], &alone[i] + 4, &batched[i]) ? 0 : 1;
    }
    if (differing != 0)
    {
        std::printf("the batched HUD differs from the quad-by-quad one in %zu pixels\n", differing);
        state.SkipWithError("the batched HUD's picture differs");
        return;
    }
    for (int i = 0; i < 20; ++i)
    {
        hudFrame();
        batchFrame();
    }
    FinishGpu();

    std::vector<double> hudMs;
    std::vector<double> aloneMs;
    std::vector<double> batchMs;
    std::vector<double> hudCalls;
    std::vector<double> aloneCalls;
    std::vector<double> batchCalls;
    u64 allocations = 0;
    // The HUD's frames, batched or quad by quad: CPU ms and draw calls per frame added; the allocations too.
    const auto timeHud = [&](bool batched, std::vector<double>& ms, std::vector<double>& calls) {
        Pulpstrike::HUDQuadBatch::SetEnabled(batched);
        const u32 callsBefore = Vellum::DisplayManager::GetFrameDrawCalls();
        const u64 allocationsBefore = g_allocationCount.load();
        const double start = ThreadCpuSeconds();
        for (int f = 0; f < FramesPerRun(); ++f)
        {
            hudFrame();
        }
        const double seconds = ThreadCpuSeconds() - start;
        allocations += g_allocationCount.load() - allocationsBefore;
        ms.push_back(seconds * 1000.0 / FramesPerRun());
        calls.push_back(double(Vellum::DisplayManager::GetFrameDrawCalls() - callsBefore) / FramesPerRun());
        Pulpstrike::HUDQuadBatch::SetEnabled(true);
        FinishGpu();
    };
    for (auto _ : state)
    {
        for (int run = 0; run < Runs(); ++run)
        {
            // The three in turn: the HUD batched, the same quads in one batch, the HUD quad by quad.
            timeHud(true, hudMs, hudCalls);

            u64 calls = 0;
            const double start = ThreadCpuSeconds();
            for (int f = 0; f < FramesPerRun(); ++f)
            {
                batchFrame();
                calls += batch.GetLastFlushStats().drawCalls;
            }
            batchMs.push_back((ThreadCpuSeconds() - start) * 1000.0 / FramesPerRun());
            batchCalls.push_back(double(calls) / FramesPerRun());
            FinishGpu();

            timeHud(false, aloneMs, aloneCalls);
        }
    }
    hud.Clear();
    batch.Destroy();
    Vellum::Simple2DSystem::GetInstance()->Destroy();

    const double hudMedian = Median(hudMs);
    const double batchMedian = Median(batchMs);
    const double allocationsPerFrame = double(allocations) / double(2 * Runs() * FramesPerRun());
    state.counters["hud_ms_per_frame"] = hudMedian;
    state.counters["batch_ms_per_frame"] = batchMedian;
    state.counters["ratio"] = hudMedian / batchMedian;
    state.counters["hud_draw_calls"] = Median(hudCalls);
    state.counters["batch_draw_calls"] = Median(batchCalls);
    state.counters["hud_allocs_per_frame"] = allocationsPerFrame;
    std::printf("HUD, 300 quads in five passes: %.3f ms CPU per frame (spread %.3f..%.3f), %.0f draw calls\n",
                hudMedian, *std::min_element(hudMs.begin(), hudMs.end()),
                *std::max_element(hudMs.begin(), hudMs.end()), Median(hudCalls));
    std::printf("Simple2DSystem, the same quads in one batch: %.3f ms CPU per frame (spread %.3f..%.3f), %.0f "
                "draw calls\n",
                batchMedian, *std::min_element(batchMs.begin(), batchMs.end()),
                *std::max_element(batchMs.begin(), batchMs.end()), Median(batchCalls));
    const double aloneMedian = Median(aloneMs);
    std::printf("the HUD quad by quad (as before its batch): %.3f ms CPU per frame (spread %.3f..%.3f), %.0f draw "
                "calls\n",
                aloneMedian, *std::min_element(aloneMs.begin(), aloneMs.end()),
                *std::max_element(aloneMs.begin(), aloneMs.end()), Median(aloneCalls));
    std::printf("ratio HUD / batch %.2f (quad by quad / batch %.2f); %.3f allocations per steady HUD frame\n",
                hudMedian / batchMedian, aloneMedian / batchMedian, allocationsPerFrame);
    state.counters["quad_by_quad_ratio"] = aloneMedian / batchMedian;
    if (allocations != 0)
    {
        state.SkipWithError("a steady HUD frame allocated");
    }
}
} // namespace

BENCHMARK(BM_HudAgainstOneBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
VELLUM_BENCHMARK_MAIN()
