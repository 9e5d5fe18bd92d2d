// Benchmark helper: the calling thread's CPU time, which leaves out llvmpipe's rasterising threads.
#pragma once

#include <ctime>

// Seconds of CPU the calling thread has used.
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
