// The challenge rules in a busy frame, without drawing: 70 fruit and 30 bombs in flight through the actor
// manager under a collision mod of four shapes (two lines, a ball and a bowl) with the circling mod active,
// so the fruit and bomb updates apply both; a hatch mod bound to a screen of eight hatches; five mod
// queries per entity per frame (three by name id, two by type) as the play code makes them; and a running
// list of five conditions, updated and told of a statistic change and a score check every frame. Prints
// the median main-thread microseconds per frame against the 2 ms CPU share of a busy frame, and the
// allocations per steady frame, which must be none (the program fails otherwise). No peer.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/modcirclevelocity.h"
#include "game/challengemode/modcollision.h"
#include "game/challengemode/modwindows.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/gameentityfactory.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/wavemanager/wavemanager.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

constexpr int kFruit = 70;
constexpr int kBombs = 30;
constexpr int kHatches = 8;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 2000;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kShareUs = 2000.0;

const char* const kFruitList =
    "<?xml version=\"1.0\"?><fruitInfoFile>"
    "<FruitInfo name=\"apple\" chance=\"10\"><colours colour=\"200,30,30,255\"/></FruitInfo>"
    "<FruitInfo name=\"plum\" chance=\"10\"><colours colour=\"120,20,120,255\"/></FruitInfo>"
    "<FruitInfo name=\"spare\" chance=\"0\"/></fruitInfoFile>";

const char* const kConditions =
    "<challengeConditions>"
    "<condition name=\"Apples\" type=\"STATS\" specific_type=\"apple\" total=\"1000\"/>"
    "<condition name=\"NoDrop\" type=\"STATS\" specific_type=\"dropped\" total=\"1000\" result=\"FAIL\"/>"
    "<condition name=\"Score\" type=\"SCORE\" total=\"100000\"/>"
    "<condition name=\"Compare\" type=\"STATS_COMPARE\" specific_type=\"crit\" specific_type2=\"combos\" "
    "comparison=\"GREATER\" result=\"FAIL\"/>"
    "<condition name=\"Clock\" type=\"TIME\" time=\"100000\"/>"
    "</challengeConditions>";

Vellum::u32 Id(const char* name)
{
    return Vellum::HashStringNoCase(name);
}

void BM_ChallengeRulesFrame(benchmark::State& state)
{
    static SaveData save;
    ActorManager* actors = BusyField::StartField("challengerules", kFruitList, 0, &save, 0x40000, 0x8000);
    gameWork.gameMode = 1;
    CreateModeControl();
    gameWork.taskIndex = 2;
    gameWork.bombSize = 50.0f;
    gameWork.bombCollision = 60.0f;

    ChallengeMods& mods = ChallengeControl::GetMods();
    auto* walls = static_cast<ModCollision*>(mods.AddMod(new ModCollision("Walls")));
    ModCollision::Shape shape;
    shape.friction = 0.9f;
    shape.maxSpeed = 20.0f;
    shape.centre = Vector3(-230.0f, 0.0f, 0.0f);
    shape.directionPoint = Vector3(-230.0f, 100.0f, 0.0f);
    walls->AddShape(shape);
    shape.centre = Vector3(230.0f, 0.0f, 0.0f);
    shape.directionPoint = Vector3(230.0f, 100.0f, 0.0f);
    shape.direction = ModCollision::kRight;
    walls->AddShape(shape);
    shape.kind = ModCollision::kSphere;
    shape.centre = Vector3(0.0f, 60.0f, 0.0f);
    shape.radius = 30.0f;
    walls->AddShape(shape);
    shape.kind = ModCollision::kHalfpipe;
    shape.centre = Vector3(0.0f, 100.0f, 0.0f);
    shape.radius = 260.0f;
    walls->AddShape(shape);
    mods.AddMod(new ModCircleVelocity("Circle", Vector3(0.0f, 20.0f, 0.0f)));
    mods.AddMod(new ModWindows("Hatches"));
    mods.AddMod(new ModBase(kModTypeSimple, "FruitNoWalls"));
    auto* screen = new Vellum::Component();
    auto* hatches = new Vellum::Component();
    hatches->SetId(Vellum::AsciiString("Hatches"));
    screen->AddChild(hatches);
    for (int i = 0; i < kHatches; ++i)
    {
        auto* hatch = new Vellum::Component();
        hatch->SetId(Vellum::AsciiString(std::to_string(i).c_str()));
        hatches->AddChild(hatch);
    }
    mods.Start({Id("Walls"), Id("Circle"), Id("Hatches"), Id("FruitNoWalls")}, screen);
    mods.OnChallengeStart();

    ChallengeConditions& conditions = ChallengeControl::GetConditions();
    Vellum::XmlDocument document;
    document.LoadFromMemory(kConditions, Vellum::u32(std::char_traits<char>::length(kConditions)));
    conditions.Load(document.FirstChildElement("challengeConditions"));
    conditions.Start({Id("Apples"), Id("NoDrop"), Id("Score"), Id("Compare"), Id("Clock")});

    std::vector<Entity*> entities;
    for (int i = 0; i < kFruit + kBombs; ++i)
    {
        Entity* e = actors->CreateEntity(i < kFruit ? kEntityTypeFruit : kEntityTypeBomb);
        e->Init(0, EntityWord(i % 2), 0);
        e->m_position = Vector3(float(i % 20) * 22.0f - 210.0f, float(i / 20) * 30.0f - 60.0f, 0.0f);
        e->m_velocity = Vector3(float(i % 5) - 2.0f, 3.0f, 0.0f);
        if (i < kFruit)
        {
            static_cast<Fruit*>(e)->Launch(0.0f);
        }
        entities.push_back(e);
    }

    const Vellum::u32 queriedNames[3] = {Id("FruitStack"), Id("MegaFruit"), Id("FruitNoWalls")};
    int answers = 0;
    const auto frame = [&]
    {
        gameWork.scaledFrameTime = kDt;
        mods.Update(kDt);
        actors->Update(kDt);
        for (const Entity* e : entities)
        {
            (void)e;
            for (const Vellum::u32 name : queriedNames)
            {
                answers += mods.IsModActive(name) ? 1 : 0;
            }
            answers += mods.IsModTypeActive(kModTypeBalloons) ? 1 : 0;
            answers += mods.FindActiveModOfType(kModTypeCollision) != nullptr ? 1 : 0;
        }
        conditions.OnStatChanged();
        conditions.OnScoreCheck();
        conditions.Update(kDt);
        // Fruit that fell or flew off come back at the top, so the field stays full.
        for (Entity* e : entities)
        {
            if (e->m_position.y < -400.0f || e->m_position.y > 600.0f)
            {
                e->m_position = Vector3(e->m_position.x, 100.0f, 0.0f);
                e->m_velocity = Vector3(1.0f, 2.0f, 0.0f);
            }
            e->m_flags &= ~Entity::FLAG_DEAD;
        }
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        frame();
    }
    std::vector<double> samples;
    samples.reserve(kFrames);
    u64 allocations = 0;
    for (auto _ : state)
    {
        samples.clear();
        const u64 before = g_allocationCount.load();
        for (int i = 0; i < kFrames; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            frame();
            samples.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        allocations = g_allocationCount.load() - before;
    }
    benchmark::DoNotOptimize(answers);
    const double median = Median(samples);
    const double allocationsPerFrame = double(allocations) / kFrames;
    state.counters["us_per_frame"] = median;
    state.counters["share_pct"] = 100.0 * median / kShareUs;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    std::printf(
        "%d fruit and %d bombs under four walls, circling and %d hatches, 5 mod queries each and %zu "
        "conditions: %.1f us per frame (%.1f %% of the 2 ms share of a busy frame), %.3f allocations per "
        "frame\n",
        kFruit, kBombs, kHatches, conditions.GetActive().size(), median, 100.0 * median / kShareUs,
        allocationsPerFrame);
    if (allocations != 0)
    {
        state.SkipWithError("a steady frame allocated");
    }

    // The hatch mod lets go of its components before the bench's screen, which no UI manager owns, is freed.
    mods.Start({Id("Hatches")}, nullptr);
    mods.Reset();
    Vellum::FineToDeleteComponent = true;
    delete screen;
    Vellum::FineToDeleteComponent = false;
}
BENCHMARK(BM_ChallengeRulesFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

VELLUM_BENCHMARK_MAIN()
