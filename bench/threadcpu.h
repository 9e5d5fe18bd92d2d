// Benchmark helpers: the calling thread's CPU time, which leaves out llvmpipe's rasterising threads, and the
// whole process's.
#pragma once

#include <ctime>

// Seconds of CPU the calling thread has used.
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Milliseconds of CPU the whole process has used (every thread, a peer's own threads included).
inline double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
