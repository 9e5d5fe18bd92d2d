// A busy play frame without drawing: 60 fruit (30 whole, 30 split into halves) held still in the actor
// manager, 16 live blade strokes (eight kept at their full 80 points by long moves, eight short) sweeping
// below the whole fruit, so every stroke hit-tests every whole fruit each update without cutting one, and
// the 256 splats of the pool landed. A frame is the pointer events of every stroke, the actor manager's
// update (fruit, then the blades with their trails, hit tests, combo windows and drips), the splats' update
// and the ageing of the strokes; then the vertex building: the two triangles of every landed splat and a
// shadow quad for every whole fruit and each half. Prints microseconds per frame for the update and the
// vertex building against a budget of 1 ms, and allocations per steady frame, which must be none: the
// program fails otherwise. The fruit are the build's (its data folder mounted behind the benchmark's fruit
// list): the program fails when a type lacks a model the game draws it with.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/benchmedian.h"
#include "engine/mesh/gles2/immediatevertex.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/gameentityfactory.h"
#include "game/entities/slashentity.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/save/savedata.h"
#include "game/utils/quadvertices.h"
#include "game/wavemanager/wavemanager.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"
#include "bench/memfiles.h"
#include "bench/pbufferbench.h"
#include "bench/steadyframes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

using BusyField::kFullStrokes;
using BusyField::kSplitFruit;
using BusyField::kStrokes;
using BusyField::kWholeFruit;
// A full stroke reaches the 80-point cap with every move; the update's shrink leaves at least 75 points.
constexpr int kFullVertices = 150;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 2000;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kBudgetUs = 1000.0;

const char* const kFruitList =
    "<?xml version=\"1.0\"?><fruitInfoFile>"
    "<FruitInfo name=\"apple\" chance=\"10\"><colours colour=\"200,30,30,255\"/></FruitInfo>"
    "<FruitInfo name=\"plum\" chance=\"10\"><colours colour=\"120,20,120,255\"/></FruitInfo>"
    "<FruitInfo name=\"kiwifruit\" chance=\"10\" hasSplatSeeds=\"1\">"
    "<colours colour=\"40,200,40,255\"/></FruitInfo>"
    "<FruitInfo name=\"spare\" chance=\"0\"/></fruitInfoFile>";

// The play field as the benchmark fills it.
class PlayField
{
public:
    bool SetUp()
    {
        // The build's models and pictures behind the benchmark's own files, loaded as the game loads them
        // (the 480 x 320 pbuffer of the game's screen holds their GL objects; nothing is drawn).
        if (StartBenchPbuffer(480, 320) == nullptr)
        {
            std::fprintf(stderr, "playframe: the EGL pbuffer did not start\n");
            return false;
        }
        m_actors = BusyField::StartField("playframe", kFruitList, 3, &m_save, 0x40000, 0x4000);
        if (m_actors == nullptr || !BusyField::HasEveryFruitModel("playframe"))
        {
            return false;
        }
        gameWork.criticalChance = 35;
        WaveManager::GetInstance().SetCriticalRate(0.0f);

        // Whole fruit above the strokes, split ones among them, none moving; the strokes; the splats landed.
        CreateSplatPool(kSplatPoolSize);
        if (!BusyField::Fill(m_actors, kWholeFruit, kSplitFruit, kStrokes, m_fruit, m_slashes))
        {
            return false;
        }
        m_splatVertices.resize(size_t(kSplatPoolSize) * SplatEntity::kQuadVertexCount);
        m_shadowVertices.resize(size_t(kWholeFruit + 2 * kSplitFruit) * 6);
        return true;
    }

    // The frame's pointer events, updates and stroke ageing.
    void Update(int frame)
    {
        for (int i = 0; i < kStrokes; ++i)
        {
            BusyField::MoveStroke(m_slashes[size_t(i)], i, frame, kFullStrokes);
        }
        gameWork.scaledFrameTime = kDt;
        m_actors->Update(kDt);
        UpdateSplats(kDt);
        for (SlashEntity* slash : m_slashes)
        {
            slash->AgeStroke();
        }
    }

    // The vertices the frame's splat and shadow batches are built from; returns how many were written.
    int BuildVertices()
    {
        const Vector3 tint(1.0f, 1.0f, 1.0f);
        int written = 0;
        for (int i = 0; i < GetSplatPoolSize(); ++i)
        {
            written += GetSplat(i)->WriteQuad(&m_splatVertices[size_t(written)], tint);
        }
        Vellum::ImmediateVertex* out = m_shadowVertices.data();
        for (const Fruit* fruit : m_fruit)
        {
            const float size = fruit->m_scale.x * 82.0f;
            if (!fruit->IsPiece())
            {
                out = AppendQuadVertices(out, fruit->m_position.x, fruit->m_position.y - size * 0.65f, size,
                                         size, Colour(0, 0, 0, 230));
                continue;
            }
            for (const Vector3* p : {&fruit->m_position, &fruit->m_piecePosition})
            {
                out = AppendQuadVertices(out, p->x, p->y - size * 0.3f, size * 0.6f, size * 0.6f,
                                         Colour(0, 0, 0, 100));
            }
        }
        return written + int(out - m_shadowVertices.data());
    }

    // Whether the frame kept its load: every whole fruit uncut, every stroke alive (the full ones near their
    // cap), every splat landed.
    bool Busy() const
    {
        const int whole = BusyField::WholeFruit(m_fruit);
        const int alive = BusyField::LiveStrokes(m_slashes);
        int full = 0;
        for (const SlashEntity* slash : m_slashes)
        {
            full += slash->GetVertexCount() >= kFullVertices ? 1 : 0;
        }
        const int listed = int(m_actors->GetCount(kEntityTypeFruit));
        const bool busy = listed == kWholeFruit + kSplitFruit && whole == kWholeFruit && alive == kStrokes &&
                          full >= kFullStrokes && GetActiveSplatCount() == kSplatPoolSize;
        if (!busy)
        {
            std::fprintf(stderr, "playframe: %d fruit, %d whole, %d live strokes (%d full), %d splats\n",
                         listed, whole, alive, full, GetActiveSplatCount());
        }
        return busy;
    }

private:
    SaveData m_save;
    ActorManager* m_actors = nullptr;
    std::vector<Fruit*> m_fruit;
    std::vector<SlashEntity*> m_slashes;
    std::vector<Vellum::ImmediateVertex> m_splatVertices;
    std::vector<Vellum::ImmediateVertex> m_shadowVertices;
};

using Clock = std::chrono::steady_clock;
double MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}
bool g_failed = false;

void BM_BusyPlayFrame(benchmark::State& state)
{
    static PlayField field;
    static const bool ready = field.SetUp();
    if (!CheckSteadySetUp(state, ready, "the play field could not be set up", g_failed))
    {
        return;
    }
    for (auto _ : state)
    {
        std::vector<double> update;
        std::vector<double> vertices;
        update.reserve(kFrames);
        vertices.reserve(kFrames);
        int written = 0;
        const SteadyRun run = RunSteadyFrames(
            g_allocationCount, kWarmUpFrames, kFrames,
            [&](int frame, bool measured)
            {
                const Clock::time_point start = Clock::now();
                field.Update(frame);
                const double updateUs = MicrosecondsSince(start);
                const Clock::time_point buildStart = Clock::now();
                written = field.BuildVertices();
                const double buildUs = MicrosecondsSince(buildStart);
                if (measured)
                {
                    update.push_back(updateUs);
                    vertices.push_back(buildUs);
                }
            },
            [] { return field.Busy(); });
        benchmark::DoNotOptimize(written);
        const double updateMedian = Median(update);
        const double verticesMedian = Median(vertices);
        const double total = updateMedian + verticesMedian;
        std::printf("playframe: %.1f us update, %.1f us vertex building (%d vertices), %.1f us per frame, "
                    "%.0f%% of the %.0f us budget; %.3f allocations per steady frame%s\n",
                    updateMedian, verticesMedian, written, total, 100.0 * total / kBudgetUs, kBudgetUs,
                    double(run.allocations) / kFrames, run.busy ? "" : "; the field lost its load");
        state.counters["update_us"] = updateMedian;
        state.counters["vertices_us"] = verticesMedian;
        state.counters["allocations_per_frame"] = double(run.allocations) / kFrames;
        JudgeSteadyRun(state, run, "the play field lost its load", g_failed);
    }
}
BENCHMARK(BM_BusyPlayFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    return RunSteadyBenchmarks(argc, argv, g_failed);
}
