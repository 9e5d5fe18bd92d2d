// The whole game's frame as a player meets it: the game task with the build's data on an EGL pbuffer of the
// 480 x 320 window and of the 960 x 640 window of scale 2 (the same logical display drawn with four times the
// pixels: only the GL work should grow, not the main thread's), a classic game in play, in two scripted
// moments of 2,000 frames each:
//  - busy: a dozen fruit and three bombs in flight (thrown by the waves' own throw, again as they fall away
//    or are cut), a slash trail swinging through the throws at the lower left, every splat of the pool
//    landed, the juice and smoke particles, six pop-ups running and the score power's board;
//  - pinata: the super pomegranate's pinata sliced on every other frame, so that its cycles end one after
//    another and the field stays in the burst's end phase (shock wave, pieces, seeds, slow motion).
// A frame is the pointer's event, the game task's update, its render passes and the swap, waited for with
// glFinish. Per frame it prints the process's CPU milliseconds (every thread: llvmpipe's rasterisers too),
// the main thread's and the wall-clock time until the picture was done (what sets the frame rate), mean and
// 99th percentile, against the 16.7 ms frame and the main thread also against
// its 2 ms share; the driver's share of the frame (the process's CPU the main thread did not use: llvmpipe's
// rasterisers and the driver's dispatch thread, which does the draws' vertex work); and the allocations per
// frame once warm, which must be none. LP_NUM_THREADS is pinned (4 unless the environment sets it) and
// printed; "mesa_glthread=false" in the environment keeps the driver's work on the main thread.
// "--scale 1" or "--scale 2" runs one size alone. Each size runs in a child process of its own, since a
// display comes up once a process. The busy moment's load is counted after each frame (fruit and bombs in
// flight, pop-ups running, splats and particles live, the trail and the board) and printed. Exits 1 when a
// moment could not be set up, lost its load or a warm frame allocated; a time budget not met is said, not
// enforced (the figures depend on the machine's load). "--smoke", CI's short run, measures 120 frames a
// moment after shorter warm-ups and checks the same.
//
// The program counts every call of the global operator new (bench/countingnew.h).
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
#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/gametaskbench.h"
#include "bench/pbufferbench.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

// The game's logical display, drawn at each window scale.
constexpr int kLogicalWidth = 480;
constexpr int kLogicalHeight = 320;
constexpr int kFrames = 2000;
// Warm-up frames before a moment's measure. The busy one's are long enough for a game's one-off growth to be
// done (each thrown type's first cut and drop add their statistics); the pinata's leave it most of its cycles.
constexpr int kBusyWarmUpFrames = 1200;
constexpr int kPinataWarmUpFrames = 240;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 16.7;
constexpr double kMainThreadBudgetMs = 2.0;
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
constexpr const char* kDefaultThreads = "4";

// The measured frames of a moment and the warm-up before each: fewer in CI's short run, which still checks
// the load and the allocations (the busy moment's pools and splats need their whole warm-up for that).
int Frames()
{
    return BenchSmokeOr(kFrames, 60);
}

int PinataWarmUpFrames()
{
    return BenchSmokeOr(kPinataWarmUpFrames, 120);
}

struct Figures
{
    double processMean = 0.0;
    double processP99 = 0.0;
    double mainMean = 0.0;
    double mainP99 = 0.0;
    double wallMean = 0.0;
    double wallP99 = 0.0;
    double allocationsPerFrame = 0.0;
};

double Mean(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}
double Percentile99(std::vector<double> values)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * 0.99))];
}

class WholeGame
{
public:
    bool SetUp(int scale)
    {
        if (!EnterBenchPlayField(kLogicalWidth, kLogicalHeight, &m_save, scale))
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
        // The fruit that fall away never end the game.
        if (StartBenchClassicGame(kDt) == nullptr)
        {
            std::fprintf(stderr, "wholegameframe: the classic game did not start\n");
            return false;
        }
        // The scripted field alone: the waves' spawn paths throw only what the script asks for.
        HaltBenchWaves();
        m_actors = ActorManager::GetInstance();
        m_pomegranate = FruitTypeFromName(Vellum::HashStringNoCase("super_pomegranate"), false);
        return true;
    }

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

    // One whole frame: the script, the update, the render passes and the swap, finished. The main thread's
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
        GameTaskUpdate(kDt, true);
        Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
        display->BeginFrame();
        GameTaskRender(kDt, true);
        display->EndFrame();
        glFinish();
        if (mainMs != nullptr)
        {
            *mainMs = (ThreadCpuSeconds() - start) * 1e3;
            *processMs = ProcessCpuMilliseconds() - process;
            *wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        }
    }

    template <typename Check> bool Measure(Figures& out, int warmUpFrames, Check stillBusy)
    {
        std::vector<double> main;
        std::vector<double> process;
        std::vector<double> wall;
        main.reserve(Frames());
        process.reserve(Frames());
        wall.reserve(Frames());
        for (int frame = 0; frame < warmUpFrames; ++frame)
        {
            Frame(frame, nullptr, nullptr, nullptr);
        }
        u64 allocations = 0;
        bool busy = true;
        for (int frame = 0; frame < Frames(); ++frame)
        {
            double mainMs = 0.0;
            double processMs = 0.0;
            double wallMs = 0.0;
            const u64 before = g_allocationCount.load();
            Frame(warmUpFrames + frame, &mainMs, &processMs, &wallMs);
            allocations += g_allocationCount.load() - before;
            main.push_back(mainMs);
            process.push_back(processMs);
            wall.push_back(wallMs);
            busy = stillBusy() && busy; // the check runs every frame: it tallies too
        }
        out.mainMean = Mean(main);
        out.mainP99 = Percentile99(main);
        out.processMean = Mean(process);
        out.processP99 = Percentile99(process);
        out.wallMean = Mean(wall);
        out.wallP99 = Percentile99(wall);
        out.allocationsPerFrame = double(allocations) / Frames();
        return busy;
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
    ActorManager* m_actors = nullptr;
    std::vector<Slot> m_fruit;
    std::vector<Slot> m_bombs;
    SPAWNER_INFO m_bombSpawners[kFlyingBombs];
    std::vector<SlashEntity*> m_slashes;
    Fruit* m_pinataFruit = nullptr;
    int m_pomegranate = -1;
};

void Print(const char* moment, int width, int height, const Figures& f)
{
    const double llvmpipe = f.processMean > 0.0 ? 100.0 * (f.processMean - f.mainMean) / f.processMean : 0.0;
    std::printf(
        "wholegameframe %s at %d x %d: process CPU %.2f ms mean, %.2f ms p99 (%.0f%% of the %.1f ms frame); "
        "main thread %.2f ms mean, %.2f ms p99 (%.0f%% of its %.1f ms); the driver's threads %.0f%% of the frame; "
        "%.3f allocations per warm frame\n",
        moment, width, height, f.processMean, f.processP99, 100.0 * f.processMean / kFrameBudgetMs,
        kFrameBudgetMs, f.mainMean, f.mainP99, 100.0 * f.mainMean / kMainThreadBudgetMs, kMainThreadBudgetMs,
        llvmpipe, f.allocationsPerFrame);
    std::printf("  wall clock %.2f ms mean, %.2f ms p99 a frame until its picture was done (%.0f%% of the %.1f ms "
                "frame)\n",
                f.wallMean, f.wallP99, 100.0 * f.wallMean / kFrameBudgetMs, kFrameBudgetMs);
    // The budgets are said, not enforced: the figures depend on the machine and its load.
    const struct
    {
        const char* what;
        double ms;
        double budgetMs;
    } budgets[] = {{"process CPU mean", f.processMean, kFrameBudgetMs},
                   {"process CPU p99", f.processP99, kFrameBudgetMs},
                   {"main-thread mean", f.mainMean, kMainThreadBudgetMs},
                   {"main-thread p99", f.mainP99, kMainThreadBudgetMs}};
    for (const auto& budget : budgets)
    {
        if (budget.ms > budget.budgetMs)
        {
            std::printf("  not met on this machine: %s %.2f ms over its %.1f ms\n", budget.what, budget.ms,
                        budget.budgetMs);
        }
    }
}

// Both moments at one window scale; 0 when each was set up, stayed busy and allocated nothing once warm.
int RunAtScale(int scale)
{
    const int width = kLogicalWidth * scale;
    const int height = kLogicalHeight * scale;
    WholeGame game;
    if (!game.SetUp(scale) || !game.StartBusy())
    {
        std::fprintf(stderr, "wholegameframe: the busy moment could not be set up at %d x %d\n", width,
                     height);
        return 1;
    }
    int failed = 0;
    Figures busy;
    // What the field holds after each frame, on average: the script throws again and restarts pop-ups at the
    // next one's start.
    double fruitInFlight = 0.0;
    double bombsInFlight = 0.0;
    double popups = 0.0;
    double splats = 0.0;
    double particles = 0.0;
    int trailFrames = 0;
    int boardFrames = 0;
    const bool playedOn =
        game.Measure(busy, kBusyWarmUpFrames,
                     [&]
                     {
                         fruitInFlight += double(game.FruitInFlight()) / Frames();
                         bombsInFlight += double(game.BombsInFlight()) / Frames();
                         popups += double(WholeGame::RunningPopups()) / Frames();
                         splats += double(GetActiveSplatCount()) / Frames();
                         particles +=
                             double(ParticleManager::GetInstance().GetLiveParticleCount()) / Frames();
                         trailFrames += game.TrailAlive() ? 1 : 0;
                         boardFrames += WholeGame::ScoreBoardUp() ? 1 : 0;
                         return gameWork.gameOverTime <= 0.0f;
                     });
    Print("busy classic", width, height, busy);
    std::printf(
        "  on average %.1f fruit and %.1f bombs in flight, %.1f pop-ups running, %.0f splats and %.0f "
        "particles live; the trail alive in %d and the score power's board up in %d of %d frames\n",
        fruitInFlight, bombsInFlight, popups, splats, particles, trailFrames, boardFrames, Frames());
    if (fruitInFlight < kFlyingFruit - 2 || bombsInFlight < kFlyingBombs - 1 || popups < kPopups - 1 ||
        splats < 1.0 || particles < 1.0 || trailFrames < Frames() * 3 / 4 || boardFrames < Frames() ||
        !playedOn)
    {
        if (!playedOn)
        {
            std::fprintf(stderr, "wholegameframe: a bomb was cut, and the game ended\n");
        }
        std::fprintf(stderr, "wholegameframe: the busy moment lost its load at %d x %d\n", width, height);
        failed = 1;
    }
    if (!game.StartPinata())
    {
        std::fprintf(stderr, "wholegameframe: the pinata could not be hung\n");
        std::fflush(stdout);
        return 1;
    }
    Figures pinata;
    int endPhaseFrames = 0;
    game.Measure(pinata, PinataWarmUpFrames(),
                 [&]
                 {
                     endPhaseFrames += game.InEndPhase() ? 1 : 0;
                     return true;
                 });
    Print("pinata end phase", width, height, pinata);
    std::printf("  %d of the %d pinata frames in the burst's end phase\n", endPhaseFrames, Frames());
    if (endPhaseFrames < Frames() / 2)
    {
        failed = 1;
    }
    if (busy.allocationsPerFrame > 0.0 || pinata.allocationsPerFrame > 0.0)
    {
        std::fprintf(stderr, "wholegameframe: warm frames allocated\n");
        failed = 1;
    }
    // The game's teardown is not part of the measure: the child ends once its figures are out.
    std::fflush(stdout);
    std::fflush(stderr);
    return failed;
}
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    int onlyScale = 0;
    for (int i = 1; i + 1 < argc; ++i)
    {
        if (std::strcmp(argv[i], "--scale") == 0)
        {
            onlyScale = std::atoi(argv[i + 1]);
        }
    }
    setenv("LP_NUM_THREADS", kDefaultThreads, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf(
        "wholegameframe: LP_NUM_THREADS=%s, %d frames a moment after %d (busy) and %d (pinata) warm-up "
        "frames\n",
        std::getenv("LP_NUM_THREADS"), Frames(), kBusyWarmUpFrames, PinataWarmUpFrames());
    std::fflush(stdout);
    int status = 0;
    if (onlyScale == 0 && BenchSmoke())
    {
        onlyScale = 1;
    }
    for (const int scale : {1, 2})
    {
        if (onlyScale != 0 && scale != onlyScale)
        {
            continue;
        }
        const pid_t child = fork();
        if (child == 0)
        {
            std::_Exit(RunAtScale(scale));
        }
        int result = 1;
        if (child < 0 || waitpid(child, &result, 0) != child || !WIFEXITED(result) ||
            WEXITSTATUS(result) != 0)
        {
            status = 1;
        }
    }
    return status;
}
