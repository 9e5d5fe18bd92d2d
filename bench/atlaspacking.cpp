// Packing 2,000 pictures of 8 to 128 pixels each way into 1024 x 1024 pages: the engine's texture atlas
// (its split-tree packing, padding 1, with its pixel copies into RGBA8 or A8 page buffers) against
// stb_rect_pack's skyline packer on the same rectangles grown by the same margins (rectangles only, no
// pixels), one page after another until every rectangle is placed. stb_rect_pack sorts each page's
// rectangles by height itself; the engine's atlas places pictures in the order it is given them, so its
// caller sorts them the same way first, and that sort is timed with the pack, as stb_rect_pack's own is.
// The engine's pack in the order the pictures come is timed beside them. Both sides' layouts are checked
// (everything placed, nothing overlapping, inside the pages) before timing. Counters: pages used and the
// fill ratio (picture area over page area); the summary prints them side by side with the times, then a
// paired run alternates the engine's RGBA8 and A8 packs with stb_rect_pack's and prints each side's median
// process-CPU time, its spread and the ratios.
#include "engine/texture/textureatlas.h"
#include "engine/texture/textureatlasformat.h"

#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/threadcpu.h"

#include <benchmark/benchmark.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using Vellum::s32;
using Vellum::u32;
using Vellum::u8;

constexpr s32 kPage = 1024;
constexpr s32 kPadding = 1;
constexpr u32 kPictures = 2000;

struct Size
{
    s32 width;
    s32 height;
};

const std::vector<Size>& Pictures()
{
    static const std::vector<Size> given = []
    {
        std::mt19937 random(16);
        std::vector<Size> sizes(kPictures);
        for (Size& size : sizes)
        {
            size.width = 8 + s32(random() % 121);
            size.height = 8 + s32(random() % 121);
        }
        return sizes;
    }();
    return given;
}

// The order stb_rect_pack packs in: higher first, then wider first.
std::vector<Size> LargestFirst()
{
    std::vector<Size> sizes = Pictures();
    std::sort(sizes.begin(), sizes.end(),
              [](const Size& a, const Size& b)
              { return a.height != b.height ? a.height > b.height : a.width > b.width; });
    return sizes;
}

double PictureArea()
{
    double area = 0;
    for (const Size& size : Pictures())
    {
        area += double(size.width) * size.height;
    }
    return area;
}

struct Placement
{
    u32 page;
    s32 left, top, right, bottom; // the cell, margins included
};

// Everything placed once, inside its page, and no two cells of a page overlapping.
bool LayoutIsSound(std::vector<Placement> cells)
{
    if (cells.size() != kPictures)
    {
        return false;
    }
    std::sort(cells.begin(), cells.end(),
              [](const Placement& a, const Placement& b)
              { return a.page != b.page ? a.page < b.page : a.left < b.left; });
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const Placement& a = cells[i];
        if (a.left < 0 || a.top < 0 || a.right > kPage || a.bottom > kPage)
        {
            return false;
        }
        for (size_t j = i + 1; j < cells.size() && cells[j].page == a.page && cells[j].left < a.right; ++j)
        {
            const Placement& b = cells[j];
            if (a.top < b.bottom && b.top < a.bottom)
            {
                return false;
            }
        }
    }
    return true;
}

enum class Order
{
    Given,
    LargestFirst, // sorted as stb_rect_pack sorts, the sort included in the work
};

// The engine's atlas: returns the pages used; cells receives the layout when asked.
u32 PackEngine(u32 formatCode, Order order, const std::vector<u8>& pixels, std::vector<Placement>* cells)
{
    Vellum::TextureAtlas atlas(kPage, kPage, kPadding, formatCode, false);
    const std::vector<Size> sorted = order == Order::LargestFirst ? LargestFirst() : std::vector<Size>();
    u32 key = 0;
    for (const Size& size : order == Order::LargestFirst ? sorted : Pictures())
    {
        const Vellum::TextureAtlasRec* record = atlas.Add(pixels.data(), size.width, size.height,
                                                          Vellum::TextureAtlasRecHashType::FromWord(++key));
        if (cells != nullptr && record != nullptr)
        {
            u32 page = 0;
            while (atlas.GetPage(page) != record->GetPage())
            {
                ++page;
            }
            const auto& cell = record->GetCell();
            cells->push_back({page, cell.left, cell.top, cell.right, cell.bottom});
        }
    }
    return atlas.GetPageCount();
}

// stb_rect_pack, page after page on the rectangles not yet placed.
u32 PackStb(std::vector<Placement>* cells)
{
    const std::vector<Size>& sizes = Pictures();
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        rects[i].id = int(i);
        rects[i].w = sizes[i].width + 2 * kPadding;
        rects[i].h = sizes[i].height + 2 * kPadding;
    }
    std::vector<stbrp_node> nodes(kPage);
    u32 pages = 0;
    std::vector<stbrp_rect> pending = rects;
    while (!pending.empty())
    {
        stbrp_context context;
        stbrp_init_target(&context, kPage, kPage, nodes.data(), int(nodes.size()));
        stbrp_pack_rects(&context, pending.data(), int(pending.size()));
        std::vector<stbrp_rect> left;
        for (const stbrp_rect& rect : pending)
        {
            if (!rect.was_packed)
            {
                left.push_back(rect);
            }
            else if (cells != nullptr)
            {
                cells->push_back({pages, rect.x, rect.y, rect.x + rect.w, rect.y + rect.h});
            }
        }
        ++pages;
        if (left.size() == pending.size())
        {
            return 0; // nothing fits an empty page
        }
        pending.swap(left);
    }
    return pages;
}

const std::vector<u8>& PixelSource()
{
    static const std::vector<u8> pixels(128 * 128 * 4, 0x7F);
    return pixels;
}

std::map<std::string, std::pair<double, double>>& Results() // name -> (pages, fill)
{
    static std::map<std::string, std::pair<double, double>> results;
    return results;
}

template <typename Pack> void Measure(benchmark::State& state, const char* name, Pack pack)
{
    std::vector<Placement> cells;
    const u32 pages = pack(&cells);
    if (pages == 0 || !LayoutIsSound(cells))
    {
        state.SkipWithError("the layout is incomplete or overlaps");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pack(nullptr));
    }
    const double fill = PictureArea() / (double(pages) * kPage * kPage);
    state.counters["pages"] = pages;
    state.counters["fill"] = fill;
    Results()[name] = {double(pages), fill};
}

void BM_Engine_RGBA8(benchmark::State& state)
{
    Measure(state, "BM_Engine_RGBA8",
            [](std::vector<Placement>* cells)
            { return PackEngine(Vellum::kTextureAtlasRGBA8, Order::LargestFirst, PixelSource(), cells); });
}
void BM_Engine_A8(benchmark::State& state)
{
    Measure(state, "BM_Engine_A8",
            [](std::vector<Placement>* cells)
            { return PackEngine(Vellum::kTextureAtlasA8, Order::LargestFirst, PixelSource(), cells); });
}
void BM_Engine_A8_GivenOrder(benchmark::State& state)
{
    Measure(state, "BM_Engine_A8_GivenOrder",
            [](std::vector<Placement>* cells)
            { return PackEngine(Vellum::kTextureAtlasA8, Order::Given, PixelSource(), cells); });
}
void BM_StbRectPack(benchmark::State& state)
{
    Measure(state, "BM_StbRectPack", [](std::vector<Placement>* cells) { return PackStb(cells); });
}
BENCHMARK(BM_Engine_RGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_A8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_A8_GivenOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbRectPack)->Unit(benchmark::kMillisecond);

// The side-by-side summary of the runs.
void PrintSummary(const CpuTimeReporter& reporter)
{
    const std::map<std::string, double>& times = reporter.GetTimes();
    const auto peer = times.find("BM_StbRectPack");
    for (const auto& [name, milliseconds] : times)
    {
        const auto& [pages, fill] = Results()[name];
        std::printf("%-26s %8.3f ms  %2.0f pages  fill %.3f", name.c_str(), milliseconds, pages, fill);
        if (peer != times.end() && name != peer->first)
        {
            std::printf("  time ratio to stb_rect_pack %.2f", milliseconds / peer->second);
        }
        std::printf("\n");
    }
}

// The engine's packs and stb_rect_pack's alternated round by round, so that every side sees the same load.
void PairedRun()
{
    constexpr int kRounds = 21;
    std::vector<double> rgba8;
    std::vector<double> a8;
    std::vector<double> peer;
    const auto time = [](std::vector<double>& samples, auto pack)
    {
        const double start = ProcessCpuMilliseconds();
        benchmark::DoNotOptimize(pack());
        samples.push_back(ProcessCpuMilliseconds() - start);
    };
    for (int round = 0; round < kRounds; ++round)
    {
        time(rgba8,
             [] { return PackEngine(Vellum::kTextureAtlasRGBA8, Order::LargestFirst, PixelSource(), nullptr); });
        time(peer, [] { return PackStb(nullptr); });
        time(a8, [] { return PackEngine(Vellum::kTextureAtlasA8, Order::LargestFirst, PixelSource(), nullptr); });
        time(peer, [] { return PackStb(nullptr); });
    }
    const double theirs = Median(peer);
    const auto [peerLow, peerHigh] = Quartiles(peer);
    std::printf("paired, %d rounds, median process CPU per pack of %u pictures, the engine's sort included "
                "(quartiles):\n",
                kRounds, kPictures);
    std::printf("  stb_rect_pack %.3f ms (%.3f-%.3f)\n", theirs, peerLow, peerHigh);
    for (const auto& [name, samples] : {std::pair<const char*, const std::vector<double>&>{"RGBA8", rgba8},
                                        std::pair<const char*, const std::vector<double>&>{"A8", a8}})
    {
        const double mine = Median(samples);
        const auto [low, high] = Quartiles(samples);
        std::printf("  engine %-5s  %.3f ms (%.3f-%.3f), ratio engine/stb_rect_pack %.2f\n", name, mine, low,
                    high, mine / theirs);
    }
}
} // namespace

// One engine pack (RGBA8 unless "a8" follows) and one stb_rect_pack pack and nothing else, for counting
// instructions:
//   valgrind --tool=callgrind --toggle-collect='*PackEngine*' --toggle-collect='*PackStb*'
//            bench_atlaspacking --callgrind [a8]
int CountedRun(bool a8)
{
    const u32 format = a8 ? Vellum::kTextureAtlasA8 : Vellum::kTextureAtlasRGBA8;
    return PackEngine(format, Order::LargestFirst, PixelSource(), nullptr) != 0 && PackStb(nullptr) != 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if ((argc == 2 || argc == 3) && std::string(argv[1]) == "--callgrind")
    {
        return CountedRun(argc == 3 && std::string(argv[2]) == "a8");
    }
    return RunBenchmarksWithSummary(argc, argv,
                                    [](const CpuTimeReporter& reporter)
                                    {
                                        PrintSummary(reporter);
                                        PairedRun();
                                    });
}
