// Word-wrapped text boxes: a screen's worth of UI text, 40 boxes of 1 to 3 wrapped lines (DejaVu Sans at 18
// pixels, boxes 230 pixels wide, centred), each line with two layers (a 2-pixel stroke under the text).
//
// - Rebake after a change, one box and all 40 boxes: every frame the boxes take the other of their two texts
//   and are built again (split into lines, fitted, baked with both layers; the glyphs are in the atlas, as on
//   a running screen). The peer renders the same texts with TTF_RenderUTF8_Blended_Wrapped at the same wrap
//   width, twice (with a 2-pixel outline and plain), from fonts kept open.
// - Draw unchanged: a frame of the 40 boxes drawn through the 2D batch on a 1280 x 720 EGL pbuffer. Timed as
//   the boxes' draws into the batch alone (the flush and the driver's work untimed), and as the whole frame
//   up to a 1-pixel read-back (the process's CPU, llvmpipe's threads included) minus the same frame empty.
//   SDL2_ttf has no drawing of its own, so this side has no peer.
//
// Before timing, both sides are checked to wrap every text into the same number of lines. The summary
// prints CPU ms per frame for both sides and the ratios.
//
//   bench_textbox                                  all benchmarks and the summary
//   bench_textbox --benchmark_filter=Rebake        only the rebake pairs
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/fancybakedstring.h"

#include "bench/cputimereporter.h"
#include "bench/textbench.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace TextBench;

constexpr int kBoxes = 40;
constexpr s32 kBoxWidth = 230;
constexpr s32 kBoxHeight = 80;
constexpr s32 kMaxLines = 3;
constexpr s32 kLineSpacing = 2;
constexpr float kStroke = 2.0f;

// Two texts per box, each 1 to 3 lines at kSize in kBoxWidth on both sides (seeded).
struct BoxTexts
{
    std::string texts[2];
};

size_t EngineLineCount(const std::string& text)
{
    std::vector<std::string> lines;
    SplitTextIntoLines(GetEngine().font, kSize, text.c_str(), 0, kBoxWidth, &lines, nullptr);
    return lines.size();
}

// The peer's line count of a text: the wrapped surface holds one font height and a line skip for every
// further line.
int PeerLineCount(TTF_Font* font, const std::string& text)
{
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(kBoxWidth));
    const int skip = TTF_FontLineSkip(font);
    const int lines = surface != nullptr ? 1 + (surface->h - TTF_FontHeight(font) + skip / 2) / skip : 0;
    SDL_FreeSurface(surface);
    return lines;
}

// Whether both sides wrap text into the same 1 to kMaxLines lines.
bool WrapsAlike(const std::string& text)
{
    const size_t lines = EngineLineCount(text);
    return lines >= 1 && lines <= size_t(kMaxLines) && PeerLineCount(GetPeer().font, text) == int(lines);
}

const std::vector<BoxTexts>& GetBoxTexts()
{
    static const std::vector<BoxTexts> boxes = []
    {
        std::vector<BoxTexts> made;
        std::mt19937 random(0xB0C5u);
        const std::vector<std::string>& words = Vocabulary();
        std::uniform_int_distribution<size_t> pick(0, words.size() - 1);
        std::uniform_int_distribution<int> count(2, 12);
        for (int i = 0; i < kBoxes; ++i)
        {
            BoxTexts box;
            for (std::string& text : box.texts)
            {
                for (int n = count(random); n > 0; --n)
                {
                    const std::string longer = (text.empty() ? "" : text + " ") + words[pick(random)];
                    // The wrapping algorithms differ in a few texts near a line's end; those are left out.
                    if (!WrapsAlike(longer))
                    {
                        break;
                    }
                    text = longer;
                }
            }
            made.push_back(box);
        }
        return made;
    }();
    return boxes;
}

std::unique_ptr<BakedStringBox> MakeBox(int index)
{
    auto box = std::make_unique<BakedStringBox>(GetEngine().font, kSize, kBoxWidth, kBoxHeight,
                                                BakedStringBox::kAlignCentre, kMaxLines, kLineSpacing);
    box->SetStroke(kStroke, Colour::Black);
    box->SetText(GetBoxTexts()[size_t(index)].texts[0].c_str());
    // Five columns of eight rows.
    box->SetPosition(
        Vector3(10.0f + float(index % 5) * 254.0f, float(kHeight) - 5.0f - float(index / 5) * 89.0f, 0.0f),
        false);
    box->Update();
    return box;
}

std::vector<std::unique_ptr<BakedStringBox>> MakeBoxes()
{
    std::vector<std::unique_ptr<BakedStringBox>> boxes;
    for (int i = 0; i < kBoxes; ++i)
    {
        boxes.push_back(MakeBox(i));
    }
    return boxes;
}

// Both sides started, every text 1 to 3 lines on both, wrapped alike, and built at kSize by the box.
bool SameWrapping(benchmark::State& state)
{
    if (!GetEngine().ready || !GetPeer().ready)
    {
        state.SkipWithError("the EGL pbuffer, the font manager or SDL2_ttf did not start");
        return false;
    }
    static const bool same = []
    {
        int differing = 0;
        for (const BoxTexts& box : GetBoxTexts())
        {
            for (const std::string& text : box.texts)
            {
                const size_t engine = EngineLineCount(text);
                const int peer = PeerLineCount(GetPeer().font, text);
                if (engine < 1 || engine > size_t(kMaxLines) || peer != int(engine))
                {
                    std::fprintf(stderr, "'%s': engine %zu lines, SDL2_ttf %d\n", text.c_str(), engine, peer);
                    ++differing;
                }
            }
        }
        for (const std::unique_ptr<BakedStringBox>& box : MakeBoxes())
        {
            differing += box->GetFittedFontSize() == kSize ? 0 : 1;
        }
        return differing == 0;
    }();
    if (!same)
    {
        state.SkipWithError("the two sides do not wrap the same texts alike");
    }
    return same;
}

// ---- rebaking -------------------------------------------------------------------------------------------

// Every frame, boxesPerFrame boxes (in turn) take their other text and are built again.
void RebakeEngine(benchmark::State& state, int boxesPerFrame)
{
    if (!SameWrapping(state))
    {
        return;
    }
    std::vector<std::unique_ptr<BakedStringBox>> boxes = MakeBoxes();
    int next = 0;
    int frame = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < boxesPerFrame; ++i, next = (next + 1) % kBoxes)
        {
            if (next == 0)
            {
                ++frame;
            }
            BakedStringBox& box = *boxes[size_t(next)];
            box.SetText(GetBoxTexts()[size_t(next)].texts[frame % 2].c_str());
            box.Update();
        }
    }
    state.counters["boxes"] = double(boxesPerFrame);
}

void RebakePeer(benchmark::State& state, int boxesPerFrame)
{
    if (!SameWrapping(state))
    {
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    int next = 0;
    int frame = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < boxesPerFrame; ++i, next = (next + 1) % kBoxes)
        {
            if (next == 0)
            {
                ++frame;
            }
            const char* text = GetBoxTexts()[size_t(next)].texts[frame % 2].c_str();
            SDL_Surface* outline =
                TTF_RenderUTF8_Blended_Wrapped(GetPeer().outlined, text, white, Uint32(kBoxWidth));
            SDL_Surface* plain =
                TTF_RenderUTF8_Blended_Wrapped(GetPeer().font, text, white, Uint32(kBoxWidth));
            if (outline == nullptr || plain == nullptr)
            {
                state.SkipWithError("SDL2_ttf rendered nothing");
            }
            SDL_FreeSurface(outline);
            SDL_FreeSurface(plain);
        }
    }
    state.counters["boxes"] = double(boxesPerFrame);
}

void BM_RebakeOne_Engine(benchmark::State& state)
{
    RebakeEngine(state, 1);
}
void BM_RebakeOne_SDL2ttf(benchmark::State& state)
{
    RebakePeer(state, 1);
}
void BM_RebakeAll_Engine(benchmark::State& state)
{
    RebakeEngine(state, kBoxes);
}
void BM_RebakeAll_SDL2ttf(benchmark::State& state)
{
    RebakePeer(state, kBoxes);
}

// ---- drawing unchanged ----------------------------------------------------------------------------------

void DrawFrames(benchmark::State& state, bool drawBoxes, FrameTiming timing)
{
    if (!SameWrapping(state))
    {
        return;
    }
    std::vector<std::unique_ptr<BakedStringBox>> boxes = MakeBoxes();
    size_t lines = 0;
    for (const std::unique_ptr<BakedStringBox>& box : boxes)
    {
        lines += box->GetLines().size();
    }
    const auto frame = [&](bool timed)
    {
        DrawFrame(state, timed, timing,
                  [&]
                  {
                      for (size_t i = 0; drawBoxes && i < boxes.size(); ++i)
                      {
                          boxes[i]->Draw(1.0f, 0.0f, false);
                      }
                  });
    };
    frame(false); // the first draw lays the boxes out
    for (auto _ : state)
    {
        frame(true);
    }
    state.counters["lines"] = double(drawBoxes ? lines : 0);
}

void BM_DrawUnchanged_Engine_Recording(benchmark::State& state)
{
    DrawFrames(state, true, FrameTiming::RecordingOnly);
}
void BM_DrawUnchanged_Engine_Frame(benchmark::State& state)
{
    DrawFrames(state, true, FrameTiming::Whole);
}
void BM_DrawUnchanged_Engine_EmptyFrame(benchmark::State& state)
{
    DrawFrames(state, false, FrameTiming::Whole);
}

BENCHMARK(BM_RebakeOne_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebakeOne_SDL2ttf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebakeAll_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebakeAll_SDL2ttf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawUnchanged_Engine_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawUnchanged_Engine_Frame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DrawUnchanged_Engine_EmptyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void PrintSummary(const CpuTimeReporter& reporter)
{
    const auto find = [&](const std::string& prefix) { return FindTime(reporter.GetTimes(), prefix); };
    std::printf(
        "\nCPU ms per frame, 40 boxes of 1 to 3 lines with two layers (engine / SDL2_ttf = ratio; below 1 "
        "the engine is faster)\n");
    const std::vector<RatioRow> rows = {
        {"rebake one box", find("BM_RebakeOne_Engine"), find("BM_RebakeOne_SDL2ttf")},
        {"rebake all boxes", find("BM_RebakeAll_Engine"), find("BM_RebakeAll_SDL2ttf")},
    };
    PrintRatioRows(rows, 18);
    const double recording = find("BM_DrawUnchanged_Engine_Recording");
    const double frame = find("BM_DrawUnchanged_Engine_Frame");
    const double empty = find("BM_DrawUnchanged_Engine_EmptyFrame");
    if (recording > 0.0)
    {
        std::printf("%-18s engine %9.4f  (the boxes' draws into the 2D batch; no SDL2_ttf counterpart)\n",
                    "draw unchanged", recording);
    }
    if (frame > 0.0 && empty > 0.0)
    {
        std::printf("%-18s engine %9.4f  (whole frame %.4f minus the empty frame %.4f, llvmpipe included)\n",
                    "frame of boxes", frame - empty, frame, empty);
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithSummary(argc, argv, PrintSummary);
}
