// Text: baked TrueType strings against SDL2_ttf, on DejaVu Sans from the same file at the same pixel size.
//
// - Baking a 200-word paragraph (20 lines) with stroke and shadow: per line a soft-shadow layer (radius 3), a
//   stroke layer (2) and the plain text, baked into the glyph atlas, cold (an empty atlas: every glyph is
//   rendered by FreeType, given its effect and packed) and warm (every glyph found in the atlas). The peer
//   renders the same 20 lines with TTF_RenderUTF8_Blended_Wrapped (lines ended by line feeds, wrap width 0)
//   twice, once with a 2-pixel outline and once plain (SDL2_ttf has no shadow), cold (fonts opened anew
//   from memory, so their glyph caches are empty) and warm (fonts kept open, one per outline).
// - One frame of 100 labels (2 to 4 words each) that do not change: drawn as baked strings through the 2D
//   batch on a 1280 x 720 EGL pbuffer up to a 1-pixel read-back (the GPU finish), against SDL2_ttf
//   rendering the same 100 labels again, without uploading or drawing them (which favours the peer). The
//   engine's side is timed twice: the drawing thread alone (recording, flush, GL calls), and the whole
//   process (llvmpipe's rasteriser threads included) minus the same frame without the labels.
//
// Before timing, every line's pen advance is checked against TTF_SizeUTF8's width (within 3%), so both sides
// set the same text at the same size. The summary prints both sides and the ratios.
//
//   bench_textbake                                  all benchmarks and the summary
//   bench_textbake --benchmark_filter=Frame         only the per-frame pair
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/font/bakedstringttf.h"
#include "engine/mesh/gles2/immediateprimitives.h"

#include "bench/cputimereporter.h"
#include "bench/textbench.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace TextBench;

constexpr int kWords = 200;
constexpr int kWordsPerLine = 10;
constexpr int kLabels = 100;

struct Texts
{
    std::vector<std::string> lines;  // the paragraph, kWordsPerLine words a line
    std::string paragraph;           // the lines joined by line feeds
    std::vector<std::string> labels; // kLabels short labels
};

const Texts& GetTexts()
{
    static const Texts texts = []
    {
        Texts t;
        std::mt19937 random(0x7E47u);
        const std::vector<std::string>& words = Vocabulary();
        std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
        std::string line;
        for (int i = 0; i < kWords; ++i)
        {
            line += (line.empty() ? "" : " ") + words[pick(random)];
            if ((i + 1) % kWordsPerLine == 0)
            {
                line += (i + 1 == kWords) ? "." : ",";
                t.lines.push_back(line);
                t.paragraph += (t.paragraph.empty() ? "" : "\n") + line;
                line.clear();
            }
        }
        std::uniform_int_distribution<int> count(2, 4);
        for (int i = 0; i < kLabels; ++i)
        {
            std::string label;
            for (int n = count(random); n > 0; --n)
            {
                const std::string& word = words[pick(random)];
                if (label.size() + word.size() + 1 > 22)
                {
                    break;
                }
                label += (label.empty() ? "" : " ") + word;
            }
            t.labels.push_back(label.empty() ? words[0] : label);
        }
        return t;
    }();
    return texts;
}

// Shadow, stroke and plain text of every line of the paragraph.
std::vector<std::unique_ptr<BakedStringTTF>> BakeParagraph(FontCacheObjectTTF* font)
{
    std::vector<std::unique_ptr<BakedStringTTF>> layers;
    for (const std::string& line : GetTexts().lines)
    {
        layers.push_back(std::make_unique<BakedStringTTF>(font, line.c_str(), kSize, Colour(0, 0, 0, 160), 0,
                                                          MakeSoftShadowEffect(3.0f)));
        layers.push_back(std::make_unique<BakedStringTTF>(font, line.c_str(), kSize, Colour::Black, 0,
                                                          MakeStrokeEffect(2.0f)));
        layers.push_back(
            std::make_unique<BakedStringTTF>(font, line.c_str(), kSize, Colour::White, 0, MakeNoEffect()));
    }
    return layers;
}

// The paragraph with a 2-pixel outline, then plain; false when SDL2_ttf renders nothing.
bool PeerRenderParagraph(TTF_Font* outlined, TTF_Font* plain)
{
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* outline = TTF_RenderUTF8_Blended_Wrapped(outlined, GetTexts().paragraph.c_str(), white, 0);
    SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(plain, GetTexts().paragraph.c_str(), white, 0);
    const bool rendered = outline != nullptr && text != nullptr;
    SDL_FreeSurface(outline);
    SDL_FreeSurface(text);
    return rendered;
}

// ---- checks ----------------------------------------------------------------------------------------------

// Both sides set every line to within 3% of the same width.
bool SameWidths(benchmark::State& state)
{
    Engine& engine = GetEngine();
    Peer& peer = GetPeer();
    if (!engine.ready || !peer.ready)
    {
        state.SkipWithError("the EGL pbuffer, the font manager or SDL2_ttf did not start");
        return false;
    }
    for (const std::string& line : GetTexts().lines)
    {
        const BakedStringTTF baked(engine.font, line.c_str(), kSize, Colour::White, 0, MakeNoEffect());
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(peer.font, line.c_str(), &w, &h);
        if (w <= 0 || std::fabs(baked.GetTotalWidth() - float(w)) > 0.03f * float(w))
        {
            std::fprintf(stderr, "'%s': engine %.1f, SDL2_ttf %d pixels\n", line.c_str(),
                         baked.GetTotalWidth(), w);
            state.SkipWithError("the two sides do not set the same text at the same size");
            return false;
        }
    }
    return true;
}

// ---- benchmarks ------------------------------------------------------------------------------------------

void BM_Bake_Cold_Engine(benchmark::State& state)
{
    if (!SameWidths(state))
    {
        return;
    }
    FontInterface& fonts = FontInterface::GetInstance();
    for (auto _ : state)
    {
        fonts.RecreateAtlas();
        benchmark::DoNotOptimize(BakeParagraph(GetEngine().font));
    }
    state.counters["glyphs"] = double(fonts.GetGlyphCount());
}

void BM_Bake_Warm_Engine(benchmark::State& state)
{
    if (!SameWidths(state))
    {
        return;
    }
    FontInterface::GetInstance().RecreateAtlas();
    BakeParagraph(GetEngine().font);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(BakeParagraph(GetEngine().font));
    }
}

void BM_Bake_Cold_SDL2ttf(benchmark::State& state)
{
    if (!SameWidths(state))
    {
        return;
    }
    for (auto _ : state)
    {
        TTF_Font* outlined = OpenPeerFont(GetPeer().fontFile, 2);
        TTF_Font* plain = OpenPeerFont(GetPeer().fontFile, 0);
        if (!PeerRenderParagraph(outlined, plain))
        {
            state.SkipWithError("SDL2_ttf rendered nothing");
        }
        TTF_CloseFont(outlined);
        TTF_CloseFont(plain);
    }
}

void BM_Bake_Warm_SDL2ttf(benchmark::State& state)
{
    if (!SameWidths(state))
    {
        return;
    }
    for (auto _ : state)
    {
        if (!PeerRenderParagraph(GetPeer().outlined, GetPeer().font))
        {
            state.SkipWithError("SDL2_ttf rendered nothing");
        }
    }
}

// Frames of the labels (or, without them, of the empty frame they are drawn into), timed from the first.
void EngineFrames(benchmark::State& state, bool drawLabels, FrameTiming timing = FrameTiming::Whole)
{
    if (!SameWidths(state))
    {
        return;
    }
    Engine& engine = GetEngine();
    FontInterface::GetInstance().RecreateAtlas();
    std::vector<std::unique_ptr<BakedStringTTF>> labels;
    for (const std::string& label : GetTexts().labels)
    {
        labels.push_back(std::make_unique<BakedStringTTF>(engine.font, label.c_str(), kSize, Colour::White, 0,
                                                          MakeNoEffect()));
    }
    s32 vertices = 0;
    for (const std::unique_ptr<BakedStringTTF>& label : labels)
    {
        for (const std::unique_ptr<BakedStringTTF_Surface>& surface : label->GetSurfaces())
        {
            vertices += surface->GetVertexCount();
        }
    }
    const auto frame = [&](bool timed)
    {
        DrawFrame(state, timed, timing,
                  [&]
                  {
                      for (size_t i = 0; drawLabels && i < labels.size(); ++i)
                      {
                          // Ten columns of ten rows.
                          const float x = 8.0f + float(i % 10) * 127.0f;
                          const float y = float(kHeight) - 40.0f - float(i / 10) * 68.0f;
                          labels[i]->Draw(Vector3(x, y, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0, nullptr);
                      }
                  });
    };
    frame(false);
    if (drawLabels && GetImmediateBlockVertexCount() != u32(vertices))
    {
        state.SkipWithError("the 2D block dropped some of the labels");
        return;
    }
    for (auto _ : state)
    {
        frame(true);
    }
    state.counters["vertices"] = double(drawLabels ? vertices : 0);
}

// The whole process (llvmpipe's rasteriser threads included), with and without the labels.
void BM_Frame_Engine(benchmark::State& state)
{
    EngineFrames(state, true);
}
void BM_Frame_Engine_Empty(benchmark::State& state)
{
    EngineFrames(state, false);
}
// The drawing thread alone: recording, the batch's flush and the GL calls it issues, the read-back's wait
// excluded.
void BM_Frame_Engine_DrawingThread(benchmark::State& state)
{
    EngineFrames(state, true);
}
void BM_Frame_Engine_Empty_DrawingThread(benchmark::State& state)
{
    EngineFrames(state, false);
}
// The engine's own work per frame: 100 baked strings drawn into the 2D batch (the batch's flush and the
// driver's work untimed).
void BM_Frame_Engine_Recording(benchmark::State& state)
{
    EngineFrames(state, true, FrameTiming::RecordingOnly);
}

void BM_Frame_SDL2ttf(benchmark::State& state)
{
    if (!SameWidths(state))
    {
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (auto _ : state)
    {
        for (const std::string& label : GetTexts().labels)
        {
            SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(GetPeer().font, label.c_str(), white, 0);
            benchmark::DoNotOptimize(surface);
            SDL_FreeSurface(surface);
        }
    }
}

BENCHMARK(BM_Bake_Cold_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bake_Cold_SDL2ttf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bake_Warm_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bake_Warm_SDL2ttf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Engine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Frame_Engine_Empty)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Frame_Engine_DrawingThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Engine_Empty_DrawingThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Engine_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_SDL2ttf)->Unit(benchmark::kMillisecond);

void PrintSummary(const CpuTimeReporter& reporter)
{
    const auto find = [&](const std::string& prefix) { return FindTime(reporter.GetTimes(), prefix); };
    std::printf("\nCPU ms per iteration (engine / SDL2_ttf = ratio; below 1 the engine is faster)\n");
    const double frame = find("BM_Frame_Engine/");
    const double empty = find("BM_Frame_Engine_Empty/");
    const double drawing = find("BM_Frame_Engine_DrawingThread");
    const double emptyDrawing = find("BM_Frame_Engine_Empty_DrawingThread");
    const std::vector<RatioRow> rows = {
        {"paragraph, cold", find("BM_Bake_Cold_Engine"), find("BM_Bake_Cold_SDL2ttf")},
        {"paragraph, warm", find("BM_Bake_Warm_Engine"), find("BM_Bake_Warm_SDL2ttf")},
        {"labels, recording", find("BM_Frame_Engine_Recording"), find("BM_Frame_SDL2ttf")},
        {"labels, drawing thread", drawing > 0.0 && emptyDrawing > 0.0 ? drawing - emptyDrawing : 0.0,
         find("BM_Frame_SDL2ttf")},
        {"labels, frame - empty", frame > 0.0 && empty > 0.0 ? frame - empty : 0.0, find("BM_Frame_SDL2ttf")},
    };
    PrintRatioRows(rows, 24);
    if (frame > 0.0 && empty > 0.0)
    {
        std::printf("(the engine's whole frame of 100 labels %.4f ms, of none %.4f ms: 1280 x 720 cleared, "
                    "rasterised by llvmpipe and read back)\n",
                    frame, empty);
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithSummary(argc, argv, PrintSummary);
}
