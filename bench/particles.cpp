// A saturated particle system: 20 particle templates over the four layers, 119 emitters streaming into the
// full pool of 1,023 particles, run a frame at a time (one update and the four layer passes) on an EGL
// pbuffer. Prints the main thread's microseconds per frame against the 60 Hz budget and the allocations per
// steady frame, which must be none (the benchmark fails otherwise). Two runs: with the templates' textures
// (the whole pass, draw calls included) and without them (update and vertex building alone). No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/types/stringhash.h"
#include "game/utils/particlemanager.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/memfiles.h"
#include "bench/pbufferbench.h"
#include "bench/steadyframes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
using Pulpstrike::ParticleManager;
using Vellum::u64;

constexpr int kTemplates = 20;
constexpr int kFrames = 2000;

// The frames measured: fewer in CI's short run ("--smoke").
int Frames()
{
    return BenchSmokeOr(kFrames, 200);
}

constexpr int kWarmFrames = 120;
constexpr double kBudgetMicroseconds = 1e6 / 60.0;

std::string ParticleFile(bool textured)
{
    std::string body;
    for (int i = 0; i < kTemplates; ++i)
    {
        const std::string n = std::to_string(i);
        body += "<particleTemplate name=\"t" + n + "\" useDepth=\"" + std::to_string(i % 4 - 1) +
                "\"><texture name=\"" + (textured ? "dot" : "none") +
                "\"/><life>90</life><gravity>0 -20 0"
                "</gravity><color startMin=\"31 10 0 31\" startMax=\"31 31 31 31\" endMin=\"0 0 31 0\" "
                "endMax=\"10 10 31 0\"/><friction start=\"1 1 1\" end=\"0.9 0.9 1\"/><size startMin=\"2\" "
                "startMax=\"6\" endMin=\"1\" endMax=\"3\"/><spin startMin=\"-50\" startMax=\"50\"/>"
                "<cycleX startMin=\"1\" startMax=\"2\"/><rotateCycle start=\"10\" speedStart=\"1\"/>"
                "<SourceBlend>SourceAlpha</SourceBlend><DestinationBlend>One</DestinationBlend>"
                "</particleTemplate>";
    }
    for (int i = 0; i < kTemplates; ++i)
    {
        const std::string n = std::to_string(i);
        body += "<emitter name=\"e" + n + "\"><life>0</life><particleSet name=\"t" + n +
                "\"><time start=\"0\" stop=\"0\"/><particleNumber init=\"10\" perSec=\"40\"/>"
                "<velocity min=\"-30 -30 0\" max=\"30 30 0\"/></particleSet></emitter>";
    }
    return "<particle_file><body>" + body + "</body></particle_file>";
}

void RunSaturated(benchmark::State& state, bool textured)
{
    static Vellum::DisplayManagerPC_GLES2* display = StartBenchPbuffer(480, 320);
    if (display == nullptr)
    {
        state.SkipWithError("the EGL pbuffer did not start");
        return;
    }
    static Vellum::FileSystem_BasicMemFS* files = MountMemoryFiles("particlebench");
    PutFile(
        files, "particles/dot.tex",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\"><circle cx=\"8\" cy=\"8\" r=\"7\" "
        "fill=\"#FFFFFF\"/></svg>");
    PutFile(files, "particles/bench.xml", ParticleFile(textured));
    ParticleManager& particles = ParticleManager::GetInstance();
    particles.Unload();
    particles.Load("particles", "particles/bench.xml");
    for (int i = 0; i < 119; ++i)
    {
        Pulpstrike::EmitterInstance* e = particles.CreateEmitter(
            Vellum::HashStringNoCase(("e" + std::to_string(i % kTemplates)).c_str()), nullptr, false);
        e->m_position = Vector3(float(i % 12) * 40.0f - 220.0f, float(i / 12) * 30.0f - 140.0f, 0.0f);
    }
    particles.m_forceRadius = 60.0f;
    const float dt = 1.0f / 60.0f;
    const auto frame = [&]
    {
        particles.Update(dt, false);
        for (int layer = -1; layer <= 2; ++layer)
        {
            particles.Draw(dt, false, layer);
        }
    };
    for (int i = 0; i < kWarmFrames; ++i)
    {
        frame();
    }
    TimedFrames timed;
    u64 liveSum = 0;
    for (auto _ : state)
    {
        timed = TimeFrames(g_allocationCount, Frames(),
                           [&]
                           {
                               frame();
                               liveSum += particles.GetLiveParticleCount();
                           });
    }
    const double microseconds = timed.microsecondsPerFrame;
    const u64 allocations = timed.allocations;
    const double allocationsPerFrame = double(allocations) / Frames();
    state.counters["us_per_frame"] = microseconds;
    state.counters["budget_share_pct"] = 100.0 * microseconds / kBudgetMicroseconds;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    state.counters["live_particles"] = double(liveSum) / Frames();
    std::printf(
        "%s: %.1f us per frame (%.2f %% of the 60 Hz budget), %.0f live particles, %.3f allocations per "
        "frame\n",
        textured ? "update + vertices + draw" : "update + vertices", microseconds,
        100.0 * microseconds / kBudgetMicroseconds, double(liveSum) / Frames(), allocationsPerFrame);
    particles.Unload();
    if (allocations != 0)
    {
        state.SkipWithError("a steady frame allocated");
    }
}

void BM_SaturatedParticlesDrawn(benchmark::State& state)
{
    RunSaturated(state, true);
}
void BM_SaturatedParticlesCpuOnly(benchmark::State& state)
{
    RunSaturated(state, false);
}
} // namespace

BENCHMARK(BM_SaturatedParticlesDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaturatedParticlesCpuOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
VELLUM_BENCHMARK_MAIN()
