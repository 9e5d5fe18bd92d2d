// Loading a game-data XML document: TinyXML's text parser against the engine's binary XML reader, on the
// same generated document (about 2,000 elements of 5 attributes, some 200 KB of text). Throughput is given
// in bytes of the text form per second for every variant, so the figures compare directly.
#include "bench/cputimereporter.h"
#include "bench/xmlgamedata.h"
#include "engine/tinyxml/bxmlwriter.h"
#include "engine/tinyxml/xmlfile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
struct Inputs
{
    std::string text;
    std::vector<Vellum::u8> binary;
    XmlNodeCounts counts;
    bool valid = false;
};

const Inputs& GetInputs()
{
    static const Inputs inputs = []
    {
        Inputs in;
        in.text = GenerateXmlGameData();
        TiXmlDocument document;
        document.Parse(in.text.c_str());
        CountXmlNodes(&document, in.counts);
        Vellum::WriteBinaryXml(document, in.binary);

        // Both forms must hold the same document.
        TiXmlDocument fromBinary;
        XmlNodeCounts binaryCounts;
        const bool loaded =
            Vellum::XmlLoadFromMemory(fromBinary, in.binary.data(), Vellum::u32(in.binary.size()));
        CountXmlNodes(&fromBinary, binaryCounts);
        in.valid = !document.Error() && loaded && binaryCounts.elements == in.counts.elements &&
                   binaryCounts.attributes == in.counts.attributes &&
                   IsXmlGameData(in.counts);
        return in;
    }();
    return inputs;
}

void Report(benchmark::State& state, const Inputs& in)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.text.size()));
    state.counters["text_bytes"] = double(in.text.size());
    state.counters["bxml_bytes"] = double(in.binary.size());
    state.counters["elements"] = double(in.counts.elements);
    state.counters["attributes"] = double(in.counts.attributes);
}

// Loads the document once per iteration with load(document, inputs); every variant is checked and reported
// the same way.
template <typename Load>
void MeasureLoad(benchmark::State& state, Load load)
{
    const Inputs& in = GetInputs();
    if (!in.valid)
    {
        state.SkipWithError("the text and binary forms do not hold the same document");
        return;
    }
    for (auto _ : state)
    {
        TiXmlDocument document;
        load(document, in);
        benchmark::DoNotOptimize(document.FirstChild());
    }
    Report(state, in);
}

void BM_XmlLoad_TinyXmlText(benchmark::State& state)
{
    MeasureLoad(state, [](TiXmlDocument& document, const Inputs& in) { document.Parse(in.text.c_str()); });
}
BENCHMARK(BM_XmlLoad_TinyXmlText)->Unit(benchmark::kMicrosecond);

void BM_XmlLoad_EngineText(benchmark::State& state)
{
    MeasureLoad(state, [](TiXmlDocument& document, const Inputs& in) {
        Vellum::XmlLoadFromMemory(document, in.text.data(), Vellum::u32(in.text.size()));
    });
}
BENCHMARK(BM_XmlLoad_EngineText)->Unit(benchmark::kMicrosecond);

void BM_XmlLoad_EngineBinary(benchmark::State& state)
{
    MeasureLoad(state, [](TiXmlDocument& document, const Inputs& in) {
        Vellum::XmlLoadFromMemory(document, in.binary.data(), Vellum::u32(in.binary.size()));
    });
}
BENCHMARK(BM_XmlLoad_EngineBinary)->Unit(benchmark::kMicrosecond);
} // namespace

VELLUM_BENCHMARK_MAIN()
