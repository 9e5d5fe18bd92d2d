// The leaderboard list's rows through the HUD font: 25 rows of a LeaderboardList (two clipped prints each,
// the name and the score, through hudFont baked by the build) drawn per frame as the HUD pass draws them, and
// a 500-item ScrollingMenu laid out per frame, on a 480 x 320 EGL pbuffer; beside SDL2's renderer on its
// "opengles2" driver (batching on, the "offscreen" video driver) copying the same glyph rectangles from the
// same page texture (fonts/hudfont_0.tex, read through the engine's texture loader) with SDL_RenderCopyF.
//
// The glyph rectangles are the ones the project's prints make: its first run records the rows into the 2D
// renderer once and writes every letter quad (place, texture rectangle, colour) to a file the peer reads.
// Each run of either side is a child process of its own (so the two GL contexts never share a process),
// started afresh for every rep; the reps alternate (project, peer, project, peer ...) after the two pictures
// are compared. Printed: each side's median CPU ms per frame of the submitting thread (llvmpipe rasterises
// on threads of its own, not counted), and the ratio:
//   rows drawn   project: LeaderboardList::Draw (font layout, clipping, one strip per print);
//                peer: one SDL_RenderCopyF per glyph and SDL_RenderFlush; both up to a 1-pixel read
//   layout       project only: the list's and the 500-item menu's Update (the peer's rectangles are fixed)
//
//   bench_leaderboardrows                  12 reps of 30 frames
//   bench_leaderboardrows --smoke          2 reps of 2 frames, for CI
//   bench_leaderboardrows --reps N --frames N
#include "engine/basicgraphics/simple2ddraw.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/display/matrixstack.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/font.h"
#include "engine/texture/textureloader.h"
#include "engine/texture/texturesourcelock.h"
#include "game/controls/leaderboarditem.h"
#include "game/controls/leaderboardlist.h"
#include "game/controls/scrollingmenu.h"
#include "game/controls/scrollingmenuitem.h"
#include "game/core/gamework.h"

#include "bench/benchargs.h"
#include "bench/benchmedian.h"
#include "bench/framecompare.h"
#include "bench/pbufferbench.h"
#include "bench/sdlrendererpeer.h"
#include "bench/threadcpu.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace Vellum;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kRows = 25;
constexpr int kMenuItems = 500;
constexpr const char* kFontFile = "fonts/hudfont.fnt";
constexpr const char* kPageFile = "fonts/hudfont_0.tex";
// The leaderboard's parchment behind the rows, on both sides.
constexpr float kBack[3] = {242.0f / 255.0f, 226.0f / 255.0f, 190.0f / 255.0f};

// One letter quad in the peer's terms: pixels with y down, the page rectangle in texels, the colour.
struct Glyph
{
    float x, y, w, h;
    float u0, v0, u1, v1; // 0 to 1 over the page
    u8 r, g, b, a;
};

struct Times
{
    double layout = 0.0; // ms per frame
    double draw = 0.0;
};

void FinishGpu()
{
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

bool WriteFrame(const std::string& path)
{
    std::vector<u8> rgba(size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(rgba.data(), 1, rgba.size(), file) == rgba.size();
    if (file != nullptr)
    {
        std::fclose(file);
    }
    return written;
}

// ---- the project: the game's list and menu, printing through hudFont ------------------------------------

class ProjectSide
{
public:
    ~ProjectSide()
    {
        m_list.reset();
        m_menu.reset();
        delete Pulpstrike::hudFont;
        Pulpstrike::hudFont = nullptr;
    }

    bool Init()
    {
        m_display = StartBenchPbuffer(kWidth, kHeight);
        if (m_display == nullptr)
        {
            return false;
        }
        m_display->SetDepthTest(false);
        m_display->SetCullMode(CULL_NONE);
        Pulpstrike::hudFont = new Font();
        if (!Pulpstrike::hudFont->Load(kFontFile) || Pulpstrike::hudFont->GetPage(0).texture == nullptr)
        {
            std::fprintf(stderr, "the HUD font %s or its page did not load: build the data first\n", kFontFile);
            return false;
        }
        // The whole screen is the list's view; six rows above its zero line fill the view's top half, so 13
        // rows show and the other 12 are clipped away whole.
        m_list = std::make_unique<Pulpstrike::LeaderboardList>();
        m_list->Init();
        m_list->m_position = Vector3(0.0f, 0.0f, 0.0f);
        m_list->SetWidth(440.0f);
        m_list->SetHeight(float(kHeight));
        for (int i = 0; i < kRows; ++i)
        {
            const std::string name = "Player " + std::to_string(i + 1) + (i % 3 == 0 ? " Lime" : " Kiwi");
            m_list->AddItem(new Pulpstrike::LeaderboardItem(name.c_str(), i + 1, 99000 - i * 3717));
        }
        m_list->m_scroll.y = -150.0f;
        m_menu = std::make_unique<Pulpstrike::ScrollingMenu>();
        m_menu->Init();
        for (int i = 0; i < kMenuItems; ++i)
        {
            const std::string label = "Item " + std::to_string(i);
            m_menu->AddItem(new Pulpstrike::ScrollingMenuItem(30.0f, 200.0f, label.c_str(),
                                                              Pulpstrike::ScrollingMenuItem::Callback()));
        }
        return true;
    }

    void Frame(Times& times)
    {
        glClearColor(kBack[0], kBack[1], kBack[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The HUD units of the 480 x 320 screen, as the game task sets them for the HUD passes.
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.Reset(MatrixStack::STACK_VIEW);
        stacks.Ortho(160.0f, -160.0f, -240.0f, 240.0f, -10.0f, 10.0f);
        const Vector3 white(1.0f, 1.0f, 1.0f);
        const double start = ThreadCpuSeconds();
        m_list->Update(1.0f / 60.0f);
        m_menu->Update(1.0f / 60.0f);
        const double laidOut = ThreadCpuSeconds();
        m_list->Draw(&white);
        FinishGpu();
        const double drawn = ThreadCpuSeconds();
        times.layout += (laidOut - start) * 1000.0;
        times.draw += (drawn - laidOut) * 1000.0;
    }

    // The rows printed once inside a 2D block, where every letter becomes a recorded quad: those quads, in
    // the peer's pixels.
    std::vector<Glyph> CaptureGlyphs()
    {
        const int capacity[] = {4 * kRows * 64};
        Simple2DInit(1, capacity);
        Matrix44 pixels;
        OrthoW(160.0f, -160.0f, -240.0f, 240.0f, -10.0f, 10.0f, 1.0f, &pixels);
        Simple2DBegin();
        Simple2DSetGlobalTransform(0, pixels);
        Simple2DSetCurrentGlobalTransform(0);
        const Vector3 white(1.0f, 1.0f, 1.0f);
        m_list->Update(1.0f / 60.0f);
        m_list->Draw(&white);
        std::vector<Glyph> glyphs;
        const Simple2DSystem::DrawGroup* group = Simple2DSystem::GetInstance()->GetGroup(0);
        for (const Simple2DDrawCache* cache : {&group->drawCache, &group->opaqueCache})
        {
            for (const DrawCacheItem* item = cache->Begin(); item != cache->End(); ++item)
            {
                const QuadCache* q = item->drawType == DRAWTYPE_QUAD ? item->GetQuad() : nullptr;
                if (q == nullptr)
                {
                    continue;
                }
                glyphs.push_back(Glyph{q->position.x - q->size.x / 2.0f + kWidth / 2.0f,
                                       kHeight / 2.0f - (q->position.y + q->size.y / 2.0f), q->size.x, q->size.y,
                                       q->uLeft, q->vTop, q->uRight, q->vBottom, q->red, q->green, q->blue,
                                       q->alpha});
            }
        }
        Simple2DEnd(false, &kFullDepthRange);
        return glyphs;
    }

private:
    DisplayManagerPC_GLES2* m_display = nullptr;
    std::unique_ptr<Pulpstrike::LeaderboardList> m_list;
    std::unique_ptr<Pulpstrike::ScrollingMenu> m_menu;
};

// ---- the peer: SDL's renderer copying the same glyph rectangles -----------------------------------------

class SdlSide
{
public:
    ~SdlSide()
    {
        if (m_page != nullptr)
        {
            SDL_DestroyTexture(m_page);
        }
    }

    bool Init(const std::vector<Glyph>& glyphs)
    {
        if (!m_peer.Start("offscreen", "leaderboard rows benchmark", kWidth, kHeight))
        {
            return false;
        }
        const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(folder.c_str(), true), HashStringNoCase("base"),
                                                0);
        TextureSourceLock lock(TextureLoader::CreateFromFile(kPageFile));
        u32 bytes = 0;
        const u8* texels = lock.IsLocked() ? lock.GetData()->GetLayer(0, 0, bytes) : nullptr;
        const TextureInfo* info = lock.IsLocked() ? &lock.GetData()->m_info : nullptr;
        if (texels == nullptr || !(info->format == TextureInfo::kFormatRGBA8888) ||
            bytes < u32(info->GetWidth()) * info->GetHeight() * 4)
        {
            std::fprintf(stderr, "the font page %s did not load as RGBA\n", kPageFile);
            return false;
        }
        const int width = info->GetWidth();
        const int height = info->GetHeight();
        m_page = SDL_CreateTexture(m_peer.GetRenderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width,
                                   height);
        if (m_page == nullptr || SDL_UpdateTexture(m_page, nullptr, texels, width * 4) != 0)
        {
            return false;
        }
        SDL_SetTextureBlendMode(m_page, SDL_BLENDMODE_BLEND);
        // Whole texels round the glyph's texture rectangle (the recorded one is inset by half a texel).
        for (const Glyph& g : glyphs)
        {
            const float left = std::min(g.u0, g.u1) * float(width), right = std::max(g.u0, g.u1) * float(width);
            const float top = std::min(g.v0, g.v1) * float(height), bottom = std::max(g.v0, g.v1) * float(height);
            const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
            m_sources.push_back(
                SDL_Rect{x0, y0, std::max(1, int(std::ceil(right)) - x0), std::max(1, int(std::ceil(bottom)) - y0)});
            m_targets.push_back(SDL_FRect{g.x, g.y, g.w, g.h});
            m_colours.push_back({g.r, g.g, g.b, g.a});
        }
        return !m_sources.empty();
    }

    void Frame(Times& times)
    {
        SDL_Renderer* renderer = m_peer.GetRenderer();
        SDL_SetRenderDrawColor(renderer, u8(kBack[0] * 255.0f + 0.5f), u8(kBack[1] * 255.0f + 0.5f),
                               u8(kBack[2] * 255.0f + 0.5f), 255);
        SDL_RenderClear(renderer);
        SDL_RenderFlush(renderer);
        const double start = ThreadCpuSeconds();
        for (size_t i = 0; i < m_sources.size(); ++i)
        {
            const Colour& c = m_colours[i];
            SDL_SetTextureColorMod(m_page, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(m_page, c.a);
            SDL_RenderCopyF(renderer, m_page, &m_sources[i], &m_targets[i]);
        }
        SDL_RenderFlush(renderer);
        FinishGpu();
        times.draw += (ThreadCpuSeconds() - start) * 1000.0;
    }

private:
    SdlRendererPeer m_peer;
    SDL_Texture* m_page = nullptr;
    std::vector<SDL_Rect> m_sources;
    std::vector<SDL_FRect> m_targets;
    std::vector<Colour> m_colours;
};

// ---- one run in a child process -------------------------------------------------------------------------

struct RunRequest
{
    bool project = true;
    int frames = 1;
    std::string glyphFile;   // the project writes it, the peer reads it; empty: neither
    std::string pictureFile; // one more frame's pixels after the timed ones; empty: none
};

struct RunResult
{
    int ok = 0; // 1 when the side started and ran
    int glyphs = 0;
    Times times;
};

std::vector<Glyph> ReadGlyphs(const std::string& path)
{
    const std::vector<unsigned char> bytes = FrameCompare::ReadFrameFile(path);
    std::vector<Glyph> glyphs(bytes.size() / sizeof(Glyph));
    if (!glyphs.empty())
    {
        std::memcpy(glyphs.data(), bytes.data(), glyphs.size() * sizeof(Glyph));
    }
    return glyphs;
}

bool WriteGlyphs(const std::string& path, const std::vector<Glyph>& glyphs)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    const size_t size = glyphs.size() * sizeof(Glyph);
    const bool written = file != nullptr && std::fwrite(glyphs.data(), 1, size, file) == size;
    if (file != nullptr)
    {
        std::fclose(file);
    }
    return written;
}

// The side's run: started, two frames to warm up, the timed frames, then the picture when asked for.
template <typename Side>
RunResult Run(Side& side, const RunRequest& request, int glyphCount)
{
    RunResult result;
    Times warm;
    side.Frame(warm);
    side.Frame(warm);
    for (int i = 0; i < request.frames; ++i)
    {
        side.Frame(result.times);
    }
    result.times.layout /= request.frames;
    result.times.draw /= request.frames;
    if (!request.pictureFile.empty())
    {
        Times ignored;
        side.Frame(ignored);
        if (!WriteFrame(request.pictureFile))
        {
            return result;
        }
    }
    result.glyphs = glyphCount;
    result.ok = 1;
    return result;
}

RunResult RunInChild(const RunRequest& request)
{
    if (request.project)
    {
        ProjectSide side;
        if (!side.Init())
        {
            return {};
        }
        const std::vector<Glyph> glyphs = request.glyphFile.empty() ? std::vector<Glyph>() : side.CaptureGlyphs();
        if (!request.glyphFile.empty() && !WriteGlyphs(request.glyphFile, glyphs))
        {
            return {};
        }
        return Run(side, request, int(glyphs.size()));
    }
    const std::vector<Glyph> glyphs = ReadGlyphs(request.glyphFile);
    SdlSide side;
    if (!side.Init(glyphs))
    {
        return {};
    }
    return Run(side, request, int(glyphs.size()));
}

// Forks a child for the run and waits for its result; ok is 0 when it failed or died.
RunResult RunSide(const RunRequest& request)
{
    int channel[2];
    if (pipe(channel) != 0)
    {
        return {};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The engine's start-up lines stay out of the figures; errors still reach stderr.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0)
        {
            dup2(quiet, STDOUT_FILENO);
            close(quiet);
        }
        close(channel[0]);
        const RunResult result = RunInChild(request);
        const bool sent = write(channel[1], &result, sizeof result) == ssize_t(sizeof result);
        close(channel[1]);
        _exit(sent && result.ok != 0 ? 0 : 1);
    }
    close(channel[1]);
    RunResult result;
    if (pid < 0 || read(channel[0], &result, sizeof result) != ssize_t(sizeof result))
    {
        result = RunResult();
    }
    close(channel[0]);
    if (pid > 0)
    {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return result;
}

void PrintRow(const char* what, const std::vector<double>& project, const std::vector<double>& peer)
{
    const double p = Median(project);
    if (peer.empty())
    {
        std::printf("  %-22s project %8.3f\n", what, p);
        return;
    }
    const double s = Median(peer);
    std::printf("  %-22s project %8.3f   peer %8.3f   ratio %6.3f\n", what, p, s, s > 0.0 ? p / s : 0.0);
}
} // namespace

int main(int argc, char** argv)
{
    // Made before the sides' processes are forked: each inherits it, and this process removes it at the end.
    BenchScratchHome::Use();
    int reps = 12;
    int frames = 30;
    if (!ParseRepsAndFrames(argc, argv, reps, frames))
    {
        return 2;
    }
    char folder[] = "/tmp/leaderboardrows.XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string glyphFile = std::string(folder) + "/glyphs.bin";
    const std::string projectPicture = std::string(folder) + "/project.rgba";
    const std::string peerPicture = std::string(folder) + "/peer.rgba";
    const auto cleanUp = [&]
    {
        for (const std::string& file : {glyphFile, projectPicture, peerPicture})
        {
            std::remove(file.c_str());
        }
        rmdir(folder);
    };

    std::printf("leaderboardrows: %d leaderboard rows (two clipped prints each through hudFont) and a %d-item "
                "scrolling menu laid out, per frame, %d x %d pbuffer, %d reps x %d frames\n",
                kRows, kMenuItems, kWidth, kHeight, reps, frames);
    // The pictures first: the project records its glyphs for the peer, then each draws one frame.
    const RunResult project = RunSide({true, 1, glyphFile, projectPicture});
    if (project.ok == 0)
    {
        std::fprintf(stderr, "the project's side did not run\n");
        cleanUp();
        return 1;
    }
    const RunResult peer = RunSide({false, 1, glyphFile, peerPicture});
    const bool havePeer = peer.ok != 0;
    if (havePeer)
    {
        const std::vector<unsigned char> a = FrameCompare::ReadFrameFile(projectPicture);
        const std::vector<unsigned char> b = FrameCompare::ReadFrameFile(peerPicture);
        size_t textPixels = 0;
        const unsigned char back[3] = {u8(std::lround(kBack[0] * 255.0f)), u8(std::lround(kBack[1] * 255.0f)),
                                       u8(std::lround(kBack[2] * 255.0f))};
        const double text = FrameCompare::AgreementOffBackground(a, b, 24, back, textPixels);
        std::printf("  %d glyph rectangles per frame on both sides; same picture: %.1f%% of all pixels and %.1f%% "
                    "of the %zu text pixels agree within 24 levels\n",
                    project.glyphs, 100.0 * FrameCompare::Agreement(a, b, 24), 100.0 * text, textPixels);
    }
    else
    {
        std::printf("  peer: SDL2's opengles2 renderer did not start here; the project's figures alone\n");
    }

    std::vector<double> pLayout, pDraw, pAll, sDraw;
    for (int rep = 0; rep < reps; ++rep)
    {
        const RunResult p = RunSide({true, frames, "", ""});
        const RunResult s = havePeer ? RunSide({false, frames, glyphFile, ""}) : RunResult();
        if (p.ok == 0 || (havePeer && s.ok == 0))
        {
            std::fprintf(stderr, "a side stopped running\n");
            break;
        }
        pLayout.push_back(p.times.layout);
        pDraw.push_back(p.times.draw);
        pAll.push_back(p.times.layout + p.times.draw);
        if (havePeer)
        {
            sDraw.push_back(s.times.draw);
        }
    }
    cleanUp();
    if (pDraw.empty())
    {
        return 1;
    }
    std::printf("  median CPU ms per frame (submitting thread)\n");
    PrintRow("rows drawn", pDraw, sDraw);
    PrintRow("layout (list + menu)", pLayout, {});
    PrintRow("layout + rows drawn", pAll, sDraw);
    return 0;
}
