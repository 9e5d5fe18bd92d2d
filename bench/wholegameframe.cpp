// The whole game's frame as a player meets it: the game task with the build's data on an EGL pbuffer at the
// window's 480 x 320 and at 1280 x 720, a classic game in play, in two scripted moments of 2,000 frames each:
//  - busy: a dozen fruit and three bombs in flight (thrown again as they fall away), a slash trail swinging
//    through the throws at the lower left, every splat of the pool landed, the juice and smoke particles,
//    six pop-ups running and the score power's board;
//  - pinata: the super pomegranate's pinata sliced on every other frame, so that its cycles end one after
//    another and the field stays in the burst's end phase (shock wave, pieces, seeds, slow motion).
// A frame is the pointer's event, the game task's update, its render passes and the swap, waited for with
// glFinish. Per frame it prints the process's CPU milliseconds (every thread: llvmpipe's rasterisers too) and
// the main thread's, mean and 99th percentile, against the 16.7 ms frame and the main thread also against
// its 2 ms share; llvmpipe's share of the frame (the process's CPU the main thread did not use); and the
// allocations per frame once warm, which must be none. LP_NUM_THREADS is pinned (4 unless the environment
// sets it) and printed. Each size runs in a child process of its own, since a display comes up once a
// process. Exits 1 when a moment could not be set up, lost its load or a warm frame allocated; the time
// budgets are reported, not enforced (the figures depend on the machine's load).
//
// The program counts every call of the global operator new (bench/countingnew.h).
#include "engine/display/displaymanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/entities/bladesettings.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/fruitlist.h"
#include "game/entities/rope.h"
#include "game/entities/splatpool.h"
#include "game/gameflow.h"
#include "game/gamestartup.h"
#include "game/gametask/gametask.h"
#include "game/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/misscontrol.h"
#include "game/hud/superfruitcontrol.h"
#include "game/hud/superfruitpinata.h"
#include "game/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/save/savedata.h"
#include "game/utils/particlemanager.h"
#include "game/utils/powerupmanager.h"
#include "game/wavemanager/wavemanager.h"

#include "bench/busyfield.h"
#include "bench/countingnew.h"
#include "bench/gametaskbench.h"
#include "bench/pbufferbench.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::u64;

constexpr int kFrames = 2000;
constexpr int kWarmUpFrames = 240;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 16.7;
constexpr double kMainThreadBudgetMs = 2.0;
constexpr int kFlyingFruit = 12;
constexpr int kFlyingBombs = 3;
constexpr int kPopups = 6;
constexpr const char* kDefaultThreads = "4";

struct Figures
{
    double processMean = 0.0;
    double processP99 = 0.0;
    double mainMean = 0.0;
    double mainP99 = 0.0;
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
    bool SetUp(int width, int height)
    {
        if (!EnterBenchPlayField(width, height, &m_save))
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
        gameWork.gameMode = 0;
        gameWork.developerResult = 1; // the fruit that fall away never end the game
        CreateModeControl();
        StartGame();
        OriginalModeControl* classic = GetOriginalModeControl();
        for (int i = 0;
             i < 600 && classic != nullptr && classic->GetState() != OriginalModeControl::kStatePlaying; ++i)
        {
            GameTaskUpdate(kDt, true);
        }
        if (classic == nullptr || classic->GetState() != OriginalModeControl::kStatePlaying)
        {
            std::fprintf(stderr, "wholegameframe: the classic game did not start\n");
            return false;
        }
        // The scripted field alone: nothing thrown by the waves, nothing critical.
        WaveManager::GetInstance().SetThrowerEnabled(false);
        WaveManager::GetInstance().SetCriticalRate(0.0f);
        gameWork.criticalChance = 0;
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
        for (int i = 0; i < kFlyingFruit; ++i)
        {
            m_fruit.push_back(nullptr);
        }
        for (int i = 0; i < kFlyingBombs; ++i)
        {
            m_bombs.push_back(nullptr);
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

    // The busy moment's script for frame: fruit and bombs thrown again once they fall away or are cut, the
    // pop-ups kept running, the trail's pointer moved.
    void ScriptBusy(int frame)
    {
        for (size_t i = 0; i < m_fruit.size(); ++i)
        {
            Fruit*& fruit = m_fruit[i];
            if (fruit == nullptr || (fruit->m_flags & Entity::FLAG_DEAD) != 0 ||
                fruit->m_position.y < -220.0f)
            {
                if (fruit != nullptr && (fruit->m_flags & Entity::FLAG_DEAD) == 0)
                {
                    fruit->m_flags |= Entity::FLAG_DEAD;
                }
                fruit = Throw(int(i) % 8, -200.0f + 36.0f * float(i), 380.0f + 10.0f * float(i % 4));
            }
        }
        for (size_t i = 0; i < m_bombs.size(); ++i)
        {
            Bomb*& bomb = m_bombs[i];
            if (bomb == nullptr || (bomb->m_flags & Entity::FLAG_DEAD) != 0 || bomb->m_position.y < -220.0f)
            {
                if (bomb != nullptr && (bomb->m_flags & Entity::FLAG_DEAD) == 0)
                {
                    bomb->m_flags |= Entity::FLAG_DEAD;
                }
                bomb = static_cast<Bomb*>(m_actors->CreateEntity(kEntityTypeBomb));
                if (bomb != nullptr)
                {
                    bomb->Init(0, 0, 0);
                    bomb->SetVariant(int(i) % 2);
                    bomb->m_position = Vector3(-150.0f + 150.0f * float(i), -170.0f, 0.0f);
                    bomb->m_velocity = Vector3(0.0f, 360.0f, 0.0f);
                }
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
        // juice, splats and particles; the others fly whole.
        BusyField::MoveStroke(m_slashes.front(), 0, frame, 0);
    }

    // A fruit of type thrown up from below at x with upward speed vy.
    Fruit* Throw(int type, float x, float vy)
    {
        auto* fruit = static_cast<Fruit*>(m_actors->CreateEntity(kEntityTypeFruit));
        if (fruit == nullptr)
        {
            return nullptr;
        }
        fruit->Init(0, EntityWord(type), 0);
        fruit->Launch(0.0f);
        // After the launch, which takes a fruit out of play when the waves' fruit multiplier is below 1 (the
        // waves throw nothing here).
        fruit->m_position = Vector3(x, -170.0f, 0.0f);
        fruit->m_velocity = Vector3(x < 0.0f ? 40.0f : -40.0f, vy, 0.0f);
        return fruit;
    }

    // The busy moment's pieces go; the pinata's pomegranate is hung.
    bool StartPinata()
    {
        for (Fruit* fruit : m_fruit)
        {
            if (fruit != nullptr)
            {
                fruit->m_flags |= Entity::FLAG_DEAD;
            }
        }
        for (Bomb* bomb : m_bombs)
        {
            if (bomb != nullptr)
            {
                bomb->m_flags |= Entity::FLAG_DEAD;
            }
        }
        m_fruit.clear();
        m_bombs.clear();
        Frame(0, nullptr, nullptr);
        if (m_pomegranate < 0)
        {
            std::fprintf(stderr, "wholegameframe: the fruit list has no super pomegranate\n");
            return false;
        }
        m_pinataFruit = Throw(m_pomegranate, 0.0f, 0.0f);
        if (m_pinataFruit == nullptr)
        {
            return false;
        }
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
    // and the process's CPU milliseconds.
    void Frame(int frame, double* mainMs, double* processMs)
    {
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
        }
    }

    template <typename Check> bool Measure(Figures& out, Check stillBusy)
    {
        std::vector<double> main;
        std::vector<double> process;
        main.reserve(kFrames);
        process.reserve(kFrames);
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
        {
            Frame(frame, nullptr, nullptr);
        }
        u64 allocations = 0;
        bool busy = true;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            double mainMs = 0.0;
            double processMs = 0.0;
            const u64 before = g_allocationCount.load();
            Frame(kWarmUpFrames + frame, &mainMs, &processMs);
            allocations += g_allocationCount.load() - before;
            main.push_back(mainMs);
            process.push_back(processMs);
            busy = busy && stillBusy();
        }
        out.mainMean = Mean(main);
        out.mainP99 = Percentile99(main);
        out.processMean = Mean(process);
        out.processP99 = Percentile99(process);
        out.allocationsPerFrame = double(allocations) / kFrames;
        return busy;
    }

    // Fruit in play, whole or cut in halves.
    int LiveFruit() const { return int(m_actors->GetCount(kEntityTypeFruit)); }

private:
    SaveData m_save;
    ActorManager* m_actors = nullptr;
    std::vector<Fruit*> m_fruit;
    std::vector<Bomb*> m_bombs;
    std::vector<SlashEntity*> m_slashes;
    Fruit* m_pinataFruit = nullptr;
    int m_pomegranate = -1;
};

void Print(const char* moment, int width, int height, const Figures& f)
{
    const double llvmpipe = f.processMean > 0.0 ? 100.0 * (f.processMean - f.mainMean) / f.processMean : 0.0;
    std::printf(
        "wholegameframe %s at %d x %d: process CPU %.2f ms mean, %.2f ms p99 (%.0f%% of the %.1f ms frame); "
        "main thread %.2f ms mean, %.2f ms p99 (%.0f%% of its %.1f ms); llvmpipe %.0f%% of the frame; "
        "%.3f allocations per warm frame\n",
        moment, width, height, f.processMean, f.processP99, 100.0 * f.processMean / kFrameBudgetMs,
        kFrameBudgetMs, f.mainMean, f.mainP99, 100.0 * f.mainMean / kMainThreadBudgetMs, kMainThreadBudgetMs,
        llvmpipe, f.allocationsPerFrame);
}

// Both moments at one size; 0 when each was set up, stayed busy and allocated nothing once warm.
int RunAtSize(int width, int height)
{
    WholeGame game;
    if (!game.SetUp(width, height) || !game.StartBusy())
    {
        std::fprintf(stderr, "wholegameframe: the busy moment could not be set up at %d x %d\n", width,
                     height);
        return 1;
    }
    int failed = 0;
    Figures busy;
    // Fruit in play after each frame, on average: those that fell away this frame are thrown again at the
    // next one's start.
    double fruitInPlay = 0.0;
    game.Measure(busy,
                 [&]
                 {
                     fruitInPlay += double(game.LiveFruit()) / kFrames;
                     return true;
                 });
    if (fruitInPlay < kFlyingFruit - 2)
    {
        std::fprintf(stderr, "wholegameframe: the busy moment lost its fruit (%.1f in play on average)\n",
                     fruitInPlay);
        failed = 1;
    }
    Print("busy classic", width, height, busy);
    std::printf("  %.1f fruit in play on average\n", fruitInPlay);
    if (!game.StartPinata())
    {
        std::fprintf(stderr, "wholegameframe: the pinata could not be hung\n");
        std::fflush(stdout);
        return 1;
    }
    Figures pinata;
    int endPhaseFrames = 0;
    game.Measure(pinata,
                 [&]
                 {
                     endPhaseFrames += game.InEndPhase() ? 1 : 0;
                     return true;
                 });
    Print("pinata end phase", width, height, pinata);
    std::printf("  %d of the %d pinata frames in the burst's end phase\n", endPhaseFrames, kFrames);
    if (endPhaseFrames < kFrames / 2)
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

int main()
{
    setenv("LP_NUM_THREADS", kDefaultThreads, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("wholegameframe: LP_NUM_THREADS=%s, %d frames a moment after %d warm-up frames\n",
                std::getenv("LP_NUM_THREADS"), kFrames, kWarmUpFrames);
    std::fflush(stdout);
    int status = 0;
    for (const auto& [width, height] : {std::pair{480, 320}, std::pair{1280, 720}})
    {
        const pid_t child = fork();
        if (child == 0)
        {
            std::_Exit(RunAtSize(width, height));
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
