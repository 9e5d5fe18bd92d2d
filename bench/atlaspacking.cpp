// Packing 2,000 pictures of 8 to 128 pixels each way into 1024 x 1024 pages: the engine's texture atlas
// (its split-tree packing, padding 1, with its pixel copies into RGBA8 or A8 page buffers) against
// stb_rect_pack's skyline packer on the same rectangles grown by the same margins, one page after another
// until every rectangle is placed. stb_rect_pack sorts each page's rectangles by height itself; the engine's
// atlas places pictures in the order it is given them, so its caller sorts them the same way first, and
// that sort is timed with the pack, as stb_rect_pack's own is. The engine's pack in the order the pictures
// come is timed beside them.
//
// stb_rect_pack only places rectangles. The peer the engine's packs are set against also does what the
// engine's pages do with each placed picture: copies its rows into a page buffer of the format and zeroes
// its one-pixel margin, in page buffers kept from one pack to the next as the engine keeps its spare ones
// (neither side clears a page first). The placement alone is timed beside it.
//
// Both sides' layouts are checked (everything placed, nothing overlapping, inside the pages) before timing.
// Counters: pages used and the fill ratio (picture area over page area); the summary prints them side by
// side with the times, then a paired run alternates the engine's RGBA8 and A8 packs with the peer's and
// prints each side's median process-CPU time, its spread and the ratios.
#include "engine/texture/textureatlas.h"
#include "engine/texture/textureatlasformat.h"

#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/threadcpu.h"

#include <benchmark/benchmark.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// The peer's page buffers of a pixel size, kept from one pack to the next; written over, never cleared.
std::vector<std::vector<u8>>& PeerPages(size_t bytesPerPixel)
{
    static std::vector<std::vector<u8>> pages[5];
    return pages[bytesPerPixel];
}

// A placed picture into its page as the engine's atlas writes it: the rows of the image inside the cell,
// the cell's one-pixel margin zeroed around them.
void WritePicture(u8* page, size_t bytesPerPixel, const stbrp_rect& cell, const u8* pixels)
{
    const size_t pageRowBytes = size_t(kPage) * bytesPerPixel;
    const size_t cellRowBytes = size_t(cell.w) * bytesPerPixel;
    const size_t marginBytes = size_t(kPadding) * bytesPerPixel;
    const size_t rowBytes = cellRowBytes - 2 * marginBytes;
    u8* const top = page + (size_t(cell.y) * kPage + size_t(cell.x)) * bytesPerPixel;
    for (s32 row = 0; row < kPadding; ++row)
    {
        std::memset(top + size_t(row) * pageRowBytes, 0, cellRowBytes);
        std::memset(top + size_t(cell.h - 1 - row) * pageRowBytes, 0, cellRowBytes);
    }
    for (s32 row = 0; row < cell.h - 2 * kPadding; ++row)
    {
        u8* const to = top + size_t(row + kPadding) * pageRowBytes;
        std::memset(to, 0, marginBytes);
        std::memcpy(to + marginBytes, pixels + size_t(row) * rowBytes, rowBytes);
        std::memset(to + marginBytes + rowBytes, 0, marginBytes);
    }
}

// stb_rect_pack, page after page on the rectangles not yet placed; with bytesPerPixel not 0, each page's
// pictures are then written into a page buffer of that many bytes a pixel.
u32 PackStb(std::vector<Placement>* cells, size_t bytesPerPixel = 0, const u8* pixels = nullptr)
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
        u8* page = nullptr;
        if (bytesPerPixel != 0)
        {
            std::vector<std::vector<u8>>& buffers = PeerPages(bytesPerPixel);
            if (buffers.size() <= pages)
            {
                buffers.resize(pages + 1);
            }
            buffers[pages].resize(size_t(kPage) * kPage * bytesPerPixel);
            page = buffers[pages].data();
        }
        std::vector<stbrp_rect> left;
        for (const stbrp_rect& rect : pending)
        {
            if (!rect.was_packed)
            {
                left.push_back(rect);
                continue;
            }
            if (page != nullptr)
            {
                WritePicture(page, bytesPerPixel, rect, pixels);
            }
            if (cells != nullptr)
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
void BM_Stb_RGBA8(benchmark::State& state)
{
    Measure(state, "BM_Stb_RGBA8",
            [](std::vector<Placement>* cells) { return PackStb(cells, 4, PixelSource().data()); });
}
void BM_Stb_A8(benchmark::State& state)
{
    Measure(state, "BM_Stb_A8",
            [](std::vector<Placement>* cells) { return PackStb(cells, 1, PixelSource().data()); });
}
BENCHMARK(BM_Engine_RGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_A8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_A8_GivenOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbRectPack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_RGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stb_A8)->Unit(benchmark::kMillisecond);

// The side-by-side summary of the runs: each engine pack against the peer writing the same pages, and
// against the placement alone.
void PrintSummary(const CpuTimeReporter& reporter)
{
    const std::map<std::string, double>& times = reporter.GetTimes();
    const std::map<std::string, std::string> peers = {{"BM_Engine_RGBA8", "BM_Stb_RGBA8"},
                                                      {"BM_Engine_A8", "BM_Stb_A8"},
                                                      {"BM_Engine_A8_GivenOrder", "BM_Stb_A8"}};
    const auto placement = times.find("BM_StbRectPack");
    for (const auto& [name, milliseconds] : times)
    {
        const auto& [pages, fill] = Results()[name];
        std::printf("%-26s %8.3f ms  %2.0f pages  fill %.3f", name.c_str(), milliseconds, pages, fill);
        const auto peer = peers.find(name);
        const auto peerTime = peer != peers.end() ? times.find(peer->second) : times.end();
        if (peerTime != times.end())
        {
            std::printf("  ratio to %s %.2f", peerTime->first.c_str(), milliseconds / peerTime->second);
        }
        if (placement != times.end() && peer != peers.end())
        {
            std::printf(", to the placement alone %.2f", milliseconds / placement->second);
        }
        std::printf("\n");
    }
}

// The engine's packs and the peer's alternated round by round, so that every side sees the same load.
void PairedRun()
{
    constexpr int kRounds = 21;
    struct Side
    {
        const char* name;
        u32 (*pack)();
        std::vector<double> samples;
    };
    Side sides[] = {
        {"engine RGBA8",
         [] { return PackEngine(Vellum::kTextureAtlasRGBA8, Order::LargestFirst, PixelSource(), nullptr); },
         {}},
        {"stb_rect_pack + RGBA8 pixels", [] { return PackStb(nullptr, 4, PixelSource().data()); }, {}},
        {"engine A8",
         [] { return PackEngine(Vellum::kTextureAtlasA8, Order::LargestFirst, PixelSource(), nullptr); },
         {}},
        {"stb_rect_pack + A8 pixels", [] { return PackStb(nullptr, 1, PixelSource().data()); }, {}},
        {"stb_rect_pack placement alone", [] { return PackStb(nullptr); }, {}},
    };
    for (int round = 0; round < kRounds; ++round)
    {
        for (Side& side : sides)
        {
            const double start = ProcessCpuMilliseconds();
            benchmark::DoNotOptimize(side.pack());
            side.samples.push_back(ProcessCpuMilliseconds() - start);
        }
    }
    std::printf("paired, %d rounds, median process CPU per pack of %u pictures, the engine's sort included "
                "(quartiles):\n",
                kRounds, kPictures);
    for (const Side& side : sides)
    {
        const auto [low, high] = Quartiles(side.samples);
        std::printf("  %-30s %.3f ms (%.3f-%.3f)\n", side.name, Median(side.samples), low, high);
    }
    const double placement = Median(sides[4].samples);
    for (int engine : {0, 2})
    {
        const double mine = Median(sides[engine].samples);
        std::printf("  %-12s ratio to the peer writing the same pages %.2f, to the placement alone %.2f\n",
                    sides[engine].name, mine / Median(sides[engine + 1].samples), mine / placement);
    }
}
} // namespace

// One engine pack (RGBA8 unless "a8" follows) and one pack of the peer writing the same pages and nothing
// else, for counting instructions:
//   valgrind --tool=callgrind --toggle-collect='*PackEngine*' --toggle-collect='*PackStb*'
//            bench_atlaspacking --callgrind [a8]
int CountedRun(bool a8)
{
    const u32 format = a8 ? Vellum::kTextureAtlasA8 : Vellum::kTextureAtlasRGBA8;
    return PackEngine(format, Order::LargestFirst, PixelSource(), nullptr) != 0 &&
                   PackStb(nullptr, a8 ? 1 : 4, PixelSource().data()) != 0
               ? 0
               : 1;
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
