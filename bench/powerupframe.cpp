// One frame of heavy power-up play without drawing: eight running powers, one of every modifier kind (time,
// time sink, score, slash, combo, exploding fruit, wave, spawn, the spawner drawing its type every frame but
// throwing nothing in the measured frames), four of them with screen effects of two images each
// (sliding, fading, scaling and pulsing), tints and emitter records; and 30 exploding-fruit rings, held at
// full size, each scanning the 60 still, live fruit of the actor manager without reaching one. A frame is the
// power-up manager's update (modifiers, effects, tints) and the HUD's update (effect images and rings). No
// peer does this job: the program prints CPU microseconds per frame beside the budget of 0.5 ms (of the
// 16.7 ms frame) and allocations per steady frame, which must be none: it fails otherwise.
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "bench/benchmedian.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/gameentityfactory.h"
#include "game/hud/hud.h"
#include "game/powerups/explodyfruitmodifier.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "game/save/savedata.h"
#include "game/wavemanager/wavemanager.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"
#include "bench/steadyframes.h"
#include "bench/threadcpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

constexpr int kLiveFruit = 60;
constexpr int kRings = 30;
constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 2000;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kBudgetUs = 500.0;

const char* const kFruitList =
    "<?xml version=\"1.0\"?><fruitInfoFile>"
    "<FruitInfo name=\"apple\" chance=\"10\"><colours colour=\"200,30,30,255\"/></FruitInfo>"
    "<FruitInfo name=\"spare\" chance=\"0\"/></fruitInfoFile>";

// Two images, a tint and an emitter record per effect.
std::string Effect(const char* defer)
{
    return std::string("<effect><image pos=\"0,100\" transitionMove=\"0,60\" transitionTime=\"0.5\" "
                       "transition=\"fade\" scale=\"64,64\" pulseSpeed=\"1\" pulseScale=\"0.1\" ") +
           defer +
           "/><image anchor=\"0.5,0.5\" transition=\"scale\" transitionTime=\"0.3\" scale=\"32,32\" "
           "timeStart=\"1\" timeEnd=\"0\" scaleToScreen=\"true\"/>"
           "<tint transitionTime=\"0.5\" backTint=\"1,0.8,0.8\" hudTint=\"0.9\"/><emmiter "
           "particle=\"sparks\"/>"
           "</effect>";
}

const std::string kPowerList =
    "<powerInfoFile>"
    "<power name=\"slow\"><time_mod length=\"1000\"><dt_speed dt=\"0.8\" "
    "transitionTime=\"0.5\"/></time_mod></power>"
    "<power name=\"sink\"><time_sink_mod length=\"1000\"><time timePerFruit=\"0.25\" defer=\"true\"/>"
    "</time_sink_mod>" +
    Effect("defer=\"time\"") +
    "</power>"
    "<power name=\"points\"><score_mod length=\"1000\"><multiplier deferPoints=\"true\"/></score_mod>" +
    Effect("defer=\"points\"") +
    "</power>"
    "<power name=\"blade\"><slash_mod length=\"1000\" type=\"LERP\"><colour>255,0,0</colour>"
    "<slash_power type=\"PUSH_FRUIT\"/></slash_mod>" +
    Effect("") +
    "</power>"
    "<power name=\"combo\"><combo_mod length=\"1000\"/>" +
    Effect("") +
    "</power>"
    "<power name=\"boom\"><explody_mod length=\"1000\" radius=\"20\" growTime=\"0.01\" waitTime=\"1000000\"/>"
    "</power>"
    "<power name=\"calm\"><wave_mod length=\"1000\" fruitMultiplyer=\"0.5\" bombMultiplyer=\"0\" "
    "bombScale=\"2\" "
    "criticalChance=\"2\" powerUpDtMod=\"1\"/></power>"
    "<power name=\"rain\"><spawn_mod length=\"1000\"><Spawn type=\"apple\" delay=\"1000\"/>"
    "<Spawn type=\"apple,spare\" delay=\"1000\"/></spawn_mod></power>"
    "</powerInfoFile>";
constexpr const char* kPowers[] = {"slow", "sink", "points", "blade", "combo", "boom", "calm", "rain"};

class PowerField
{
public:
    bool SetUp()
    {
        Vellum::FileSystem_BasicMemFS* files = nullptr;
        m_actors = BusyField::StartField("powerupframe", kFruitList, 0, &m_save, 0x40000, 0x4000, &files);
        PutFile(files, PowerUpManager::kPowerUpListFile, kPowerList);
        m_save.timer = 100000.0f; // the game clock that caps the powers
        gameWork.hud = new HUD();

        PowerUpManager& manager = PowerUpManager::GetInstance();
        manager.Load();
        for (const char* name : kPowers)
        {
            if (manager.ActivatePower(Vellum::HashStringNoCase(name), Vector3(0.0f, 0.0f, 0.0f), nullptr) ==
                nullptr)
            {
                std::fprintf(stderr, "powerupframe: the power \"%s\" did not start\n", name);
                return false;
            }
        }
        // The live fruit on the left, still; the rings on the right, each made by a fruit that then leaves.
        for (int i = 0; i < kLiveFruit; ++i)
        {
            Fruit* fruit =
                Place(Vector3(-220.0f + 18.0f * float(i % 10), -120.0f + 40.0f * float(i / 10), 0.0f));
            if (fruit == nullptr)
            {
                return false;
            }
        }
        TiXmlDocument document;
        document.Parse("<explody_mod radius=\"20\" growTime=\"0.01\" waitTime=\"1000000\"/>");
        ExplodyFruitModifier rings;
        rings.Load(document.RootElement());
        for (int i = 0; i < kRings; ++i)
        {
            Fruit* maker = Place(Vector3(60.0f + 30.0f * float(i % 6), -120.0f + 50.0f * float(i / 6), 0.0f));
            if (maker == nullptr)
            {
                return false;
            }
            gameWork.hud->AddControl(new ExplodyFruitModifier::FruitSplosion(maker, rings), false);
            maker->Kill(false);
        }
        m_actors->Update(kDt); // the ring makers leave the lists
        return true;
    }

    void Frame()
    {
        PowerUpManager::GetInstance().Update(kDt);
        gameWork.hud->Update(kDt);
    }

    // Every power still running, every ring still up and every live fruit uncut.
    bool Busy() const
    {
        int rings = 0;
        for (HUDControl* control : gameWork.hud->GetControls())
        {
            rings += dynamic_cast<ExplodyFruitModifier::FruitSplosion*>(control) != nullptr ? 1 : 0;
        }
        int whole = 0;
        ActorManager::Iterator it;
        for (Entity* e = m_actors->GetFirst(kEntityTypeFruit, it); e != nullptr;
             e = m_actors->GetNext(kEntityTypeFruit, it))
        {
            whole += !static_cast<Fruit*>(e)->IsSliced() && (e->m_flags & Entity::FLAG_DEAD) == 0 ? 1 : 0;
        }
        const bool busy = PowerUpManager::GetInstance().GetActive().size() == std::size(kPowers) &&
                          rings == kRings && whole == kLiveFruit;
        if (!busy)
        {
            std::fprintf(stderr, "powerupframe: %zu powers, %d rings, %d whole fruit\n",
                         PowerUpManager::GetInstance().GetActive().size(), rings, whole);
        }
        return busy;
    }

private:
    Fruit* Place(const Vector3& position)
    {
        auto* fruit = static_cast<Fruit*>(m_actors->CreateEntity(kEntityTypeFruit));
        if (fruit == nullptr)
        {
            std::fprintf(stderr, "powerupframe: no fruit could be made\n");
            return nullptr;
        }
        fruit->Init(0, 0, 0);
        fruit->m_position = position;
        fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        fruit->Launch(0.0f);
        fruit->SetMoving(false);
        return fruit;
    }

    SaveData m_save;
    ActorManager* m_actors = nullptr;
};

bool g_failed = false;

void BM_PowerUpFrame(benchmark::State& state)
{
    static PowerField field;
    static const bool ready = field.SetUp();
    if (!CheckSteadySetUp(state, ready, "the power-up field could not be set up", g_failed))
    {
        return;
    }
    for (auto _ : state)
    {
        std::vector<double> frames;
        frames.reserve(kFrames);
        SteadyRun run = RunSteadyFrames(
            g_allocationCount, kWarmUpFrames, kFrames,
            [&](int, bool measured)
            {
                const double start = ThreadCpuSeconds();
                field.Frame();
                const double us = (ThreadCpuSeconds() - start) * 1e6;
                if (measured)
                {
                    frames.push_back(us);
                }
            },
            [] { return true; });
        // The load is judged once, after the last frame.
        run.busy = field.Busy();
        const double median = Median(frames);
        std::printf("powerupframe: %.1f us CPU per frame, %.0f%% of the %.0f us budget; %.3f allocations per "
                    "steady frame%s\n",
                    median, 100.0 * median / kBudgetUs, kBudgetUs, double(run.allocations) / kFrames,
                    run.busy ? "" : "; the field lost its load");
        state.counters["frame_us"] = median;
        state.counters["allocations_per_frame"] = double(run.allocations) / kFrames;
        JudgeSteadyRun(state, run, "the field lost its load", g_failed);
    }
}
BENCHMARK(BM_PowerUpFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    return RunSteadyBenchmarks(argc, argv, g_failed);
}
