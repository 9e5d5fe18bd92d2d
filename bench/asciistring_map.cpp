// Name look-ups in ordered and hashed maps keyed by the engine string against the same maps keyed by
// std::string, over a few thousand generated component-style names, side by side in one run. After the
// Google Benchmark runs, a paired run alternates the two key types (A B A B ..., a pass over every name a
// round) for each of the four cases and prints the ratios with the machine's load.
#include "bench/cputimereporter.h"
#include "bench/pairedsides.h"
#include "engine/types/asciistring.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

using Vellum::AsciiString;
using Vellum::AsciiStringHash;

namespace
{
constexpr int kNameCount = 4000;

// Names as the UI and resources use them: short ids (in place) mixed with longer paths (on the heap).
const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names = []
    {
        static const char* const kPrefixes[] = {"Button", "Label", "fruit/apple", "Textures/Atlas/Page",
                                                "ui.frontend.screen.option"};
        std::vector<std::string> result;
        result.reserve(kNameCount);
        char text[96];
        for (int i = 0; i < kNameCount; ++i)
        {
            std::snprintf(text, sizeof(text), "%s_%d_%s", kPrefixes[i % 5], (i * 7919) % 10007,
                          (i % 3) == 0 ? "Icon" : "Item");
            result.emplace_back(text);
        }
        return result;
    }();
    return names;
}

template <typename Key> std::vector<Key> Keys()
{
    std::vector<Key> keys;
    for (const std::string& name : Names())
    {
        keys.emplace_back(name.c_str());
    }
    return keys;
}

template <typename Map> Map Fill(const std::vector<typename Map::key_type>& keys)
{
    Map map;
    int value = 0;
    for (const auto& key : keys)
    {
        map.emplace(key, value++);
    }
    return map;
}

// Keys built once and reused, as stored names are: an AsciiString key keeps its hash between look-ups.
template <typename Map> void FindStoredKeys(benchmark::State& state)
{
    using Key = typename Map::key_type;
    const std::vector<Key> keys = Keys<Key>();
    const Map map = Fill<Map>(keys);
    const std::vector<Key> probes = Keys<Key>(); // separate copies of the same names
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.find(probes[i]));
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Keys made from a C string at every look-up, so construction and hashing are paid each time.
template <typename Map> void FindFreshKeys(benchmark::State& state)
{
    using Key = typename Map::key_type;
    const Map map = Fill<Map>(Keys<Key>());
    const std::vector<std::string>& names = Names();
    size_t i = 0;
    for (auto _ : state)
    {
        const Key key(names[i].c_str());
        benchmark::DoNotOptimize(map.find(key));
        i = (i + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}

using AsciiOrdered = std::map<AsciiString, int>;
using StdOrdered = std::map<std::string, int>;
using AsciiHashed = std::unordered_map<AsciiString, int, AsciiStringHash>;
using StdHashed = std::unordered_map<std::string, int>;
} // namespace

BENCHMARK_TEMPLATE(FindStoredKeys, AsciiOrdered)->Name("StoredKeys/map/AsciiString");
BENCHMARK_TEMPLATE(FindStoredKeys, StdOrdered)->Name("StoredKeys/map/std::string");
BENCHMARK_TEMPLATE(FindStoredKeys, AsciiHashed)->Name("StoredKeys/unordered_map/AsciiString");
BENCHMARK_TEMPLATE(FindStoredKeys, StdHashed)->Name("StoredKeys/unordered_map/std::string");
BENCHMARK_TEMPLATE(FindFreshKeys, AsciiOrdered)->Name("FreshKeys/map/AsciiString");
BENCHMARK_TEMPLATE(FindFreshKeys, StdOrdered)->Name("FreshKeys/map/std::string");
BENCHMARK_TEMPLATE(FindFreshKeys, AsciiHashed)->Name("FreshKeys/unordered_map/AsciiString");
BENCHMARK_TEMPLATE(FindFreshKeys, StdHashed)->Name("FreshKeys/unordered_map/std::string");

namespace
{
// One pass over every name; the found values are summed so that no look-up can be dropped.
template <typename Map> struct StoredPass
{
    using Key = typename Map::key_type;
    const std::vector<Key> keys = Keys<Key>();
    const Map map = Fill<Map>(keys);
    const std::vector<Key> probes = Keys<Key>();
    long sum = 0;
    [[gnu::noinline]] void operator()()
    {
        for (const Key& probe : probes)
        {
            sum += map.find(probe)->second;
        }
        benchmark::DoNotOptimize(sum);
    }
};

template <typename Map> struct FreshPass
{
    using Key = typename Map::key_type;
    const Map map = Fill<Map>(Keys<Key>());
    long sum = 0;
    [[gnu::noinline]] void operator()()
    {
        for (const std::string& name : Names())
        {
            const Key key(name.c_str());
            sum += map.find(key)->second;
        }
        benchmark::DoNotOptimize(sum);
    }
};

template <typename Ascii, typename Std> void Pair(const char* what)
{
    Ascii ascii;
    Std standard;
    const PairedTimes times = RunPaired(BenchSmokeOr(41, 3), ascii, standard);
    if (ascii.sum != standard.sum)
    {
        std::fprintf(stderr, "asciistring_map: the two maps found different values\n");
        std::exit(1);
    }
    PrintPaired(what, "AsciiString", "std::string", times, 1e9 / kNameCount, "ns");
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithSummary(
        argc, argv,
        [](const CpuTimeReporter&)
        {
            std::printf("paired, per look-up (thread CPU):\n");
            Pair<StoredPass<AsciiOrdered>, StoredPass<StdOrdered>>("stored keys, map          ");
            Pair<StoredPass<AsciiHashed>, StoredPass<StdHashed>>("stored keys, unordered_map");
            Pair<FreshPass<AsciiOrdered>, FreshPass<StdOrdered>>("fresh keys, map           ");
            Pair<FreshPass<AsciiHashed>, FreshPass<StdHashed>>("fresh keys, unordered_map ");
        });
}
