// Benchmark helper: the console reporter that also keeps each benchmark's CPU time per iteration, so a
// program can print its side-by-side summary after the runs.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class CpuTimeReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
            {
                m_milliseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }

    // Benchmark name -> CPU time per iteration in the benchmark's unit (milliseconds where they use it).
    const std::map<std::string, double>& GetTimes() const { return m_milliseconds; }

private:
    std::map<std::string, double> m_milliseconds;
};

// The main of a benchmark program that prints its own side-by-side summary: runs the benchmarks the command
// line selects through a CpuTimeReporter, then hands it to printSummary. 1 for an unknown argument.
template <typename PrintSummary>
int RunBenchmarksWithSummary(int argc, char** argv, PrintSummary printSummary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
