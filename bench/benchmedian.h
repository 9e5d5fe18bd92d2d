// Benchmark helper: the median of a run's samples as the frame benchmarks report it (the upper of the two
// middle values for an even count; a run has at least one sample).
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The lower and upper quartiles of a run's samples, for the spread printed beside a median.
inline std::pair<double, double> Quartiles(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 4], values[values.size() * 3 / 4]};
}
