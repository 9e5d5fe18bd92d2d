// Raising 10,000 UI events, each running a script of three commands through the UI manager's callback
// registry and then ten code listeners, with the allocations they make (none are expected). The peer is
// libsigc++ 3 emitting a signal to ten slots, against the listener half alone (the same 10,000 events calling
// their ten listeners without the script). Both sides call the same listener objects; their sums are checked
// equal before timing. The summary prints nanoseconds per event each side and the ratio.
//
// Instruction counts, which do not depend on the machine's load: one pass of one side under callgrind,
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench_uievents --callgrind script|listeners|sigc
//
// collects only that pass (10,000 events, after a warm-up pass); divide callgrind's "Collected" by 10,000.
//
// The program counts every call of the global operator new (bench/countingnew.h), so a block allocated and
// freed inside the measured loop is seen too; "allocs_per_event" is calls per event.
#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/uievent.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/countingnew.h"
#include "bench/cputimereporter.h"

#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>
#include <valgrind/callgrind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
using Vellum::AsciiString;
using Vellum::Component;
using Vellum::s64;
using Vellum::u64;

constexpr size_t kEvents = 10000;
constexpr size_t kListeners = 10;
constexpr const char* kCommandNames[] = {"BenchFade", "BenchCount", "BenchSound"};

using BenchEvent = Vellum::UIEvent2<Component*, bool&>;
using BenchSignal = sigc::signal<void(Component*, bool&)>;

// A script step that counts its runs and lets the script go on.
class CountingCallback final : public Vellum::UICallback
{
public:
    explicit CountingCallback(const char* name) : m_name(name) {}
    const AsciiString& GetName(AsciiString& name) const override
    {
        name = m_name;
        return name;
    }
    int Execute(Component*, const std::vector<AsciiString>& parameters) override
    {
        runs += s64(parameters.size());
        return 0;
    }
    s64 runs = 0;

private:
    AsciiString m_name;
};

// One code listener; both sides call the same objects.
struct Listener
{
    s64 sum = 0;
    s64 weight = 1;
    void OnEvent(Component*, bool& handled)
    {
        sum += weight;
        handled = true;
    }
};

struct Fixture
{
    Fixture() : listeners(kListeners), events(kEvents), signals(kEvents)
    {
        for (size_t i = 0; i < kListeners; ++i)
        {
            listeners[i].weight = s64(i + 1);
        }
        for (const char* name : kCommandNames)
        {
            callbacks.push_back(new CountingCallback(name));
            Vellum::UserInterfaceManager::GetInstance()->AddCallback(callbacks.back());
        }
        for (size_t e = 0; e < kEvents; ++e)
        {
            for (const char* name : kCommandNames)
            {
                events[e].AddCommand(Vellum::UIEventCommand(AsciiString(name), {AsciiString("this")}));
            }
            for (Listener& listener : listeners)
            {
                events[e].Add(&listener, &Listener::OnEvent);
                signals[e].connect(sigc::mem_fun(listener, &Listener::OnEvent));
            }
        }
    }

    s64 ListenerSum() const
    {
        s64 sum = 0;
        for (const Listener& listener : listeners)
        {
            sum += listener.sum;
        }
        return sum;
    }
    void ResetSums()
    {
        for (Listener& listener : listeners)
        {
            listener.sum = 0;
        }
    }

    std::vector<Listener> listeners;
    std::vector<BenchEvent> events;
    std::vector<BenchSignal> signals;
    std::vector<CountingCallback*> callbacks; // owned by the UI manager
};

Fixture& TheFixture()
{
    static Fixture s_fixture;
    return s_fixture;
}

// Raises every event once: the script, then the listeners.
void FireAll(Fixture& fixture)
{
    for (BenchEvent& event : fixture.events)
    {
        bool handled = false;
        event.Invoke(nullptr, handled);
        benchmark::DoNotOptimize(handled);
    }
}

// The listener half alone.
void InvokeListenersAll(Fixture& fixture)
{
    for (BenchEvent& event : fixture.events)
    {
        bool handled = false;
        event.GetListeners().Invoke(nullptr, handled);
        benchmark::DoNotOptimize(handled);
    }
}

void EmitAll(Fixture& fixture)
{
    for (BenchSignal& signal : fixture.signals)
    {
        bool handled = false;
        signal.emit(nullptr, handled);
        benchmark::DoNotOptimize(handled);
    }
}

std::map<std::string, double>& AllocationsPerEvent()
{
    static std::map<std::string, double> s_allocations;
    return s_allocations;
}

template <typename Work>
void Measure(benchmark::State& state, const char* name, Work work, bool mustNotAllocate)
{
    Fixture& fixture = TheFixture();
    work(fixture); // warm up: string hashes cached, pages touched
    const u64 before = g_allocationCount.load(std::memory_order_relaxed);
    for (auto _ : state)
    {
        work(fixture);
    }
    const u64 allocations = g_allocationCount.load(std::memory_order_relaxed) - before;
    const double perEvent = double(allocations) / double(state.iterations() * kEvents);
    state.counters["allocs_per_event"] = perEvent;
    state.SetItemsProcessed(state.iterations() * s64(kEvents));
    AllocationsPerEvent()[name] = perEvent;
    if (mustNotAllocate && allocations != 0)
    {
        state.SkipWithError("raising UI events allocated memory");
    }
}

void BM_UIEvent_ScriptAndListeners(benchmark::State& state)
{
    Measure(state, "BM_UIEvent_ScriptAndListeners", FireAll, true);
}
void BM_UIEvent_ListenersOnly(benchmark::State& state)
{
    Measure(state, "BM_UIEvent_ListenersOnly", InvokeListenersAll, true);
}
void BM_SigcSignal_Emit(benchmark::State& state)
{
    Measure(state, "BM_SigcSignal_Emit", EmitAll, false);
}
BENCHMARK(BM_UIEvent_ScriptAndListeners)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIEvent_ListenersOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SigcSignal_Emit)->Unit(benchmark::kMicrosecond);

// Both sides reach every listener once per event, and the script runs its three commands.
bool CheckSidesAgree()
{
    Fixture& fixture = TheFixture();
    fixture.ResetSums();
    FireAll(fixture);
    const s64 fired = fixture.ListenerSum();
    fixture.ResetSums();
    InvokeListenersAll(fixture);
    const s64 invoked = fixture.ListenerSum();
    fixture.ResetSums();
    EmitAll(fixture);
    const s64 emitted = fixture.ListenerSum();
    fixture.ResetSums();
    const s64 expected = s64(kEvents) * s64(kListeners * (kListeners + 1) / 2);
    bool scriptsRan = true;
    for (const CountingCallback* callback : fixture.callbacks)
    {
        scriptsRan = scriptsRan && callback->runs == s64(kEvents);
    }
    if (fired != expected || invoked != expected || emitted != expected || !scriptsRan)
    {
        std::fprintf(stderr, "The sides disagree: fired %lld, listeners %lld, sigc++ %lld, expected %lld%s\n",
                     static_cast<long long>(fired), static_cast<long long>(invoked),
                     static_cast<long long>(emitted), static_cast<long long>(expected),
                     scriptsRan ? "" : "; a script did not run all its commands");
        return false;
    }
    return true;
}

void PrintSummary(const CpuTimeReporter& reporter)
{
    const std::map<std::string, double>& times = reporter.GetTimes();
    // Microseconds per 10,000 events -> nanoseconds per event.
    auto nsPerEvent = [&](const char* name)
    {
        const auto found = times.find(name);
        return found != times.end() ? found->second * 1000.0 / double(kEvents) : 0.0;
    };
    if (times.size() < 3)
    {
        return; // a filtered run, or aggregates only: nothing to set side by side
    }
    const double full = nsPerEvent("BM_UIEvent_ScriptAndListeners");
    const double listenersOnly = nsPerEvent("BM_UIEvent_ListenersOnly");
    const double sigc = nsPerEvent("BM_SigcSignal_Emit");
    std::printf("UI event, 3 commands + 10 listeners: %8.1f ns/event, %.2f allocations/event\n", full,
                AllocationsPerEvent()["BM_UIEvent_ScriptAndListeners"]);
    std::printf("UI event, 10 listeners only:         %8.1f ns/event, %.2f allocations/event\n",
                listenersOnly, AllocationsPerEvent()["BM_UIEvent_ListenersOnly"]);
    std::printf("libsigc++ signal, 10 slots:          %8.1f ns/event, %.2f allocations/event\n", sigc,
                AllocationsPerEvent()["BM_SigcSignal_Emit"]);
    if (sigc > 0.0)
    {
        std::printf("listeners / libsigc++ ratio: %.2f\n", listenersOnly / sigc);
    }
}

// One pass of one side with callgrind collecting (see the top of the file); 1 for an unknown side.
int RunCounted(const char* side)
{
    using Work = void (*)(Fixture&);
    Work work = nullptr;
    if (std::strcmp(side, "script") == 0)
    {
        work = FireAll;
    }
    else if (std::strcmp(side, "listeners") == 0)
    {
        work = InvokeListenersAll;
    }
    else if (std::strcmp(side, "sigc") == 0)
    {
        work = EmitAll;
    }
    if (work == nullptr)
    {
        std::fprintf(stderr, "--callgrind takes script, listeners or sigc\n");
        return 1;
    }
    Fixture& fixture = TheFixture();
    work(fixture);
    CALLGRIND_TOGGLE_COLLECT;
    work(fixture);
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (!CheckSidesAgree())
    {
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--callgrind") == 0)
    {
        return RunCounted(argv[2]);
    }
    return RunBenchmarksWithSummary(argc, argv, PrintSummary);
}
