// Benchmark helper for the text benchmarks: the engine's side (the display manager on a 1280 x 720 EGL
// pbuffer, the font manager and DejaVu Sans) and the SDL2_ttf peer on the same font file at the same pixel
// size, and the seeded words both sides set.
#pragma once

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/colour.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/types/stringhash.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace TextBench
{
using namespace Vellum;

constexpr float kSize = 18.0f; // the engine's size at 100 dpi; the peer opens the font at 18 points, 100 dpi
constexpr int kDpi = 100;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFontName = "DejaVuSans.ttf";

// The same seeded words on both sides.
inline const std::vector<std::string>& Vocabulary()
{
    static const std::vector<std::string> words = {
        "the",     "pulp",   "strike",  "arcade", "of",      "neon",   "fruit",  "every",   "wave",
        "brings",  "faster", "blades",  "and",    "sharper", "combos", "while",  "players", "chase",
        "bonus",   "stars",  "across",  "the",    "glowing", "board",  "Avatar", "Tower",   "Valley",
        "typing",  "quick",  "jumping", "over",   "lazy",    "WAVE",   "AVATAR", "fiji",    "office",
        "kerning", "Yield",  "Toward",  "LAVA",   "a",       "to",     "in",     "by",      "with",
        "score",   "timer",  "level",   "bomb",   "splash",  "juice",  "melon",  "berry",   "kiwi",
    };
    return words;
}

// ---- the engine ------------------------------------------------------------------------------------------

// Started on first use: the display on a kWidth x kHeight pbuffer (black, blended, no depth test), the 2D
// batch with pixels as its group 0 transform, the font manager and DejaVu Sans. ready is false when any of
// them fails.
struct Engine
{
    bool ready = false;
    DisplayManagerPC_GLES2* display = nullptr;
    FontCacheObjectTTF* font = nullptr;
    Matrix44 pixels;
};

inline Engine& GetEngine()
{
    static Engine engine = []
    {
        Engine e;
        const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
        FileSystemManager* files = FileSystemManager::GetInstance();
        files->Mount(CreateHostFileSystem(folder.c_str(), true), HashStringNoCase("base"), 0);
        files->Mount(CreateHostFileSystem(kFontFolder, true), HashStringNoCase("dejavu"), 10);
        e.display = GetPCDisplayManager();
        e.display->SetSurfaceMode(DisplayManagerPC_GLES2::SurfaceMode::Pbuffer);
        e.display->SetViewport(0, kHeight, 0, kWidth);
        if (!e.display->Init(nullptr, "text benchmark", false))
        {
            return e;
        }
        e.display->SetClearColour(Colour(0, 0, 0, 255));
        e.display->SetDepthTest(false);
        e.display->SetCullMode(CULL_NONE);
        e.display->SetSrcDestBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);
        Simple2DSystem::GetInstance()->Init(1, nullptr);
        OrthoW(float(kHeight), 0.0f, 0.0f, float(kWidth), -1.0f, 1000.0f, 1.0f, &e.pixels);
        FontInterface& fonts = FontInterface::GetInstance();
        if (!fonts.Init(1.0f, 1.0f, 2, false))
        {
            return e;
        }
        e.font = fonts.LoadFont(kFontName);
        e.ready = e.font != nullptr && e.font->IsValid();
        return e;
    }();
    return engine;
}

// What a timed frame counts.
enum class FrameTiming
{
    Whole,         // every step of the frame
    RecordingOnly, // the text's draws into the 2D batch; the flush and the read-back untimed
};

// One frame on the engine's pbuffer: the 2D batch in pixels, drawContent's draws, the flush and a 1-pixel
// read-back. With timed and RecordingOnly, the flush and the read-back are left out of the timing.
template <typename DrawContent>
void DrawFrame(benchmark::State& state, bool timed, FrameTiming timing, const DrawContent& drawContent)
{
    Engine& engine = GetEngine();
    Simple2DSystem* system = Simple2DSystem::GetInstance();
    const bool pause = timed && timing == FrameTiming::RecordingOnly;
    engine.display->BeginFrame();
    system->Begin();
    system->SetGlobalTransform(0, engine.pixels);
    system->SetCurrentGlobalTransform(0);
    drawContent();
    if (pause)
    {
        state.PauseTiming();
    }
    system->End(false, &kFullDepthRange);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    engine.display->EndFrame();
    if (pause)
    {
        state.ResumeTiming();
    }
}

// ---- the peer --------------------------------------------------------------------------------------------

struct Peer
{
    bool ready = false;
    std::vector<char> fontFile;
    // Kept open. SDL2_ttf empties a font's glyph cache whenever its outline changes, so the outlined text
    // has a font of its own.
    TTF_Font* font = nullptr;
    TTF_Font* outlined = nullptr;
};

// A new font (an empty glyph cache) with kerning, and the given outline in pixels.
inline TTF_Font* OpenPeerFont(const std::vector<char>& file, int outline)
{
    TTF_Font* font =
        TTF_OpenFontDPIRW(SDL_RWFromConstMem(file.data(), int(file.size())), 1, int(kSize), kDpi, kDpi);
    if (font != nullptr)
    {
        TTF_SetFontKerning(font, 1);
        TTF_SetFontOutline(font, outline);
    }
    return font;
}

inline Peer& GetPeer()
{
    static Peer peer = []
    {
        Peer p;
        std::ifstream in(std::string(kFontFolder) + "/" + kFontName, std::ios::binary);
        p.fontFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (p.fontFile.empty() || TTF_Init() != 0)
        {
            return p;
        }
        p.font = OpenPeerFont(p.fontFile, 0);
        p.outlined = OpenPeerFont(p.fontFile, 2);
        p.ready = p.font != nullptr && p.outlined != nullptr;
        return p;
    }();
    return peer;
}

// ---- the summary ----------------------------------------------------------------------------------------

// The CPU milliseconds of the first benchmark whose name starts with prefix; 0 when none ran.
inline double FindTime(const std::map<std::string, double>& times, const std::string& prefix)
{
    for (const auto& [name, milliseconds] : times)
    {
        if (name.rfind(prefix, 0) == 0)
        {
            return milliseconds;
        }
    }
    return 0.0;
}

struct RatioRow
{
    const char* name;
    double engine;
    double peer;
};

// One line per row whose both sides ran, the names padded to nameWidth.
inline void PrintRatioRows(const std::vector<RatioRow>& rows, int nameWidth)
{
    for (const RatioRow& row : rows)
    {
        if (row.engine > 0.0 && row.peer > 0.0)
        {
            std::printf("%-*s engine %9.4f  SDL2_ttf %9.4f  ratio %.3f\n", nameWidth, row.name, row.engine,
                        row.peer, row.engine / row.peer);
        }
    }
}
} // namespace TextBench
