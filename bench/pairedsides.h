// Benchmark helper: two sides of one job timed alternately, A B A B ..., so that both see the same machine
// load, with the machine's load average beside the figures. Each round times one call of each side in the
// calling thread's CPU time; the summary gives each side's median with its quartiles and the median of the
// rounds' own ratios A / B with their lowest and highest.
#pragma once

#include "bench/benchmedian.h"
#include "bench/threadcpu.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The first three fields of /proc/loadavg ("1.23 0.98 0.77"), or "?" where it cannot be read.
inline std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(file >> one >> five >> fifteen))
    {
        return "?";
    }
    return one + " " + five + " " + fifteen;
}

struct PairedTimes
{
    std::vector<double> a;      // seconds per call, side A
    std::vector<double> b;      // side B
    std::vector<double> ratios; // a[i] / b[i]
    std::string loadBefore;
    std::string loadAfter;
};

// rounds rounds of sideA() then sideB(), each timed in the calling thread's CPU seconds.
template <typename A, typename B> PairedTimes RunPaired(int rounds, A&& sideA, B&& sideB)
{
    PairedTimes times;
    times.loadBefore = LoadAverage();
    for (int round = 0; round < rounds; ++round)
    {
        double start = ThreadCpuSeconds();
        sideA();
        const double a = ThreadCpuSeconds() - start;
        start = ThreadCpuSeconds();
        sideB();
        const double b = ThreadCpuSeconds() - start;
        times.a.push_back(a);
        times.b.push_back(b);
        times.ratios.push_back(b > 0.0 ? a / b : 0.0);
    }
    times.loadAfter = LoadAverage();
    return times;
}

// One line: "what: A 1.234 ms [1.2 .. 1.3], B 0.456 ms [..], ratio 2.71 (2.50 .. 2.90), 21 rounds, load x -> y".
// scale turns seconds into the unit.
inline void PrintPaired(const char* what, const char* nameA, const char* nameB, const PairedTimes& times,
                        double scale, const char* unit)
{
    const auto [a25, a75] = Quartiles(times.a);
    const auto [b25, b75] = Quartiles(times.b);
    std::printf("%s: %s %.3f %s [%.3f .. %.3f], %s %.3f %s [%.3f .. %.3f], ratio %.2f (%.2f .. %.2f), "
                "%zu rounds, load %s -> %s\n",
                what, nameA, Median(times.a) * scale, unit, a25 * scale, a75 * scale, nameB,
                Median(times.b) * scale, unit, b25 * scale, b75 * scale, Median(times.ratios),
                *std::min_element(times.ratios.begin(), times.ratios.end()),
                *std::max_element(times.ratios.begin(), times.ratios.end()), times.a.size(),
                times.loadBefore.c_str(), times.loadAfter.c_str());
}
