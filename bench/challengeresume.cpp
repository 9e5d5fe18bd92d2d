// A challenge run suspended and resumed in its fourth tier (the chapter's finale, its bonus intro running,
// every earlier tier's rounds played): the game task brought up on a 480 x 320 EGL pbuffer with the build's
// data and the shipped chapter, then, one after the other, the controller's SaveState into a copy of the save
// record, the save file's atomic write of that copy (temporary file, fsync, rename, into the save mount of the
// program's scratch home), and RestoreState of the copy into a fresh controller. Before timing, the restored run
// must stand in the same tier, state and selection with the same total. No peer: each step's median wall
// time is printed against the 16.7 ms frame (a suspend or a resume must not cost a frame), and for the write
// its main-thread CPU time too (the fsync's wait on the shared disk is not the game's work).
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengetier.h"
#include "game/core/gamework.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"

#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/gametaskbench.h"
#include "bench/threadcpu.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kReps = 40;
constexpr double kFrameMs = 1000.0 / 60.0;

SaveData g_save;
double g_saveMs = 0.0;
double g_writeMs = 0.0;
double g_writeCpuMs = 0.0;
double g_restoreMs = 0.0;
bool g_ready = false;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

ChallengeControl* Control()
{
    return ChallengeControl::GetCurrent();
}

// The run in its fourth tier: each earlier tier's rounds played (one failed), the finale's challenge set up
// and its bonus intro begun, with a total and a lost life.
bool EnterFourthTier()
{
    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    if (tiers.size() < 4)
    {
        return false;
    }
    gameWork.gameMode = 1;
    CreateModeControl();
    ChallengeControl* control = Control();
    if (control == nullptr)
    {
        return false;
    }
    control->Start();
    for (int t = 0; t < 3; ++t)
    {
        ChallengeTier* tier = tiers[std::size_t(t)];
        tier->ResetRounds();
        for (int round = 0; round < tier->GetRoundsToComplete(); ++round)
        {
            tier->SetSelectedIndex(round);
            tier->SetResult(round == 1 ? 2 : 1);
        }
    }
    ChallengeTier* finale = tiers[3];
    finale->ResetRounds();
    finale->SetSelectedIndex(0);
    control->SetCurrentTier(finale);
    control->SetCurrentChallenge(finale->GetCurrentChallenge());
    control->SetUpChallenge(false);
    control->GetRunStats().AddChallengeScore(1250);
    control->GetRunStats().RecordFailure();
    control->OnUiFinished(0);
    return control->GetState() == ChallengeControl::kStateBonusIntro;
}

bool SetUp()
{
    static bool s_tried = false;
    if (s_tried)
    {
        return g_ready;
    }
    s_tried = true;
    // The save is written into the save mount of the program's scratch home (bench/scratchhome.h).
    if (!EnterBenchGameTask(kWidth, kHeight))
    {
        std::fprintf(stderr, "challengeresume: no game task on the pbuffer\n");
        return false;
    }
    gameWork.saveData = &g_save;
    if (!EnterFourthTier())
    {
        std::fprintf(stderr, "challengeresume: the run did not reach its fourth tier\n");
        return false;
    }
    // The check: a save restored into a fresh controller stands where the run stood.
    SaveData copy = g_save;
    Control()->SaveState(copy);
    ChallengeTier* tier = Control()->GetCurrentTier();
    CreateModeControl();
    Control()->RestoreState(copy);
    g_ready = Control()->GetCurrentTier() == tier && Control()->GetState() == ChallengeControl::kStateBonusIntro &&
              Control()->GetRunStats().GetTotal() == 1250 && Control()->GetRunStats().GetMisses() == 1 &&
              WriteSaveData(&copy);
    if (!g_ready)
    {
        std::fprintf(stderr, "challengeresume: the restored run differs from the saved one, or the save failed\n");
    }
    return g_ready;
}

void BM_ChallengeResume(benchmark::State& state)
{
    if (!SetUp())
    {
        state.SkipWithError("the run could not be set up");
        return;
    }
    std::vector<double> saves;
    std::vector<double> writes;
    std::vector<double> writeCpus;
    std::vector<double> restores;
    for (auto _ : state)
    {
        for (int rep = 0; rep < kReps; ++rep)
        {
            SaveData copy = g_save;
            const Clock::time_point start = Clock::now();
            Control()->SaveState(copy);
            const Clock::time_point saved = Clock::now();
            const double cpuBefore = ThreadCpuSeconds();
            benchmark::DoNotOptimize(WriteSaveData(&copy));
            writeCpus.push_back((ThreadCpuSeconds() - cpuBefore) * 1e3);
            const Clock::time_point written = Clock::now();
            CreateModeControl();
            const Clock::time_point made = Clock::now();
            Control()->RestoreState(copy);
            const Clock::time_point restored = Clock::now();
            saves.push_back(Ms(start, saved));
            writes.push_back(Ms(saved, written));
            restores.push_back(Ms(made, restored));
        }
    }
    g_saveMs = Median(saves);
    g_writeMs = Median(writes);
    g_writeCpuMs = Median(writeCpus);
    g_restoreMs = Median(restores);
    state.counters["save_ms"] = g_saveMs;
    state.counters["write_ms"] = g_writeMs;
    state.counters["restore_ms"] = g_restoreMs;
}
} // namespace

BENCHMARK(BM_ChallengeResume)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const int status = RunCheckedBenchmarks(argc, argv);
    std::printf("challengeresume: a challenge run in its fourth tier, wall time per step (median of %d)\n", kReps);
    std::printf("  SaveState     %.3f ms: %.1f%% of the %.1f ms frame\n", g_saveMs, 100.0 * g_saveMs / kFrameMs, kFrameMs);
    std::printf("  atomic write  %.3f ms: %.1f%% of the frame (%.3f ms of it the main thread's CPU: %.1f%%)\n", g_writeMs,
                100.0 * g_writeMs / kFrameMs, g_writeCpuMs, 100.0 * g_writeCpuMs / kFrameMs);
    std::printf("  RestoreState  %.3f ms: %.1f%% of the frame\n", g_restoreMs, 100.0 * g_restoreMs / kFrameMs);
    DeleteModeControl();
    gameWork.saveData = nullptr;
    EndBenchGameTask();
    return status == 0 && g_ready ? 0 : 1;
}
