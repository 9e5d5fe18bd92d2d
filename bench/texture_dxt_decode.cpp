// Decoding a 1024 x 1024 DXT1 and DXT5 texture to 32-bit texels: the engine's decoder against libsquish's
// DecompressImage on the same blocks, libsquish forced to one thread. Both decodings are compared before
// timing (the engine widens 5:6:5 end points by a shift, libsquish by repeating bits, so colours may differ
// by up to 7 levels); the summary prints each side's time per texture, its megapixels per second and the
// ratio.
#include "engine/texture/compression/dxtdecoder.h"

#include "bench/cputimereporter.h"

#include <benchmark/benchmark.h>
#include <squish.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Vellum::u64;
using Vellum::u8;

constexpr int kSide = 1024;
constexpr double kPixels = double(kSide) * kSide;

struct Input
{
    std::vector<u8> blocks;
    int squishFlags = 0;
    u8 variant = 0;
    bool valid = false;
};

// A seeded picture with gradients and noise, so that blocks use every index and both alpha modes.
std::vector<u8> MakePicture()
{
    std::mt19937 random(20240515);
    std::vector<u8> rgba(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            u8* texel = &rgba[(size_t(y) * kSide + x) * 4];
            const int noise = int(random() % 48);
            texel[0] = u8((x / 4 + noise) & 0xFF);
            texel[1] = u8((y / 4 + noise * 2) & 0xFF);
            texel[2] = u8(((x + y) / 8 + noise) & 0xFF);
            texel[3] = u8((x ^ y) & 0xFF);
        }
    }
    return rgba;
}

const Input& GetInput(u8 variant)
{
    static std::map<u8, Input> inputs;
    Input& input = inputs[variant];
    if (input.variant != 0)
    {
        return input;
    }
    static const std::vector<u8> picture = MakePicture();
    input.variant = variant;
    input.squishFlags = variant == 1 ? squish::kDxt1 : squish::kDxt5;
    input.blocks.resize(size_t(squish::GetStorageRequirements(kSide, kSide, input.squishFlags)));
    squish::CompressImage(picture.data(), kSide, kSide, input.blocks.data(),
                          input.squishFlags | squish::kColourRangeFit);

    // The two decodings must agree before either is timed.
    std::vector<u8> engine(picture.size());
    std::vector<u8> peer(picture.size());
    const bool decoded =
        Vellum::DecodeDxt(input.blocks.data(), kSide, kSide, Vellum::u32(input.blocks.size()), variant,
                          engine.data(), engine.size());
    squish::DecompressImage(peer.data(), kSide, kSide, input.blocks.data(), input.squishFlags);
    int largest[4] = {0, 0, 0, 0};
    const int order[4] = {2, 1, 0, 3}; // red, green, blue, alpha in the engine's texels
    for (size_t i = 0; i < peer.size(); i += 4)
    {
        for (int c = 0; c < 4; ++c)
        {
            largest[c] = std::max(largest[c], std::abs(int(engine[i + order[c]]) - int(peer[i + c])));
        }
    }
    const bool alphaAgrees = variant == 1 || largest[3] == 0; // DXT1 alpha is padding in the engine's texels
    input.valid = decoded && largest[0] <= 7 && largest[1] <= 3 && largest[2] <= 7 && alphaAgrees;
    std::printf("DXT%d: largest difference engine vs libsquish: red %d, green %d, blue %d, alpha %d%s\n",
                int(variant), largest[0], largest[1], largest[2], largest[3],
                variant == 1 ? " (padding)" : "");
    return input;
}

template <typename Decode> void Measure(benchmark::State& state, u8 variant, Decode decode)
{
    const Input& input = GetInput(variant);
    if (!input.valid)
    {
        state.SkipWithError("the engine's and libsquish's decodings disagree");
        return;
    }
    std::vector<u8> out(size_t(kSide) * kSide * 4);
    for (auto _ : state)
    {
        decode(input, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void EngineDecode(const Input& input, u8* out)
{
    Vellum::DecodeDxt(input.blocks.data(), kSide, kSide, Vellum::u32(input.blocks.size()), input.variant, out,
                      u64(kSide) * kSide * 4);
}

void SquishDecode(const Input& input, u8* out)
{
    squish::DecompressImage(out, kSide, kSide, input.blocks.data(), input.squishFlags);
}

void BM_Dxt1_Engine(benchmark::State& state)
{
    Measure(state, 1, EngineDecode);
}
void BM_Dxt1_Squish(benchmark::State& state)
{
    Measure(state, 1, SquishDecode);
}
void BM_Dxt5_Engine(benchmark::State& state)
{
    Measure(state, 5, EngineDecode);
}
void BM_Dxt5_Squish(benchmark::State& state)
{
    Measure(state, 5, SquishDecode);
}
BENCHMARK(BM_Dxt1_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt1_Squish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxt5_Squish)->Unit(benchmark::kMillisecond);

// The side-by-side summary of the runs.
void PrintSummary(const CpuTimeReporter& reporter)
{
    const std::map<std::string, double>& times = reporter.GetTimes();
    for (const char* variant : {"Dxt1", "Dxt5"})
    {
        const auto engine = times.find(std::string("BM_") + variant + "_Engine");
        const auto peer = times.find(std::string("BM_") + variant + "_Squish");
        if (engine == times.end() || peer == times.end())
        {
            continue;
        }
        std::printf("%s 1024 x 1024: engine %.3f ms (%.0f MP/s), libsquish %.3f ms (%.0f MP/s), "
                    "ratio engine/libsquish %.2f\n",
                    variant, engine->second, kPixels / engine->second / 1000.0, peer->second,
                    kPixels / peer->second / 1000.0, engine->second / peer->second);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // libsquish decodes with OpenMP threads; one thread on each side keeps the comparison fair. The OpenMP
    // runtime reads OMP_NUM_THREADS when it is loaded, before main, so the program starts itself again with
    // the variable set.
    const char* threads = std::getenv("OMP_NUM_THREADS");
    if (threads == nullptr || std::string(threads) != "1")
    {
        setenv("OMP_NUM_THREADS", "1", 1);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "could not restart with OMP_NUM_THREADS=1; libsquish may use several threads\n");
    }
    return RunBenchmarksWithSummary(argc, argv, PrintSummary);
}
