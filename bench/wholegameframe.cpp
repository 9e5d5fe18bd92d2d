// The whole game's frame as a player meets it: the game task with the build's data on an EGL pbuffer of the
// 480 x 320 window and of the 960 x 640 window of scale 2 (the same logical display drawn with four times the
// pixels: only the GL work should grow, not the main thread's), a classic game in play, in two scripted
// moments of 2,000 frames each (bench/wholegamemoments.h): busy (a dozen fruit and three bombs in flight, a
// slash trail, the splats, particles, pop-ups and the score power's board) and the pinata's end phase.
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
#include "engine/userinterface/userinterfacemanager.h"
#include "game/controls/misscontrol.h"
#include "game/core/gamework.h"
#include "game/entities/splatpool.h"
#include "game/utils/particlemanager.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"
#include "bench/wholegamemoments.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace
{
using namespace WholeGameScript;

constexpr int kFrames = 2000;
constexpr double kFrameBudgetMs = 16.7;
constexpr double kMainThreadBudgetMs = 2.0;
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

// A moment measured: its warm-up frames, then Frames() frames timed, stillBusy() asked after each.
template <typename Check> bool Measure(WholeGame& game, Figures& out, int warmUpFrames, Check stillBusy)
{
    std::vector<double> main;
    std::vector<double> process;
    std::vector<double> wall;
    main.reserve(Frames());
    process.reserve(Frames());
    wall.reserve(Frames());
    for (int frame = 0; frame < warmUpFrames; ++frame)
    {
        game.Frame(frame, nullptr, nullptr, nullptr);
    }
    u64 allocations = 0;
    bool busy = true;
    for (int frame = 0; frame < Frames(); ++frame)
    {
        double mainMs = 0.0;
        double processMs = 0.0;
        double wallMs = 0.0;
        const u64 before = g_allocationCount.load();
        game.Frame(warmUpFrames + frame, &mainMs, &processMs, &wallMs);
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
        Measure(game, busy, kBusyWarmUpFrames,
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
    Measure(game, pinata, PinataWarmUpFrames(),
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
