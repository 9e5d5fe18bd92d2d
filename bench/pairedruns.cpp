// Paired timing of two programs on a shared, noisy machine: runs command A and command B alternately
// (A B A B ...), each through /bin/sh, and prints per side the medians and the spread of the wall-clock
// time, of the CPU time (user and system, the command's children included) and of every figure the
// command prints as a line "@figure <name> <value> <unit>"; then each ratio B/A of the medians.
// It exits 1 when a run of either command ended with a non-zero status.
//
// Usage: bench_pairedruns [--runs N] 'command A' 'command B'      (N pairs, 10 by default)
// Each row ends with the range of the pairs' own ratios B/A; the machine's load is printed before and after.
// For example, the self-test run of an untracked build (A) against a tracked one (B), from the source folder
// (the two commands on one line):
//   bench_pairedruns 'cd build-untracked && ./pulpstrike /UT-QuitAfterTests'
//                    'cd build && ./pulpstrike /UT-QuitAfterTests'
#include "bench/pairedsides.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace
{
struct Side
{
    const char* command;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    std::map<std::string, std::vector<double>> figures; // by name
    std::map<std::string, std::string> units;
    int failedRuns = 0;
};

double Seconds(const timespec& t)
{
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Reads "@figure" lines out of the command's standard output; everything else it prints is dropped.
void ParseFigures(const std::string& output, Side& side)
{
    size_t at = 0;
    while (at < output.size())
    {
        size_t end = output.find('\n', at);
        if (end == std::string::npos)
        {
            end = output.size();
        }
        const std::string line = output.substr(at, end - at);
        char name[128];
        char unit[32];
        double value = 0;
        if (std::sscanf(line.c_str(), "@figure %127s %lf %31s", name, &value, unit) == 3)
        {
            side.figures[name].push_back(value);
            side.units[name] = unit;
        }
        at = end + 1;
    }
}

bool RunOnce(Side& side)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        std::perror("pipe");
        return false;
    }
    const double cpuBefore = ChildrenCpuSeconds();
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0)
    {
        std::perror("fork");
        return false;
    }
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl("/bin/sh", "sh", "-c", side.command, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], chunk, sizeof(chunk))) > 0)
    {
        output.append(chunk, size_t(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    side.wallMs.push_back((Seconds(end) - Seconds(start)) * 1e3);
    side.cpuMs.push_back((ChildrenCpuSeconds() - cpuBefore) * 1e3);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        ++side.failedRuns;
    }
    ParseFigures(output, side);
    return true;
}

double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians with their ranges, the ratio of the medians and the range of the pairs' own ratios (the runs
// of one pair follow each other, so they saw the same machine).
void PrintRow(const char* name, const char* unit, const std::vector<double>& a, const std::vector<double>& b)
{
    const double medianA = Median(a);
    const double medianB = Median(b);
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (a[i] > 0)
        {
            ratios.push_back(b[i] / a[i]);
        }
    }
    std::printf("%-20s A %10.3f %-3s [%.3f .. %.3f]   B %10.3f %-3s [%.3f .. %.3f]   B/A %.3f (pairs %.3f .. %.3f)\n",
                name, medianA, unit, *std::min_element(a.begin(), a.end()), *std::max_element(a.begin(), a.end()),
                medianB, unit, *std::min_element(b.begin(), b.end()), *std::max_element(b.begin(), b.end()),
                medianA > 0 ? medianB / medianA : 0.0,
                ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end()),
                ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end()));
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 10;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0)
    {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (argc - first != 2)
    {
        std::fprintf(stderr, "usage: %s [--runs N] 'command A' 'command B'\n", argv[0]);
        return 2;
    }
    Side sides[2];
    sides[0].command = argv[first];
    sides[1].command = argv[first + 1];
    const std::string loadBefore = LoadAverage();
    for (int r = 0; r < runs; ++r)
    {
        for (Side& side : sides)
        {
            if (!RunOnce(side))
            {
                return 1;
            }
        }
    }
    std::printf("A: %s\nB: %s\n%d runs each, alternating; medians [min .. max]; load %s -> %s\n", sides[0].command,
                sides[1].command, runs, loadBefore.c_str(), LoadAverage().c_str());
    PrintRow("wall", "ms", sides[0].wallMs, sides[1].wallMs);
    PrintRow("cpu", "ms", sides[0].cpuMs, sides[1].cpuMs);
    for (const auto& [name, values] : sides[0].figures)
    {
        const auto other = sides[1].figures.find(name);
        if (other != sides[1].figures.end() && !values.empty() && !other->second.empty())
        {
            PrintRow(name.c_str(), sides[0].units[name].c_str(), values, other->second);
        }
    }
    // A side that failed its own checks fails the pair: its figures are not to be trusted.
    bool failed = false;
    for (const Side& side : sides)
    {
        if (side.failedRuns != 0)
        {
            std::fprintf(stderr, "pairedruns: FAILED %d runs of \"%s\" ended with a non-zero status\n",
                         side.failedRuns, side.command);
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
