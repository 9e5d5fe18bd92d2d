// Nine-patch windows: 200 windows of varied sizes from one 32 x 32 frame image, per frame, on an EGL pbuffer
// of 640 x 480, beside SDL2's renderer on its "opengles2" driver (batching on, the "offscreen" video driver)
// drawing the same 1,800 sub-rectangles of the same image with SDL_RenderCopyF.
//
// Each side runs in a process of its own (forked before any graphics start, so the two GL contexts never
// share a process); the parent alternates them rep by rep (A B A B ...) after checking that both draw the
// same picture, and prints each side's median CPU milliseconds per frame of the submitting thread (llvmpipe
// rasterises on threads of its own, which are not counted) and the ratios:
//   recording  project: every window's Draw into Simple2DSystem; peer: 1,800 SDL_RenderCopyF calls
//   flush      project: Simple2DSystem::End; peer: SDL_RenderFlush (the GL calls are issued in both)
//   layout     project: the UI update that places, clips and batches the patches; peer: the 1,800 source and
//              target rectangles worked out from the windows' places and sizes and the frame's cut, every
//              frame, as its caller would
//
//   bench_uininepatch                  12 reps of 20 frames
//   bench_uininepatch --smoke          2 reps of 2 frames, for CI
//   bench_uininepatch --reps N --frames N
//   valgrind --tool=callgrind --collect-atstart=no bench_uininepatch --callgrind project|sdl
//                                      one side alone, in this process: one frame's recording and flush
//                                      counted after a few frames of warm-up
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/userinterface/componentbuilder.h"
#include "engine/userinterface/components/componentwindow.h"
#include "engine/userinterface/userinterfacemanager.h"

#include "bench/benchargs.h"
#include "bench/benchscreen.h"
#include "bench/framecompare.h"
#include "bench/memfiles.h"
#include "bench/pbufferbench.h"
#include "bench/sdlrendererpeer.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace Vellum;

// Forks one child process per side and drives both over pipes with short text lines: a child sets
// up its renderer, answers that it is ready, then draws frames on request. Image and window places
// are never passed between processes; each side makes them again from the same constants and seed,
// so both get the same input. A frame adds its phase times to a running total, the child replies
// with per-frame averages, and the parent keeps one sample per rep and prints medians. The
// callgrind mode skips pipes and children and calls the same frame code directly.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kWindows = 200;
constexpr int kImageSize = 32;
constexpr u32 kSeed = 0x9A7C4;

// Reads the calling thread's own CPU clock, so time spent blocked or used by other threads does
// not show. Only the difference of two readings taken on the same thread means anything.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Takes the list by value because it sorts it; the caller's samples keep their rep order. An empty
// list gives 0.0, which happens when no rep completed or the peer is absent.
double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // With the default 12 reps this is the mean of the sorted values at indexes 5 and 6; with 3
    // values it is the one at index 1.
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// ---- the shared input -----------------------------------------------------------------------------------

// The frame image, RGBA, top row first: each patch of the default cut in its own colour, lighter towards
// the centre, so a misplaced patch shows in the picture check.
std::vector<u8> FrameImage()
{
    const u8 colours[3][3][3] = {{{220, 40, 40}, {230, 200, 40}, {40, 200, 60}},
                                 {{40, 200, 200}, {200, 60, 200}, {240, 140, 30}},
                                 {{50, 60, 220}, {130, 130, 130}, {240, 240, 240}}};
    // Splits 32 texels into 15, 1 and 16: indexes 0 to 14, index 15 alone, and 16 to 31. These
    // widths must stay equal to the 15 and 16 pixel corners that the SDL side cuts with, or
    // patches would pick up a neighbour's colour.
    const auto band = [](int i) { return i < 15 ? 0 : i == 15 ? 1 : 2; };
    std::vector<u8> texels;
    for (int y = 0; y < kImageSize; ++y)
    {
        for (int x = 0; x < kImageSize; ++x)
        {
            const u8* c = colours[band(y)][band(x)];
            texels.insert(texels.end(), {c[0], c[1], c[2], 255});
        }
    }
    return texels;
}

// Place and size in whole pixels of the 640 x 480 frame; x and y are the corner from which the SDL
// side measures its patches.
struct WindowPlace
{
    int x, y, width, height;
};

// Integer places and sizes from 32 to 160 by 32 to 120, so both sides cut at the same pixels.
std::vector<WindowPlace> MakeWindows()
{
    // The standard fixes the number sequence of mt19937 for a given seed, so the two processes
    // draw identical windows without exchanging them. The four draws for a window are separate
    // statements, which fixes their order too.
    std::mt19937 random(kSeed);
    std::vector<WindowPlace> windows;
    for (int i = 0; i < kWindows; ++i)
    {
        WindowPlace w;
        w.width = 32 + int(random() % 129);
        w.height = 32 + int(random() % 89);
        // The remainder keeps each window wholly inside the frame: a width of 160 allows x from 0
        // to 479, so the right edge is at 639 at most. No window is clipped by the frame's border
        // on either side.
        w.x = int(random() % u32(kWidth - w.width));
        w.y = int(random() % u32(kHeight - w.height));
        windows.push_back(w);
    }
    return windows;
}

// ---- the sides ------------------------------------------------------------------------------------------

struct FrameTimes
{
    // All three are milliseconds. Inside a child they are sums that every frame adds to, so they
    // must start at zero; once sent to the parent they are averages per frame.
    double layout = 0.0;
    double record = 0.0;
    double flush = 0.0;
};

// Callgrind's collection over one frame's recording and flush, when the side is being counted.
class CountingSection
{
public:
    // The callgrind request is a toggle, not a switch with an on and an off state, so every
    // section must toggle exactly twice. With collection off at the start, the first toggle begins
    // counting and the second ends it.
    explicit CountingSection(bool counting) : m_on(counting)
    {
        if (m_on)
        {
            CALLGRIND_TOGGLE_COLLECT;
        }
    }
    ~CountingSection() { End(); }
    void End()
    {
        if (m_on)
        {
            CALLGRIND_TOGGLE_COLLECT;
            // Clearing the flag makes a later call do nothing. Without it the destructor would
            // toggle again after an explicit end and leave collection running.
            m_on = false;
        }
    }

private:
    bool m_on;
};

// What the child loop and the callgrind mode need from a renderer. Init must succeed before any
// other call, since it creates the GL context that the frame, the read-back and the description
// use.
class Side
{
public:
    virtual ~Side() = default;
    virtual bool Init() = 0;
    virtual void Frame(FrameTimes& times) = 0;
    // The next frame's recording and flush are counted by callgrind.
    void CountNextFrame() { m_counting = true; }
    // Must follow the counted frame, because drawing a frame does not clear the flag and the next
    // one would be counted as well.
    void Counted() { m_counting = false; }
    // The whole frame, RGBA, bottom row first.
    void ReadFrame(std::vector<u8>& rgba)
    {
        rgba.resize(size_t(kWidth) * kHeight * 4);
        // Reads whatever the current GL context last drew, so a frame has to be drawn first. Four
        // bytes a pixel keep each row a multiple of four, which matches GL's default pack
        // alignment and leaves no padding: 640 x 480 x 4 is 1,228,800 bytes.
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    virtual std::string Describe() = 0;

protected:
    bool m_counting = false;
};

using BenchScreen = BenchScreenOf<kWidth, kHeight>;

// Keeps one tree of window components for the whole run. Each frame updates that tree, which is
// the layout phase, then has every window record its drawing and lets the 2D system submit it.
class ProjectSide : public Side
{
public:
    bool Init() override
    {
        m_display = StartBenchPbuffer(kWidth, kHeight);
        if (m_display == nullptr)
        {
            return false;
        }
        // Like the peer: linear filtering, clamped at the edges, no mip maps.
        m_display->m_textureMagFilter = 1;
        m_display->m_textureMinFilter = 1;
        m_display->m_textureWrap_s = 1;
        m_display->m_textureWrap_t = 1;
        m_display->SetDepthTest(false);
        m_display->SetCullMode(CULL_NONE);
        Simple2DSystem::GetInstance()->Init(1, nullptr);

        auto* fs = MountMemoryFiles("uininepatchbench");
        // The definitions form a chain through their base names: window, texture, visual,
        // component. The benchmark's own screen hangs off the visual.
        PutFile(fs, "ui/components/component.xml", "<componentDefinition/>");
        PutFile(fs, "ui/components/componentvisual.xml", "<componentDefinition baseDefinition='Component'/>");
        PutFile(fs, "ui/components/componenttexture.xml",
                "<componentDefinition baseDefinition='ComponentVisual'/>");
        PutFile(fs, "ui/components/componentwindow.xml",
                "<componentDefinition baseDefinition='ComponentTexture'/>");
        PutFile(fs, "ui/components/benchscreen.xml",
                "<componentDefinition baseDefinition='ComponentVisual'/>");
        UIProjectSettings settings;
        settings.workspaceWidth = kWidth;
        settings.workspaceHeight = kHeight;
        settings.skuDefinitions["~base"] = {"~base", "~default", kWidth, kHeight};
        settings.primarySku = "~base";
        UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
        ui->Init(settings, "~base");
        RegisterComponentBuilder<BenchScreen>();
        ui->SetDefaultScreenDrawLayer(0);
        ui->SetScreenSize(float(kWidth), float(kHeight));

        const std::vector<u8> texels = FrameImage();
        const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, kImageSize, kImageSize, 1,
                               1);
        SmartPtr<TextureSource> source(
            new MemoryBlockTextureSource(info, texels.data(), u32(texels.size()), true, "frame"));
        // The windows below name no image file; each asks for "placeholder", and the frame image
        // is installed here as the placeholder texture.
        ui->SetPlaceholderTexture(1, Texture2D_GLES2::Create(source, 0, 1));

        Component* screen = ui->CreateComponent("BenchScreen");
        screen->SetId("screen");
        ui->GetRoot()->AddChild(screen);
        int index = 0;
        for (const WindowPlace& place : MakeWindows())
        {
            ComponentWindow* window = ui->CreateComponent("ComponentWindow")->Cast<ComponentWindow>();
            if (window == nullptr)
            {
                return false;
            }
            window->SetId(AsciiString(("w" + std::to_string(index++)).c_str()));
            window->SetPosition(Vector3(float(place.x), float(place.y), 0.0f));
            window->SetProperty<float>("width", float(place.width));
            window->SetProperty<float>("height", float(place.height));
            window->SetTextOrTexture(AsciiString("placeholder"));
            screen->AddChild(window);
            window->FinishLoading();
            m_windows.push_back(window);
        }
        // This first update runs before any timing, and the batch check below depends on it. The
        // view and projection are read once here and reused for every frame, as the screen size
        // stays the same.
        ui->Update(1.0f / 60.0f);
        Matrix44 view;
        Matrix44 projection;
        ui->GetViewProjection(view, projection);
        m_viewProjection = view * projection;
        // Requires the nine patches to come out as a single batch. Only the first window is
        // tested; the others differ from it in id, place and size alone. The list cannot be empty
        // here, since the loop either added 200 windows or returned.
        return m_windows.front()->GetBatches().size() == 1;
    }

    void Frame(FrameTimes& times) override
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The clear above is left out of the timings, as it is on the SDL side.
        const double start = ThreadCpuMs();
        UserInterfaceManager::GetInstance()->Update(1.0f / 60.0f);
        const double laidOut = ThreadCpuMs();
        // Opened after the update, so callgrind counts recording and flush but never layout.
        CountingSection counted(m_counting);
        Simple2DSystem* renderer = Simple2DSystem::GetInstance();
        renderer->Begin();
        // The transform is stored in slot 0 and that slot made current before the first window
        // draws, so all windows are recorded under the same matrix.
        renderer->SetGlobalTransform(0, m_viewProjection);
        renderer->SetCurrentGlobalTransform(0);
        for (ComponentWindow* window : m_windows)
        {
            window->Draw();
        }
        const double recorded = ThreadCpuMs();
        renderer->End(false, &kFullDepthRange);
        const double flushed = ThreadCpuMs();
        counted.End();
        unsigned char pixel[4];
        // Reading one pixel back makes GL finish this frame before the next begins, so no work
        // piles up from frame to frame. It comes after the last clock reading and the end of
        // counting, so it enters neither figure.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        times.layout += laidOut - start;
        times.record += recorded - laidOut;
        times.flush += flushed - recorded;
    }

    std::string Describe() override
    {
        return std::string("ComponentWindow + Simple2DSystem on ") +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    }

private:
    // The window pointers are only borrowed: the components were added to the screen, and nothing
    // here deletes them. The list exists to draw them directly, in the order they were made.
    DisplayManagerPC_GLES2* m_display = nullptr;
    std::vector<ComponentWindow*> m_windows;
    Matrix44 m_viewProjection;
};

// Does by hand what a caller of SDL would: works out all source and target rectangles each frame,
// then issues one copy per patch.
class SdlSide : public Side
{
public:
    bool Init() override
    {
        if (!m_peer.Start("offscreen", "nine-patch benchmark", kWidth, kHeight))
        {
            return false;
        }
        m_renderer = m_peer.GetRenderer();
        const std::vector<u8> texels = FrameImage();
        // On a little-endian machine this format stores its bytes in the order R, G, B, A, which
        // is how the image is built. The pitch passed below is in bytes: 32 texels of 4, or 128.
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                      kImageSize, kImageSize);
        if (m_texture == nullptr || SDL_UpdateTexture(m_texture, nullptr, texels.data(), kImageSize * 4) != 0)
        {
            return false;
        }
        // The image is opaque, so copying without blending gives the same picture and spares the
        // blend.
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
        m_windows = MakeWindows();
        LayOut();
        return m_sources.size() == size_t(kWindows) * 9;
    }

    // The nine patches of every window, in the order the windows draw them.
    void LayOut()
    {
        // Clearing keeps the vectors' capacity. The call during Init therefore does the growing,
        // and the timed calls refill the same memory.
        m_sources.clear();
        m_targets.clear();
        const WindowSegmentation& cut = ComponentWindow::GetDefaultSegmentation();
        const int order[] = {WindowSegmentation::M,  WindowSegmentation::L,  WindowSegmentation::T,
                             WindowSegmentation::R,  WindowSegmentation::B,  WindowSegmentation::TL,
                             WindowSegmentation::TR, WindowSegmentation::BL, WindowSegmentation::BR};
        for (const WindowPlace& place : m_windows)
        {
            // Corners 15 (left, top) and 16 (right, bottom) pixels; the rest stretches.
            const float xs[4] = {0.0f, 15.0f, float(place.width - 16), float(place.width)};
            const float ys[4] = {0.0f, 15.0f, float(place.height - 16), float(place.height)};
            for (const int part : order)
            {
                // Treats the parts as numbered from 1, row by row: part 6 gives column 2 and row
                // 1, the right edge's patch. Renumbering the enumeration would break this.
                const int column = (part - 1) % 3;
                const int row = (part - 1) / 3;
                const WindowRect& r = cut[part];
                m_sources.push_back(SDL_Rect{r.left, r.top, int(r.Width()), int(r.Height())});
                m_targets.push_back(SDL_FRect{float(place.x) + xs[column], float(place.y) + ys[row],
                                              xs[column + 1] - xs[column], ys[row + 1] - ys[row]});
            }
        }
    }

    ~SdlSide() override
    {
        // A destructor's body runs before the members are destroyed, so the texture is released
        // while the peer object that supplied the renderer still exists. The pointer is null if
        // Init stopped before creating the texture.
        if (m_texture != nullptr)
        {
            SDL_DestroyTexture(m_texture);
        }
    }

    void Frame(FrameTimes& times) override
    {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        // Sends the queued clear to GL now; otherwise batching would hold it back and its cost
        // would fall into the timed flush.
        SDL_RenderFlush(m_renderer);
        const double start = ThreadCpuMs();
        LayOut();
        const double laidOut = ThreadCpuMs();
        CountingSection counted(m_counting);
        for (size_t i = 0; i < m_sources.size(); ++i)
        {
            // With batching on, SDL queues these copies, and the flush below turns the queue into
            // GL calls. That is what lets recording and flush be timed apart.
            SDL_RenderCopyF(m_renderer, m_texture, &m_sources[i], &m_targets[i]);
        }
        const double recorded = ThreadCpuMs();
        SDL_RenderFlush(m_renderer);
        const double flushed = ThreadCpuMs();
        counted.End();
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        times.layout += laidOut - start;
        times.record += recorded - laidOut;
        times.flush += flushed - recorded;
    }

    std::string Describe() override
    {
        // These macros give the version of the SDL headers the program was compiled with.
        return std::string("SDL2 ") + std::to_string(SDL_MAJOR_VERSION) + "." +
               std::to_string(SDL_MINOR_VERSION) + "." + std::to_string(SDL_PATCHLEVEL) +
               " renderer (opengles2, batching, offscreen) on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    }

private:
    SdlRendererPeer m_peer;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::vector<WindowPlace> m_windows;
    std::vector<SDL_Rect> m_sources;
    std::vector<SDL_FRect> m_targets;
};

// ---- the child processes --------------------------------------------------------------------------------

bool ReadLine(int fd, std::string& line)
{
    line.clear();
    char c = 0;
    // Reads one byte at a time so that nothing after the line's end is taken from the pipe. End of
    // file and a read error both return false, which is how each process notices that the other
    // has gone.
    while (read(fd, &c, 1) == 1)
    {
        if (c == '\n')
        {
            return true;
        }
        line += c;
    }
    return false;
}

// Sends the line and its end in one write; a short write counts as failure. The text itself must
// hold no line break, or the reader would see two messages.
bool WriteLine(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    return write(fd, text.data(), text.size()) == ssize_t(text.size());
}

// Answers "run N" with the summed times of N frames, "dump PATH" by writing one frame there, "quit".
int ChildMain(bool project, int commands, int replies)
{
    std::unique_ptr<Side> side;
    if (project)
    {
        side = std::make_unique<ProjectSide>();
    }
    else
    {
        side = std::make_unique<SdlSide>();
    }
    if (!side->Init())
    {
        WriteLine(replies, "failed");
        return 1;
    }
    WriteLine(replies, "ready " + side->Describe());
    std::string line;
    while (ReadLine(commands, line))
    {
        if (line.rfind("run ", 0) == 0)
        {
            // A count of zero or one that is not a number becomes one frame, so the divisions
            // below never divide by zero.
            const int frames = std::max(1, std::atoi(line.c_str() + 4));
            FrameTimes times;
            for (int i = 0; i < frames; ++i)
            {
                side->Frame(times);
            }
            char text[128];
            // The reply carries averages, not totals: 20 frames that took 30 ms of recording are
            // sent as 1.500000. Six decimals of a millisecond keep the clock's nanosecond steps.
            std::snprintf(text, sizeof text, "times %.6f %.6f %.6f", times.layout / frames,
                          times.record / frames, times.flush / frames);
            WriteLine(replies, text);
        }
        else if (line.rfind("dump ", 0) == 0)
        {
            FrameTimes ignored;
            // Draws a new frame just for the dump, so the file does not depend on what ran before;
            // its times are dropped.
            side->Frame(ignored);
            std::vector<u8> rgba;
            side->ReadFrame(rgba);
            FILE* file = std::fopen(line.c_str() + 5, "wb");
            const bool written =
                file != nullptr && std::fwrite(rgba.data(), 1, rgba.size(), file) == rgba.size();
            if (file != nullptr)
            {
                std::fclose(file);
            }
            WriteLine(replies, written ? "dumped" : "failed");
        }
        else
        {
            // Anything else, "quit" included, ends the loop, and so does the parent closing the
            // pipe.
            break;
        }
    }
    return 0;
}

// The parent's handle on one side: the process id, the write end for commands and the read end for
// replies. Every request waits for its answer, so a side is idle while the other works.
struct Child
{
    pid_t pid = -1;
    int commands = -1;
    int replies = -1;
    std::string description;

    bool Start(bool project)
    {
        int down[2];
        int up[2];
        if (pipe(down) != 0 || pipe(up) != 0)
        {
            return false;
        }
        pid = fork();
        if (pid == 0)
        {
            // The child drops the parent's ends. Keeping its own copy of the command pipe's write
            // end would stop it from ever seeing end of file there.
            close(down[1]);
            close(up[0]);
            // Leaves without running the exit handlers and static destructors inherited from the
            // parent, and without writing out copied stdio buffers.
            _exit(ChildMain(project, down[0], up[1]));
        }
        close(down[0]);
        // With this copy closed, a child that dies gives the parent end of file instead of an
        // endless wait. It also has to happen before the second fork, or the peer would inherit
        // the project's reply end and hold it open.
        close(up[1]);
        commands = down[1];
        replies = up[0];
        std::string line;
        // Blocks until the child has finished its setup, so the two sides never initialise at the
        // same time.
        if (pid < 0 || !ReadLine(replies, line) || line.rfind("ready ", 0) != 0)
        {
            std::fprintf(stderr, "the %s side did not start\n", project ? "project" : "SDL");
            return false;
        }
        description = line.substr(6);
        return true;
    }

    bool Run(int frames, FrameTimes& times)
    {
        std::string line;
        // Overwrites the times passed in rather than adding to them, and succeeds only if all
        // three numbers were read.
        return WriteLine(commands, "run " + std::to_string(frames)) && ReadLine(replies, line) &&
               std::sscanf(line.c_str(), "times %lf %lf %lf", &times.layout, &times.record, &times.flush) ==
                   3;
    }

    bool Dump(const std::string& path)
    {
        std::string line;
        return WriteLine(commands, "dump " + path) && ReadLine(replies, line) && line == "dumped";
    }

    void Stop()
    {
        if (commands >= 0)
        {
            // The peer is forked later and inherits the write end of the project's command pipe,
            // so closing it here would not give the project end of file while the peer lives. The
            // explicit line is what ends that child, and the wait below relies on it.
            WriteLine(commands, "quit");
            close(commands);
            commands = -1;
        }
        if (replies >= 0)
        {
            close(replies);
            replies = -1;
        }
        if (pid > 0)
        {
            int status = 0;
            waitpid(pid, &status, 0);
            // Each handle is reset once released, so a second call finds nothing left to do.
            pid = -1;
        }
    }
};

// The ratio divides the project's median by the peer's, so 0.500 means the project used half the
// CPU time. It is a ratio of medians, not a median of per-rep ratios, and prints as 0 when the
// peer's median is 0.
void PrintRow(const char* what, const std::vector<double>& project, const std::vector<double>& peer)
{
    const double p = Median(project);
    const double s = Median(peer);
    if (peer.empty())
    {
        std::printf("  %-28s project %8.3f\n", what, p);
        return;
    }
    std::printf("  %-28s project %8.3f   peer %8.3f   ratio %6.3f\n", what, p, s, s > 0.0 ? p / s : 0.0);
}
} // namespace

// One side in this process: a few frames, then one frame's recording and flush counted.
int CallgrindMain(const std::string& impl)
{
    std::unique_ptr<Side> side;
    if (impl == "project")
    {
        side = std::make_unique<ProjectSide>();
    }
    else if (impl == "sdl")
    {
        side = std::make_unique<SdlSide>();
    }
    if (side == nullptr || !side->Init())
    {
        std::fprintf(stderr, "uininepatch: no %s side here\n", impl.c_str());
        // Exit code 1 means a known side failed to start; 2 means the name was not recognised.
        return impl == "project" || impl == "sdl" ? 1 : 2;
    }
    FrameTimes times;
    for (int i = 0; i < 3; ++i)
    {
        // Three uncounted frames let first-use work settle before the frame that is measured.
        side->Frame(times);
    }
    side->CountNextFrame();
    side->Frame(times);
    side->Counted();
    std::printf("%s: one frame's recording and flush counted\n", side->Describe().c_str());
    return 0;
}

int main(int argc, char** argv)
{
    // Made before the sides' processes are forked: each inherits it, and this process removes it at the end.
    BenchScratchHome::Use();
    // Handled before the general options and before any fork, so callgrind follows a single
    // process.
    if (argc == 3 && std::strcmp(argv[1], "--callgrind") == 0)
    {
        return CallgrindMain(argv[2]);
    }
    int reps = 12;
    int frames = 20;
    if (!ParseRepsAndFrames(argc, argv, reps, frames))
    {
        return 2;
    }
    Child project;
    if (!project.Start(true))
    {
        project.Stop();
        return 1;
    }
    Child peer;
    // The peer is optional: if it does not start, the run goes on with the project's figures
    // alone. A project side that fails ends the program.
    const bool havePeer = peer.Start(false);
    std::printf(
        "uininepatch: %d nine-patch windows (%d sub-rectangles) from one %d x %d image, %d x %d pbuffer, "
        "%d reps x %d frames\n",
        kWindows, kWindows * 9, kImageSize, kImageSize, kWidth, kHeight, reps, frames);
    std::printf("  project: %s\n", project.description.c_str());
    if (havePeer)
    {
        std::printf("  peer:    %s\n", peer.description.c_str());
        // Must be a writable array, because mkdtemp replaces the six X characters in place.
        char folder[] = "/tmp/uininepatch.XXXXXX";
        if (mkdtemp(folder) != nullptr)
        {
            const std::string a = std::string(folder) + "/project.rgba";
            const std::string b = std::string(folder) + "/peer.rgba";
            if (project.Dump(a) && peer.Dump(b))
            {
                // Both files hold their rows bottom first, so they compare directly. The
                // percentage is only printed; no threshold stops the timing that follows.
                std::printf("  same picture: %.1f%% of the pixels agree within 24 levels\n",
                            100.0 * FrameCompare::Agreement(FrameCompare::ReadFrameFile(a),
                                                            FrameCompare::ReadFrameFile(b), 24));
            }
            // Both names are removed even if a dump failed, since rmdir succeeds only on an empty
            // folder.
            std::remove(a.c_str());
            std::remove(b.c_str());
            rmdir(folder);
        }
    }
    else
    {
        std::printf("  peer:    SDL2's opengles2 renderer did not start here; the project's figures alone\n");
    }
    FrameTimes warm;
    // Two frames on each side are drawn and their times discarded before the samples begin.
    project.Run(2, warm);
    if (havePeer)
    {
        peer.Run(2, warm);
    }
    std::vector<double> pLayout, pRecord, pFlush, pSubmit, pAll, sLayout, sRecord, sFlush, sSubmit, sAll;
    for (int rep = 0; rep < reps; ++rep)
    {
        FrameTimes p;
        FrameTimes s;
        // Nothing is stored until both sides have answered, so a broken rep adds to neither list
        // and the medians compare the same reps.
        if (!project.Run(frames, p) || (havePeer && !peer.Run(frames, s)))
        {
            std::fprintf(stderr, "a side stopped answering\n");
            break;
        }
        pLayout.push_back(p.layout);
        pRecord.push_back(p.record);
        pFlush.push_back(p.flush);
        // Sums are formed per rep before taking the median, so a combined row need not equal the
        // rows above it added up. Recordings of 1, 2, 9 with flushes of 5, 1, 1 have medians 2 and
        // 1, yet their sums 6, 3, 10 have median 6.
        pSubmit.push_back(p.record + p.flush);
        pAll.push_back(p.layout + p.record + p.flush);
        if (havePeer)
        {
            sLayout.push_back(s.layout);
            sRecord.push_back(s.record);
            sFlush.push_back(s.flush);
            sSubmit.push_back(s.record + s.flush);
            sAll.push_back(s.layout + s.record + s.flush);
        }
    }
    std::printf("  median CPU ms per frame (submitting thread)\n");
    PrintRow("recording", pRecord, sRecord);
    PrintRow("flush", pFlush, sFlush);
    PrintRow("recording + flush", pSubmit, sSubmit);
    PrintRow("layout", pLayout, sLayout);
    PrintRow("layout + recording + flush", pAll, sAll);
    project.Stop();
    peer.Stop();
    return 0;
}
