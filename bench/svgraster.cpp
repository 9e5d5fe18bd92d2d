// Rasterising vector images: the engine's SVG reader and AGG renderer against librsvg (with cairo) on the
// SVG test corpus, each document drawn at 512 x 512. Parsing and rendering are timed separately:
// "Parse" turns every document's text into the side's document (the engine's model, an RsvgHandle), "Render"
// draws every parsed document into a fresh 512 x 512 image (the engine's BGRA layer data, a cairo ARGB32
// surface). Before timing, every square document's two pictures are compared (PSNR over premultiplied
// channels) so that both sides are seen doing the same work. The summary prints each side's CPU time per
// corpus pass and the ratios engine/librsvg for parsing, rendering and both, then a paired run alternates
// the two sides' render passes (A B A B ...) and prints each side's median, its quartiles and the ratio;
// --per-document prints each document's render times instead, and --hashes a hash of each document's
// picture (to see that a change of the renderer leaves every picture as it was).
#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/threadcpu.h"
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"
#include "tests/engine/texture/vectorrenderers/svgtestcorpus.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;
using VectorImageTest::kSvgCorpus;

constexpr u32 kSize = 512;

std::unique_ptr<VectorImageDOM::Document> EngineParse(const char* text)
{
    return SVGParser::ParseSVGText(text, u32(std::strlen(text)), "bench.svg");
}

RsvgHandle* RsvgParse(const char* text)
{
    return rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text), std::strlen(text), nullptr);
}

// Renderers over every corpus document, parsed once.
std::vector<SmartPtr<AggImageSource>>& EngineDocuments()
{
    static std::vector<SmartPtr<AggImageSource>> s_sources;
    if (s_sources.empty())
    {
        for (const auto& entry : kSvgCorpus)
        {
            SmartPtr<AggImageSource> source = MakeSmartPtr(new AggImageSource());
            source->SetDocument(EngineParse(entry.text).release(), true);
            s_sources.push_back(source);
        }
    }
    return s_sources;
}

std::vector<RsvgHandle*>& RsvgDocuments()
{
    static std::vector<RsvgHandle*> s_handles;
    if (s_handles.empty())
    {
        for (const auto& entry : kSvgCorpus)
            s_handles.push_back(RsvgParse(entry.text));
    }
    return s_handles;
}

RenderParams Params()
{
    RenderParams params;
    params.width = kSize;
    params.height = kSize;
    return params;
}

cairo_surface_t* RsvgRender(RsvgHandle* handle)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kSize), int(kSize));
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport = {0.0, 0.0, double(kSize), double(kSize)};
    rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

void BM_EngineParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const auto& entry : kSvgCorpus)
            benchmark::DoNotOptimize(EngineParse(entry.text).get());
    }
}

void BM_RsvgParse(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const auto& entry : kSvgCorpus)
        {
            RsvgHandle* handle = RsvgParse(entry.text);
            benchmark::DoNotOptimize(handle);
            g_object_unref(handle);
        }
    }
}

void BM_EngineRender(benchmark::State& state)
{
    std::vector<SmartPtr<AggImageSource>>& sources = EngineDocuments();
    for (auto _ : state)
    {
        for (SmartPtr<AggImageSource>& source : sources)
        {
            TextureData* image = source->Render(Params());
            benchmark::DoNotOptimize(image);
            source->ReleaseLayerData(image);
        }
    }
}

void BM_RsvgRender(benchmark::State& state)
{
    std::vector<RsvgHandle*>& handles = RsvgDocuments();
    for (auto _ : state)
    {
        for (RsvgHandle* handle : handles)
        {
            cairo_surface_t* surface = RsvgRender(handle);
            benchmark::DoNotOptimize(surface);
            cairo_surface_destroy(surface);
        }
    }
}

BENCHMARK(BM_EngineParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RsvgParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RsvgRender)->Unit(benchmark::kMillisecond);

// The worst PSNR (dB) between the two sides' pictures of the square documents; prints it.
void CompareOutputs()
{
    double worst = 99.0;
    const char* worstName = "";
    std::vector<SmartPtr<AggImageSource>>& sources = EngineDocuments();
    std::vector<RsvgHandle*>& handles = RsvgDocuments();
    for (size_t i = 0; i < sources.size(); ++i)
    {
        const VellumRectangleT<float> bounds = sources[i]->GetDocument()->GetBounds();
        if (bounds.right - bounds.left != bounds.bottom - bounds.top)
            continue; // librsvg keeps the aspect ratio where the engine stretches
        TextureData* ours = sources[i]->Render(Params());
        cairo_surface_t* theirs = RsvgRender(handles[i]);
        u32 size = 0;
        const u8* a = ours->GetLayer(0, 0, size);
        const u8* b = cairo_image_surface_get_data(theirs);
        const int stride = cairo_image_surface_get_stride(theirs);
        double sum = 0.0;
        for (u32 y = 0; y < kSize; ++y)
            for (u32 x = 0; x < kSize; ++x)
            {
                const u8* p = a + (size_t(y) * kSize + x) * 4;  // B, G, R, A straight
                const u8* q = b + size_t(y) * size_t(stride) + x * 4; // B, G, R, A premultiplied (little endian)
                for (int c = 0; c < 4; ++c)
                {
                    const double mine = c == 3 ? p[3] : p[c] * p[3] / 255.0;
                    sum += (mine - q[c]) * (mine - q[c]);
                }
            }
        const double mse = sum / (double(kSize) * kSize * 4.0);
        const double psnr = mse == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
        if (psnr < worst)
        {
            worst = psnr;
            worstName = kSvgCorpus[i].name;
        }
        sources[i]->ReleaseLayerData(ours);
        cairo_surface_destroy(theirs);
    }
    std::printf("outputs compared at %u x %u: worst PSNR engine/librsvg %.1f dB (%s)\n", kSize, kSize, worst,
                worstName);
}
// One render pass over the corpus on each side, alternated round by round so that both see the same load of
// the machine: each side's median process CPU per pass, its quartiles and the ratio.
void PairedRun()
{
    constexpr int kRounds = 21;
    std::vector<SmartPtr<AggImageSource>>& sources = EngineDocuments();
    std::vector<RsvgHandle*>& handles = RsvgDocuments();
    std::vector<double> engine;
    std::vector<double> rsvg;
    for (int round = 0; round < kRounds; ++round)
    {
        double start = ProcessCpuMilliseconds();
        for (SmartPtr<AggImageSource>& source : sources)
            source->ReleaseLayerData(source->Render(Params()));
        engine.push_back(ProcessCpuMilliseconds() - start);
        start = ProcessCpuMilliseconds();
        for (RsvgHandle* handle : handles)
            cairo_surface_destroy(RsvgRender(handle));
        rsvg.push_back(ProcessCpuMilliseconds() - start);
    }
    const auto [engineLow, engineHigh] = Quartiles(engine);
    const auto [rsvgLow, rsvgHigh] = Quartiles(rsvg);
    std::printf("paired, %d rounds, median process CPU per render pass (quartiles):\n", kRounds);
    std::printf("  engine  %.3f ms (%.3f-%.3f)\n", Median(engine), engineLow, engineHigh);
    std::printf("  librsvg %.3f ms (%.3f-%.3f)\n", Median(rsvg), rsvgLow, rsvgHigh);
    std::printf("  render ratio engine/librsvg %.2f\n", Median(engine) / Median(rsvg));
}

// Each document's render alone, both sides, CPU ms per 512 x 512 picture (median-free: 20 in a row).
void PerDocument()
{
    constexpr int kRepeats = 20;
    std::vector<SmartPtr<AggImageSource>>& sources = EngineDocuments();
    std::vector<RsvgHandle*>& handles = RsvgDocuments();
    for (size_t i = 0; i < sources.size(); ++i)
    {
        const std::clock_t start = std::clock();
        for (int k = 0; k < kRepeats; ++k)
            sources[i]->ReleaseLayerData(sources[i]->Render(Params()));
        const std::clock_t middle = std::clock();
        for (int k = 0; k < kRepeats; ++k)
            cairo_surface_destroy(RsvgRender(handles[i]));
        const std::clock_t end = std::clock();
        const double engine = double(middle - start) * 1000.0 / CLOCKS_PER_SEC / kRepeats;
        const double rsvg = double(end - middle) * 1000.0 / CLOCKS_PER_SEC / kRepeats;
        std::printf("%-28s engine %6.2f ms, librsvg %6.2f ms, ratio %.2f\n", kSvgCorpus[i].name, engine, rsvg,
                    engine / rsvg);
    }
}
} // namespace

// Each document's picture as the engine renders it at 512 x 512, as an FNV-1a hash of its bytes.
void PrintHashes()
{
    for (size_t i = 0; i < EngineDocuments().size(); ++i)
    {
        TextureData* image = EngineDocuments()[i]->Render(Params());
        u32 size = 0;
        const u8* bytes = image->GetLayer(0, 0, size);
        u32 hash = 2166136261u;
        for (u32 b = 0; b < size; ++b)
            hash = (hash ^ bytes[b]) * 16777619u;
        std::printf("%-28s %08x\n", kSvgCorpus[i].name, hash);
        EngineDocuments()[i]->ReleaseLayerData(image);
    }
}

// --per-document: each document's render time on both sides instead of the benchmarks; --hashes: each
// document's picture hash.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--hashes") == 0)
    {
        PrintHashes();
        return 0;
    }
    CompareOutputs();
    if (argc > 1 && std::strcmp(argv[1], "--per-document") == 0)
    {
        PerDocument();
        return 0;
    }
    const int status = RunBenchmarksWithSummary(argc, argv, [](const CpuTimeReporter& reporter) {
        const auto& times = reporter.GetTimes();
        auto time = [&](const char* name) {
            const auto found = times.find(name);
            return found != times.end() ? found->second : 0.0;
        };
        const double engineParse = time("BM_EngineParse");
        const double rsvgParse = time("BM_RsvgParse");
        const double engineRender = time("BM_EngineRender");
        const double rsvgRender = time("BM_RsvgRender");
        if (rsvgParse <= 0.0 || rsvgRender <= 0.0)
            return;
        std::printf("per pass over %zu documents at %u x %u, CPU ms:\n", VectorImageTest::kSvgCorpusCount, kSize,
                    kSize);
        std::printf("  parse   engine %.3f, librsvg %.3f, ratio engine/librsvg %.2f\n", engineParse, rsvgParse,
                    engineParse / rsvgParse);
        std::printf("  render  engine %.3f, librsvg %.3f, ratio engine/librsvg %.2f\n", engineRender, rsvgRender,
                    engineRender / rsvgRender);
        std::printf("  both    engine %.3f, librsvg %.3f, ratio engine/librsvg %.2f\n", engineParse + engineRender,
                    rsvgParse + rsvgRender, (engineParse + engineRender) / (rsvgParse + rsvgRender));
    });
    if (status == 0)
        PairedRun();
    return status;
}
