// Allocation churn in the engine's own heaps and pools against the C++ runtime's operator new and delete
// doing the same work: the same seeded sizes released and reallocated in the same slots of a live set,
// side by side in one run. Compare each engine row with the NewDelete row of the same argument.
#include "bench/cputimereporter.h"
#include "engine/memory/linkedheap.h"
#include "engine/memory/memorypool.h"
#include "engine/memory/stlpoolallocator.h"

#include <benchmark/benchmark.h>

#include <new>
#include <random>
#include <vector>

namespace
{
using Vellum::u32;

constexpr u32 kLiveBlocks = 256;
constexpr u32 kOperationCount = 1u << 16; // a power of two: the loop wraps with a mask

// One step of the churn: release the block in slot, then allocate size bytes into it.
struct Operation
{
    u32 slot;
    u32 size;
};

std::vector<Operation> MakeOperations(u32 minSize, u32 maxSize)
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<u32> slots(0, kLiveBlocks - 1);
    std::uniform_int_distribution<u32> sizes(minSize, maxSize);
    std::vector<Operation> operations(kOperationCount);
    for (Operation& operation : operations)
    {
        operation.slot = slots(random);
        operation.size = sizes(random);
    }
    return operations;
}

// Sizes 16..maxSize, as the game's entities and the containers' nodes use them.
template <typename Allocate, typename Release>
void RunChurn(benchmark::State& state, Allocate allocate, Release release)
{
    const std::vector<Operation> operations = MakeOperations(16, u32(state.range(0)));
    std::vector<void*> live(kLiveBlocks);
    for (u32 i = 0; i < kLiveBlocks; ++i)
    {
        live[i] = allocate(operations[i].size);
    }
    u32 next = 0;
    for (auto _ : state)
    {
        const Operation& operation = operations[next++ & (kOperationCount - 1)];
        release(live[operation.slot]);
        live[operation.slot] = allocate(operation.size);
        benchmark::DoNotOptimize(live[operation.slot]);
    }
    for (void* block : live)
    {
        release(block);
    }
    state.SetItemsProcessed(state.iterations());
}

void NewDeleteChurn(benchmark::State& state)
{
    RunChurn(
        state, [](u32 size) { return ::operator new(size); }, [](void* block) { ::operator delete(block); });
}

void LinkedHeapChurn(benchmark::State& state)
{
    // Room for the live set several times over, so that fragmentation never fills the heap.
    Vellum::LinkedHeap heap(kLiveBlocks * u32(state.range(0)) * 8 + (1u << 20));
    RunChurn(
        state, [&heap](u32 size) { return heap.Alloc(size, "bench"); },
        [&heap](void* block) { heap.Release(block); });
}

void StlPoolChurn(benchmark::State& state)
{
    Vellum::StlPoolAllocatorPool* pool = new Vellum::StlPoolAllocatorPool(64 * 1024, true);
    pool->AddRef();
    RunChurn(
        state, [pool](u32 size) { return pool->Allocate(size); }, [pool](void* block) { pool->Free(block); });
    pool->Release();
}

// A particle-emitter-sized object with a virtual table.
struct Emitter
{
    virtual ~Emitter() = default;
    float state[20] = {};
};

void NewDeleteObjectChurn(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations(16, 16);
    std::vector<Emitter*> live(kLiveBlocks);
    for (Emitter*& object : live)
    {
        object = new Emitter;
    }
    u32 next = 0;
    for (auto _ : state)
    {
        const u32 slot = operations[next++ & (kOperationCount - 1)].slot;
        delete live[slot];
        live[slot] = new Emitter;
        benchmark::DoNotOptimize(live[slot]);
    }
    for (Emitter* object : live)
    {
        delete object;
    }
    state.SetItemsProcessed(state.iterations());
}

void MemoryPoolObjectChurn(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations(16, 16);
    Vellum::MemoryPool<Emitter> pool(kLiveBlocks, "bench");
    std::vector<Emitter*> live(kLiveBlocks);
    for (Emitter*& object : live)
    {
        object = pool.Alloc();
    }
    u32 next = 0;
    for (auto _ : state)
    {
        const u32 slot = operations[next++ & (kOperationCount - 1)].slot;
        pool.Free(live[slot]);
        live[slot] = pool.Alloc();
        benchmark::DoNotOptimize(live[slot]);
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(NewDeleteChurn)->Arg(64)->Arg(512);
BENCHMARK(LinkedHeapChurn)->Arg(64)->Arg(512);
BENCHMARK(StlPoolChurn)->Arg(64)->Arg(512);
BENCHMARK(NewDeleteObjectChurn);
BENCHMARK(MemoryPoolObjectChurn);

VELLUM_BENCHMARK_MAIN()
