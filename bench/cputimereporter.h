// Benchmark helper: the console reporter that also keeps each benchmark's CPU time per iteration, so a
// program can print its side-by-side summary after the runs, and notes every benchmark that failed its own
// checks; and the main of every Google Benchmark program, which fails when one did.
//
// "--smoke", taken off the command line before Google Benchmark reads it, is the short run CI makes of every
// benchmark: each one runs for a moment (--benchmark_min_time=0.01), BenchSmoke() tells the program's own
// loops and paired rounds to shorten, and every check of what the benchmark produces still runs. A smoke
// run's timings mean nothing on a busy CI machine, so budgets are printed there, never failed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

inline bool& BenchSmokeFlag()
{
    static bool smoke = false;
    return smoke;
}

// Whether this is CI's short run ("--smoke").
inline bool BenchSmoke()
{
    return BenchSmokeFlag();
}

// full, or smoke in CI's short run.
template <typename T> T BenchSmokeOr(T full, T smoke)
{
    return BenchSmoke() ? smoke : full;
}

// Takes "--smoke" off the command line (argc and argv shortened) and notes it; whether it was there.
inline bool TakeBenchSmoke(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--smoke") == 0)
        {
            BenchSmokeFlag() = true;
        }
        else
        {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return BenchSmoke();
}

// In a smoke run a budget is said and never failed: whether a measured budget check should fail the program.
inline bool BenchBudgetFails(bool withinBudget)
{
    return !withinBudget && !BenchSmoke();
}

class CpuTimeReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
            {
                m_failures.push_back(run.benchmark_name() + ": " + run.error_message);
            }
            else if (run.run_type == Run::RT_Iteration)
            {
                m_milliseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }

    // Benchmark name -> CPU time per iteration in the benchmark's unit (milliseconds where they use it).
    const std::map<std::string, double>& GetTimes() const { return m_milliseconds; }

    // "name: error" of each benchmark that failed its checks (skipped with an error).
    const std::vector<std::string>& GetFailures() const { return m_failures; }

private:
    std::map<std::string, double> m_milliseconds;
    std::vector<std::string> m_failures;
};

// The main of a benchmark program that prints its own side-by-side summary: runs the benchmarks the command
// line selects ("--smoke" as above) through a CpuTimeReporter, then hands it to printSummary. 1 for an
// unknown argument, or when a benchmark failed its checks (each one named on stderr); 0 otherwise.
template <typename PrintSummary>
int RunBenchmarksWithSummary(int argc, char** argv, PrintSummary printSummary)
{
    TakeBenchSmoke(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    static char shortRun[] = "--benchmark_min_time=0.01";
    if (BenchSmoke())
    {
        // After the program's own flags: a smoke run is short whatever else they ask.
        args.push_back(shortRun);
    }
    args.push_back(nullptr);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
    {
        return 1;
    }
    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    for (const std::string& failure : reporter.GetFailures())
    {
        std::fprintf(stderr, "%s: FAILED %s\n", argv[0], failure.c_str());
    }
    return reporter.GetFailures().empty() ? 0 : 1;
}

// The same with no summary: the main of a program of benchmarks alone.
inline int RunCheckedBenchmarks(int argc, char** argv)
{
    return RunBenchmarksWithSummary(argc, argv, [](const CpuTimeReporter&) {});
}

// In place of BENCHMARK_MAIN(): a program whose exit code says whether every benchmark passed its checks.
#define VELLUM_BENCHMARK_MAIN()                                                                              \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        return RunCheckedBenchmarks(argc, argv);                                                             \
    }
