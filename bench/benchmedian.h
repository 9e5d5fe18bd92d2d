// Benchmark helper: the median of a run's samples as the frame benchmarks report it (the upper of the two
// middle values for an even count; a run has at least one sample).
#pragma once

#include <algorithm>
#include <vector>

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
