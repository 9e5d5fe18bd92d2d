// Cost of one Event2 dispatch to 1, 10 and 100 listeners, with and without a listener that changes the list
// during every dispatch, and the allocations a dispatch makes.
//
// This program replaces the global operator new with one that counts every call (it is not a _tracked
// program, so the engine's tracking operators are not linked in). Counting calls also sees a block that is
// allocated and freed within the measured loop, which a count of live blocks before and after would miss.
// "allocs_per_dispatch" is the number of calls per dispatch; a dispatch without listener changes must make
// none, and the benchmark fails if it does.
#include "engine/types/delegates/event.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using ScoreEvent = Vellum::Event2<int, int>;

struct ScoreListener
{
    Vellum::s64 total = 0;
    void OnScore(int points, int combo) { total += points * combo; }
};

// Adds a listener and removes it again inside every dispatch: one deferred addition and one deferred removal,
// settled when the dispatch ends.
struct ChangingListener
{
    ScoreEvent* event = nullptr;
    ScoreListener passenger;
    void OnScore(int, int)
    {
        event->Add(&passenger, &ScoreListener::OnScore);
        event->Remove(&passenger, &ScoreListener::OnScore);
    }
};

void DispatchToListeners(benchmark::State& state, bool changeDuringDispatch)
{
    const size_t listenerCount = static_cast<size_t>(state.range(0));
    ScoreEvent event;
    ChangingListener changer;
    changer.event = &event;
    std::vector<ScoreListener> listeners(changeDuringDispatch ? listenerCount - 1 : listenerCount);
    for (ScoreListener& listener : listeners)
    {
        event.Add(&listener, &ScoreListener::OnScore);
    }
    if (changeDuringDispatch)
    {
        event.Add(&changer, &ChangingListener::OnScore);
    }

    const Vellum::u64 before = g_allocationCount.load(std::memory_order_relaxed);
    for (auto _ : state)
    {
        event.Invoke(1, 2);
    }
    const Vellum::u64 allocations = g_allocationCount.load(std::memory_order_relaxed) - before;

    benchmark::DoNotOptimize(listeners.data());
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["listeners"] = static_cast<double>(event.GetEntryCount());
    if (!changeDuringDispatch && allocations != 0)
    {
        state.SkipWithError("a dispatch without listener changes allocated memory");
    }
}
} // namespace

BENCHMARK_CAPTURE(DispatchToListeners, unchanged, false)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_CAPTURE(DispatchToListeners, changing, true)->Arg(1)->Arg(10)->Arg(100);

VELLUM_BENCHMARK_MAIN()
