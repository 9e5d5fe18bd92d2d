// UI text components: a screen of 100 text components (DejaVu Sans at 18 pixels, 120 x 60 boxes of up to
// 3 centred lines, no stroke or shadow) showing localised strings of the default string table.
//
// - Rebake: every frame each component gets the other of its two string-table keys and the UI update
//   rebuilds its text (line splitting, fitting, baking; the glyphs are in the atlas, as on a running screen).
//   The peer renders the same 100 strings with TTF_RenderUTF8_Blended_Wrapped at the same wrap width.
// - Frame unchanged: the screen's layer drawn on a 1280 x 720 EGL pbuffer up to a 1-pixel read-back (the
//   process's CPU, llvmpipe's threads included), less the same frame without the text. SDL2_ttf keeps
//   nothing to draw, so its frame renders the 100 strings again.
//
// The summary prints CPU ms per frame for both sides and the ratios.
//
//   bench_uitext                                   all benchmarks and the summary
//   valgrind --tool=callgrind --collect-atstart=no bench_uitext --callgrind engine|sdl
//                                                  counts the instructions of 10 rebakes of one side
#include "engine/file/memoryfilesystem.h"
#include "engine/stringtable/stringtable.h"
#include "engine/stringtable/stringtablebuilder.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/cputimereporter.h"
#include "bench/textbench.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace TextBench;

constexpr int kComponents = 100;
constexpr int kBoxWidth = 120;
constexpr int kBoxHeight = 60;
constexpr int kLayer = 1;

// Two seeded strings per component (3 to 6 words), the same on both sides.
const std::vector<std::string>& Strings()
{
    static const std::vector<std::string> strings = []
    {
        std::mt19937 random(20261218);
        const std::vector<std::string>& words = Vocabulary();
        std::vector<std::string> out;
        for (int i = 0; i < kComponents * 2; ++i)
        {
            std::string text;
            const int count = 3 + int(random() % 4);
            for (int w = 0; w < count; ++w)
            {
                text += (w > 0 ? " " : "") + words[random() % words.size()];
            }
            out.push_back(text);
        }
        return out;
    }();
    return strings;
}

std::string Key(int index)
{
    return "S" + std::to_string(index);
}

// The UI manager on the engine's pbuffer with one screen of the text components, their strings in the
// default string table; ready false when the engine or the table did not start.
struct Scene
{
    bool ready = false;
    std::vector<ComponentText*> texts;
};

Scene& GetScene()
{
    static Scene scene = []
    {
        Scene s;
        if (!GetEngine().ready)
        {
            return s;
        }
        StringTableBuilder builder;
        std::string error;
        builder.AddLanguage("english", error);
        for (int i = 0; i < kComponents * 2; ++i)
        {
            builder.AddKey(Key(i), "", error);
            builder.SetText(Key(i), "english", Strings()[size_t(i)], error);
        }
        std::vector<u8> header;
        std::map<std::string, std::vector<u8>> bodies;
        if (!builder.Build(header, bodies, error))
        {
            return s;
        }
        FileSystem_BasicMemFS* memory = new FileSystem_BasicMemFS;
        FileSystemManager::GetInstance()->Mount(memory, HashStringNoCase("uitextbench"), 1000);
        const auto put = [&](const char* path, const std::vector<u8>& bytes)
        { std::memcpy(memory->CreateFile(path, u32(bytes.size()))->data, bytes.data(), bytes.size()); };
        put("bench.hdr", header);
        put("bench.english", bodies["english"]);
        StringTable* table = new StringTable();
        if (!table->LoadHeader("bench.hdr") || !table->LoadLanguage("bench.english"))
        {
            delete table;
            return s;
        }

        UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
        UIProjectSettings settings;
        settings.workspaceWidth = kWidth;
        settings.workspaceHeight = kHeight;
        settings.skuDefinitions["~base"] = {"~base", "~default", kWidth, kHeight};
        settings.loadsPlaceholderTextures = false;
        ui->Init(settings, "~base");
        ui->SetScreenSize(float(kWidth), float(kHeight));
        ui->AddStringTable("bench", UIStringTableReference(table, true));
        ui->SetDefaultStringTable(table);
        ui->SetDefaultFont(kFontName);
        Component* screen = ui->CreateComponent("ComponentScreen");
        screen->SetId("screen");
        screen->SetLayer(kLayer);
        ui->GetRoot()->AddChild(screen);
        for (int i = 0; i < kComponents; ++i)
        {
            ComponentText* t = ui->CreateComponent("ComponentText")->Cast<ComponentText>();
            t->SetId(("t" + std::to_string(i)).c_str());
            t->SetProperty<AsciiString>("fontName", kFontName);
            t->SetProperty<float>("fontSize", kSize);
            t->SetProperty<float>("width", float(kBoxWidth));
            t->SetProperty<float>("height", float(kBoxHeight));
            t->SetProperty<int>("maxLines", 3);
            t->SetProperty<float>("strokeSize", 0.0f);
            t->SetProperty<float>("softShadowSize", 0.0f);
            t->SetProperty<AsciiString>("alignment", "centre");
            t->SetProperty<bool>("localiseText", true);
            t->SetText(Key(i * 2).c_str());
            t->SetPosition(Vector3(float(10 + (i % 10) * 126), float(20 + (i / 10) * 68), 0.0f));
            screen->AddChild(t);
            s.texts.push_back(t);
        }
        screen->FinishLoading();
        ui->Update(0.016f);
        FontInterface::GetInstance().UpdateAtlas();
        s.ready = true;
        for (ComponentText* t : s.texts)
        {
            s.ready = s.ready && t->GetBakedStringBox() != nullptr;
        }
        return s;
    }();
    return scene;
}

// The peer's frame: the strings of frame's half rendered wrapped; false when one rendered nothing.
bool RenderPeer(int frame)
{
    const SDL_Color white{255, 255, 255, 255};
    bool all = true;
    for (int i = 0; i < kComponents; ++i)
    {
        const char* text = Strings()[size_t(i * 2 + frame % 2)].c_str();
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(GetPeer().font, text, white, Uint32(kBoxWidth));
        all = all && surface != nullptr;
        SDL_FreeSurface(surface);
    }
    return all;
}

void RenderPeer(benchmark::State& state, int frame)
{
    if (!RenderPeer(frame))
    {
        state.SkipWithError("SDL2_ttf rendered nothing");
    }
}

// Gives the components the other string of their pair: the next UI update rebakes them all.
void SwapStrings(Scene& scene, int frame)
{
    for (int i = 0; i < kComponents; ++i)
    {
        scene.texts[size_t(i)]->SetText(Key(i * 2 + frame % 2).c_str());
    }
}

void BM_Rebake_Engine(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ready)
    {
        state.SkipWithError("the engine's UI scene did not start");
        return;
    }
    int frame = 0;
    for (auto _ : state)
    {
        SwapStrings(scene, ++frame);
        UserInterfaceManager::GetInstance()->Update(0.016f);
    }
    state.counters["components"] = kComponents;
}

void BM_Rebake_SDL2ttf(benchmark::State& state)
{
    if (!GetPeer().ready)
    {
        state.SkipWithError("SDL2_ttf did not start");
        return;
    }
    int frame = 0;
    for (auto _ : state)
    {
        RenderPeer(state, ++frame);
    }
}

// A frame of the scene: the update, the text layer drawn when drawText, a 1-pixel read-back.
void EngineFrames(benchmark::State& state, bool drawText)
{
    Scene& scene = GetScene();
    if (!scene.ready)
    {
        state.SkipWithError("the engine's UI scene did not start");
        return;
    }
    Engine& engine = GetEngine();
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    for (auto _ : state)
    {
        engine.display->BeginFrame();
        ui->Update(0.016f);
        if (drawText)
        {
            ui->DrawLayer(kLayer, &kFullDepthRange, true, false);
        }
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        engine.display->EndFrame();
    }
}

void BM_FrameUnchanged_Engine(benchmark::State& state)
{
    EngineFrames(state, true);
}
void BM_FrameEmpty_Engine(benchmark::State& state)
{
    EngineFrames(state, false);
}

void BM_FrameUnchanged_SDL2ttf(benchmark::State& state)
{
    if (!GetPeer().ready)
    {
        state.SkipWithError("SDL2_ttf did not start");
        return;
    }
    for (auto _ : state)
    {
        RenderPeer(state, 0);
    }
}

BENCHMARK(BM_Rebake_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebake_SDL2ttf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameUnchanged_Engine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameEmpty_Engine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FrameUnchanged_SDL2ttf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void PrintSummary(const CpuTimeReporter& reporter)
{
    const auto find = [&](const std::string& prefix) { return FindTime(reporter.GetTimes(), prefix); };
    std::printf(
        "\nCPU ms per frame, 100 text components of up to 3 lines (engine / SDL2_ttf = ratio; below 1 "
        "the engine is faster)\n");
    const std::vector<RatioRow> rows = {
        {"rebake all", find("BM_Rebake_Engine"), find("BM_Rebake_SDL2ttf")},
        {"frame unchanged", find("BM_FrameUnchanged_Engine") - find("BM_FrameEmpty_Engine"),
         find("BM_FrameUnchanged_SDL2ttf")},
    };
    PrintRatioRows(rows, 18);
    std::printf(
        "(the engine's frame is the whole frame %.4f minus the same frame without the text %.4f, llvmpipe "
        "included)\n",
        find("BM_FrameUnchanged_Engine"), find("BM_FrameEmpty_Engine"));
}
// Ten rebakes of one side counted by callgrind, after two uncounted ones (the glyphs of both strings in the
// atlas, the font's caches warm).
int CallgrindMain(const std::string& side)
{
    constexpr int kWarm = 2;
    constexpr int kCounted = 10;
    if (side == "engine")
    {
        Scene& scene = GetScene();
        if (!scene.ready)
        {
            std::fprintf(stderr, "the engine's UI scene did not start\n");
            return 1;
        }
        UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
        for (int frame = 1; frame <= kWarm + kCounted; ++frame)
        {
            if (frame == kWarm + 1)
            {
                CALLGRIND_TOGGLE_COLLECT;
            }
            SwapStrings(scene, frame);
            ui->Update(0.016f);
        }
        CALLGRIND_TOGGLE_COLLECT;
    }
    else if (side == "sdl")
    {
        if (!GetPeer().ready)
        {
            std::fprintf(stderr, "SDL2_ttf did not start\n");
            return 1;
        }
        for (int frame = 1; frame <= kWarm + kCounted; ++frame)
        {
            if (frame == kWarm + 1)
            {
                CALLGRIND_TOGGLE_COLLECT;
            }
            RenderPeer(frame);
        }
        CALLGRIND_TOGGLE_COLLECT;
    }
    else
    {
        std::fprintf(stderr, "usage: bench_uitext --callgrind engine|sdl\n");
        return 2;
    }
    std::printf("%s: %d rebakes of %d components counted\n", side.c_str(), kCounted, kComponents);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--callgrind") == 0)
    {
        return CallgrindMain(argv[2]);
    }
    return RunBenchmarksWithSummary(argc, argv, PrintSummary);
}
