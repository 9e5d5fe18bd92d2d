// Benchmark helper: the command line of the benchmarks that run reps of frames: "--smoke" (2 reps of 2
// frames, for CI), "--reps N", "--frames N".
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// Reads the options into reps and frames (left as they are unless given); false, after the usage line on
// stderr, for anything else.
inline bool ParseRepsAndFrames(int argc, char** argv, int& reps, int& frames)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--smoke")
        {
            reps = 2;
            frames = 2;
        }
        else if (arg == "--reps" && i + 1 < argc)
        {
            reps = std::max(1, std::atoi(argv[++i]));
        }
        else if (arg == "--frames" && i + 1 < argc)
        {
            frames = std::max(1, std::atoi(argv[++i]));
        }
        else
        {
            std::fprintf(stderr, "usage: %s [--smoke] [--reps N] [--frames N]\n", argv[0]);
            return false;
        }
    }
    return true;
}
