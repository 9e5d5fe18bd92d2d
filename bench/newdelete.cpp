// Cost of one allocation and release of 16 to 256 bytes through the engine's tracked path (header, stack
// capture, live-block set) against the C++ runtime's own operator new and delete, side by side.
#include "bench/cputimereporter.h"
#include "engine/memory/VellumNew.h"

#include <benchmark/benchmark.h>

#include <new>
#include <utility>
#include <vector>

namespace
{
void SystemNewDelete(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    for (auto _ : state)
    {
        void* p = ::operator new(size);
        // Read only: GCC's AddressSanitizer build of the read-write form hands back a stack address as p.
        benchmark::DoNotOptimize(std::as_const(p));
        ::operator delete(p);
    }
}

void TrackedNewDelete(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    for (auto _ : state)
    {
        void* p = Vellum::TrackedAllocate(size, Vellum::kBlockAlignment, false);
        benchmark::DoNotOptimize(std::as_const(p));
        Vellum::TrackedFree(p);
    }
}

// With many live blocks the tracker's set is deeper: keep 10,000 alive while measuring.
void TrackedNewDeleteWithLiveBlocks(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    std::vector<void*> live;
    for (int i = 0; i < 10000; ++i)
    {
        live.push_back(Vellum::TrackedAllocate(64, Vellum::kBlockAlignment, false));
    }
    for (auto _ : state)
    {
        void* p = Vellum::TrackedAllocate(size, Vellum::kBlockAlignment, false);
        benchmark::DoNotOptimize(std::as_const(p));
        Vellum::TrackedFree(p);
    }
    for (void* p : live)
    {
        Vellum::TrackedFree(p);
    }
}
} // namespace

BENCHMARK(SystemNewDelete)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(TrackedNewDelete)->RangeMultiplier(2)->Range(16, 256);
BENCHMARK(TrackedNewDeleteWithLiveBlocks)->Arg(16)->Arg(256);

VELLUM_BENCHMARK_MAIN()
