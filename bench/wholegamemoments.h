// Benchmark helper: the whole game's scripted moments, shared by the frame benchmarks that run the game task
// as a player meets it (bench_wholegameframe, bench_screenframes): a classic game in play on the build's data,
// on a pbuffer or in a window, with
//  - busy: a dozen fruit and three bombs in flight (thrown by the waves' own throw, again as they fall away
//    or are cut), a slash trail swinging through the throws at the lower left, every splat of the pool
//    landed, the juice and smoke particles, six pop-ups running and the score power's board;
//  - pinata: the super pomegranate's pinata sliced on every other frame, so that its cycles end one after
//    another and the field stays in the burst's end phase (shock wave, pieces, seeds, slow motion).
// A frame is the script's step, the game task's update, its render passes and the swap (a pbuffer's waited
// for with glFinish), timed on the main thread's and the process's CPU and the wall clock.
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/controls/misscontrol.h"
#include "game/controls/superfruitcontrol.h"
#include "game/controls/superfruitpinata.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bladesettings.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/fruitlist.h"
#include "game/entities/rope.h"
#include "game/entities/splatpool.h"
#include "game/gamestartup.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask.h"
#include "game/hud/hud.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/powerups/powerupmanager.h"
#include "game/save/savedata.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/spawnerinfo.h"
#include "game/wavemanager/wavemanager.h"

#include "bench/busyfield.h"
#include "bench/gametaskbench.h"
#include "bench/pbufferbench.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace WholeGameScript
{
using namespace Pulpstrike;
using Vellum::u64;

// The game's logical display, drawn at each window scale.
constexpr int kLogicalWidth = 480;
constexpr int kLogicalHeight = 320;
// Warm-up frames before a moment's measure. The busy one's are long enough for a game's one-off growth to be
// done (each thrown type's first cut and drop add their statistics); the pinata's leave it most of its cycles.
constexpr int kBusyWarmUpFrames = 1200;
constexpr int kPinataWarmUpFrames = 240;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFlyingFruit = 12;
constexpr int kFlyingBombs = 3;
constexpr int kPopups = 6;
// The first fruit types of the list, plain fruit of one point each, thrown in turn.
constexpr int kThrownTypes = 8;
// A falling fruit or bomb below this height has its slot thrown again, and one past this far from the
// middle is out of the field's air.
constexpr float kRethrowBelow = -60.0f;
constexpr float kFieldReach = 240.0f;
// The middle of the trail's swing (BusyField::MoveStroke's stroke 0), and how near a bomb lifts it: far enough
// that the blade never passes near one either (a first near miss adds its statistic).
const Vector3 kTrailCentre(-150.0f, -150.0f, 0.0f);
constexpr float kTrailClearance = 200.0f;

class WholeGame
{
public:
    // The game task with the play field's pictures on a pbuffer, or in a window on the current X display,
    // at scale times the logical display's pixels each way, with what start-up loads besides for play, at
    // its first state (the title); whether it all came up.
    bool Load(int scale, bool window = false)
    {
        m_window = window;
        if (!EnterBenchPlayField(kLogicalWidth, kLogicalHeight, &m_save, scale, window))
        {
            std::fprintf(
                stderr, "wholegameframe: the pbuffer, the game's UI, ray picture or particles are missing\n");
            return false;
        }
        // What start-up loads besides for play: the power list, the super fruit's kinds and the rope.
        PowerUpManager::GetInstance().Load();
        SuperFruitControl::LoadStatics();
        SuperFruitPinata::LoadStatics();
        LoadRopeTexture();
        m_actors = ActorManager::GetInstance();
        m_pomegranate = FruitTypeFromName(Vellum::HashStringNoCase("super_pomegranate"), false);
        return true;
    }

    // A classic game in play, its waves halted: the scripted field alone.
    bool StartClassic()
    {
        // The fruit that fall away never end the game.
        if (StartBenchClassicGame(kDt) == nullptr)
        {
            std::fprintf(stderr, "wholegameframe: the classic game did not start\n");
            return false;
        }
        // The scripted field alone: the waves' spawn paths throw only what the script asks for.
        HaltBenchWaves();
        return true;
    }

    bool SetUp(int scale, bool window = false) { return Load(scale, window) && StartClassic(); }

    bool StartBusy()
    {
        std::vector<Fruit*> none;
        // One long stroke and the pool's splats.
        if (!BusyField::Fill(m_actors, 0, 0, 1, none, m_slashes))
        {
            return false;
        }
        m_fruit.assign(kFlyingFruit, Slot{});
        m_bombs.assign(kFlyingBombs, Slot{});
        // The bombs rise and fall on the right, each on its own line clear of the trail: a cut bomb would end
        // the game.
        for (int i = 0; i < kFlyingBombs; ++i)
        {
            m_bombSpawners[i].posX = 40 + 55 * i;
            m_bombSpawners[i].velX = 0.3f;
            m_bombSpawners[i].velY = 10.5f + 0.5f * float(i);
        }
        const float forever = 1.0e6f;
        if (PowerUpManager::GetInstance().ActivatePower(Vellum::HashStringNoCase("score_mult"),
                                                        Vector3(0.0f, 0.0f, 0.0f), &forever) == nullptr)
        {
            std::fprintf(stderr, "wholegameframe: the score power did not start\n");
            return false;
        }
        return MissControl::GetPoolCount() >= kPopups;
    }

    // The busy moment's script for frame: each fruit and bomb slot thrown again by the waves' own throw once
    // its last one is cut, gone or falling away (the new one's launch delay overlaps the old one's way out),
    // the pop-ups kept running, the trail's pointer moved.
    void ScriptBusy(int frame)
    {
        WaveManager& waves = WaveManager::GetInstance();
        for (size_t i = 0; i < m_fruit.size(); ++i)
        {
            Slot& slot = m_fruit[i];
            const auto* fruit = static_cast<const Fruit*>(slot.Live());
            if (fruit == nullptr || fruit->IsSliced() || FallingAway(*fruit))
            {
                slot.Hold(waves.SpawnFruit(1, int(i) % kThrownTypes, nullptr, 0));
            }
        }
        for (size_t i = 0; i < m_bombs.size(); ++i)
        {
            Slot& slot = m_bombs[i];
            const Entity* bomb = slot.Live();
            if (bomb == nullptr || FallingAway(*bomb))
            {
                slot.Hold(waves.SpawnBomb(1, &m_bombSpawners[i], 0));
            }
        }
        for (int i = 0; i < kPopups; ++i)
        {
            MissControl* popup = MissControl::GetPoolEntry(i);
            if (!popup->m_active)
            {
                popup->ShowCombo(Vector3(float(i * 60 - 150), 80.0f, 0.0f), 3 + (i + frame) % 6, 0, false);
            }
        }
        // The trail swings across the lower left of the field, where it cuts the fruit thrown through it:
        // juice, splats and particles; the others fly whole. Fruit passing by push bombs along, so like a
        // player it is lifted while a bomb comes near (a cut bomb would end the game).
        if (!BombNearTrail())
        {
            BusyField::MoveStroke(m_slashes.front(), 0, frame, 0);
        }
    }

    bool BombNearTrail() const
    {
        ActorManager::Iterator it;
        for (Entity* e = m_actors->GetFirst(kEntityTypeBomb, it); e != nullptr;
             e = m_actors->GetNext(kEntityTypeBomb, it))
        {
            const Vector3 offset = e->m_position - kTrailCentre;
            if ((e->m_flags & Entity::FLAG_DEAD) == 0 &&
                offset.x * offset.x + offset.y * offset.y < kTrailClearance * kTrailClearance)
            {
                return true;
            }
        }
        return false;
    }

    // Past the top of its flight and down in the field's lower part.
    static bool FallingAway(const Entity& thrown)
    {
        return thrown.m_velocity.y < 0.0f && thrown.m_position.y < kRethrowBelow;
    }

    // Fruit and bombs launched and in the field's air (whole or cut), and fruit pieces falling away.
    int FruitInFlight() const { return InFlight(kEntityTypeFruit); }
    int BombsInFlight() const { return InFlight(kEntityTypeBomb); }
    bool TrailAlive() const { return !m_slashes.empty() && m_slashes.front()->IsAlive(); }
    static int RunningPopups()
    {
        int running = 0;
        for (int i = 0; i < kPopups; ++i)
        {
            running += MissControl::GetPoolEntry(i)->m_active ? 1 : 0;
        }
        return running;
    }
    static bool ScoreBoardUp()
    {
        return PowerUpManager::GetInstance().IsPowerActive(Vellum::HashStringNoCase("score_mult")) != nullptr;
    }

    // The busy moment's field goes; the pinata's pomegranate is hung.
    bool StartPinata()
    {
        // Every fruit and bomb goes, those whose slots were thrown again while they fell away too, and the
        // trail: one left could cut a bomb.
        KillPlayfield();
        m_fruit.clear();
        m_bombs.clear();
        Frame(0, nullptr, nullptr, nullptr);
        if (m_pomegranate < 0)
        {
            std::fprintf(stderr, "wholegameframe: the fruit list has no super pomegranate\n");
            return false;
        }
        m_pinataFruit = static_cast<Fruit*>(m_actors->CreateEntity(kEntityTypeFruit));
        if (m_pinataFruit == nullptr)
        {
            return false;
        }
        m_pinataFruit->Init(0, EntityWord(m_pomegranate), 0);
        m_pinataFruit->Launch(0.0f);
        m_pinataFruit->m_position = Vector3(0.0f, 20.0f, 0.0f);
        m_pinataFruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        m_pinataFruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        return dynamic_cast<SuperFruitPinata*>(SuperFruitControl::Find(m_pinataFruit)) != nullptr;
    }

    // The pinata's script: a stroke across the pomegranate every other frame, ended the frame after.
    void ScriptPinata(int frame)
    {
        if (frame % 2 == 0)
        {
            const Vector3 stroke(30.0f, 0.0f, 0.0f);
            m_pinataFruit->Slice(nullptr, 0, 0, &stroke);
        }
        else
        {
            SlashComboEvent().Invoke(nullptr);
        }
    }
    bool InEndPhase() const
    {
        const auto* pinata = dynamic_cast<const SuperFruitPinata*>(SuperFruitControl::Find(m_pinataFruit));
        return pinata != nullptr && pinata->GetBurstClock() >= 0.0f;
    }

    // One whole frame: the script, the update, the render passes and the swap, finished (in a window, swapped). The main thread's
    // and the process's CPU milliseconds, and the wall-clock milliseconds until the picture was done.
    void Frame(int frame, double* mainMs, double* processMs, double* wallMs)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const double process = ProcessCpuMilliseconds();
        const double start = ThreadCpuSeconds();
        if (m_pinataFruit != nullptr)
        {
            ScriptPinata(frame);
        }
        else if (!m_fruit.empty())
        {
            ScriptBusy(frame);
        }
        gameWork.scaledFrameTime = kDt;
        GameTaskUpdate(kDt, !gameWork.paused);
        Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
        display->BeginFrame();
        GameTaskRender(kDt, true);
        display->EndFrame();
        // A window's frame ends at its swap, as the game's loop ends it; a pbuffer's is waited for.
        if (m_window)
        {
            display->Present();
        }
        else
        {
            glFinish();
        }
        if (mainMs != nullptr)
        {
            *mainMs = (ThreadCpuSeconds() - start) * 1e3;
            *processMs = ProcessCpuMilliseconds() - process;
            *wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        }
    }

private:
    // One thrown fruit or bomb of the script, known by its registered id: a dead entity's memory may come
    // back as another entity, which never has the id.
    struct Slot
    {
        Entity* entity = nullptr;
        Vellum::u16 id = 0;

        Entity* Live() const
        {
            return entity != nullptr && id != 0 && FindEntityById(0, id) == entity &&
                           (entity->m_flags & Entity::FLAG_DEAD) == 0
                       ? entity
                       : nullptr;
        }
        void Hold(Entity* thrown)
        {
            entity = thrown;
            id = thrown != nullptr ? thrown->m_id : Vellum::u16(0);
        }
    };

    // Entities of type launched and not dead, inside the field or within a fruit's reach of its edges.
    int InFlight(int type) const
    {
        int count = 0;
        ActorManager::Iterator it;
        for (Entity* e = m_actors->GetFirst(type, it); e != nullptr; e = m_actors->GetNext(type, it))
        {
            if ((e->m_flags & Entity::FLAG_DEAD) != 0 || std::fabs(e->m_position.y) > kFieldReach)
            {
                continue;
            }
            const bool launched = type == kEntityTypeFruit ? static_cast<const Fruit*>(e)->HasLaunched()
                                                           : static_cast<const Bomb*>(e)->HasLaunched();
            count += launched ? 1 : 0;
        }
        return count;
    }

    SaveData m_save;
    bool m_window = false;
    ActorManager* m_actors = nullptr;
    std::vector<Slot> m_fruit;
    std::vector<Slot> m_bombs;
    SPAWNER_INFO m_bombSpawners[kFlyingBombs];
    std::vector<SlashEntity*> m_slashes;
    Fruit* m_pinataFruit = nullptr;
    int m_pomegranate = -1;
};

} // namespace WholeGameScript
