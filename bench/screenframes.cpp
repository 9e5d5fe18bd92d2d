// The game's screens as a player sees them, in a real window: each screen (the title, the mode choice, the
// stash, Extras, the results, the pause menu, a challenge map and a busy game) brought up the way a player
// reaches it (the menu fruit cut, a classic game paused or ended, the challenge mode chosen) in the game task
// with the build's data, in a window of 480 x 320 and of 960 x 640 (scale 2) on an Xvfb server of this
// program's own (a 1280 x 800 desktop, started and stopped by its process id), and its frames timed as the
// game's loop makes them (the update, the render passes and the swap, unpaced). Beside each, in the same run,
// the fill floor: a bare SDL2 and OpenGL ES 2 program that fills the same window with one opaque textured
// quad a frame and swaps, the least a frame of that window can cost on this GL stack. Per screen and size it
// prints the frames a second, the process's CPU milliseconds a frame (every thread: llvmpipe's rasterisers
// and the driver's dispatch thread), the main thread's share of them, and the frame's wall time against the
// floor's.
//
// Every screen and floor runs in a child process of its own (a display comes up once a process); the floor
// runs before each screen and after the last, and each screen's ratio is against the mean of the floors
// either side of it. "--pairs N" repeats the whole round N times (the screens' figures of each round
// printed). The driver's threading is the game's (Mesa's dispatch thread on for the software renderer)
// unless "mesa_glthread" is set in the environment, which both sides then get; LP_NUM_THREADS is the
// process's cores unless the environment sets it, and printed.
//
//   bench_screenframes [--scale 1|2] [--screen NAME] [--frames N] [--pairs N] [--dump FOLDER]
//   bench_screenframes --smoke        CI's short run: each screen and floor at 480 x 320, 30 frames
//
// "--dump FOLDER" writes each screen's last measured frame there as FOLDER/NAME-WxH.ppm (the pictures a
// change that must not alter them is checked against). The program fails (exit 1, "FAILED" on stderr) when a
// screen is not reached, a window does not open at its size, a frame was not swapped, the busy game lost its
// load or the floor did not run; the frame rates are said, never failed.
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/gametask/gameflow.h"
#include "game/screens/componentfruit.h"
#include "game/screens/mainscreen.h"

#include "bench/cputimereporter.h"
#include "bench/privatexserver.h"
#include "bench/threadcpu.h"
#include "bench/wholegamemoments.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace WholeGameScript;

constexpr int kDesktopWidth = 1280;
constexpr int kDesktopHeight = 800;
constexpr int kFrames = 600;
constexpr int kSmokeFrames = 30;
// Frames a screen is given to come in (its opening animation) before it is measured.
constexpr int kSettleFrames = 150;
// The title's intro and the results' counting take longer.
constexpr int kLongSettleFrames = 400;
constexpr int kBusyWarmUpFrames = 600;

int g_frames = kFrames;
const char* g_dumpFolder = nullptr;

enum class Screen
{
    Floor,
    Title,
    ModeChoice,
    Stash,
    Extras,
    Results,
    Pause,
    ChallengeMap,
    BusyGame,
};

struct ScreenName
{
    Screen screen;
    const char* name;
    // The UI screen that must be shown while it is measured (none for the floor and the busy game).
    const char* uiScreen;
};

constexpr ScreenName kScreens[] = {
    {Screen::Title, "title", "mainscreen"},
    {Screen::ModeChoice, "mode-choice", "gamemode"},
    {Screen::Stash, "stash", "shopScreen"},
    {Screen::Extras, "extras", "extras"},
    {Screen::Results, "results", "results"},
    {Screen::Pause, "pause", "pause"},
    {Screen::ChallengeMap, "challenge-map", "inGameChallengeMapScreen"},
    {Screen::BusyGame, "busy-game", nullptr},
};

// What a child measured, sent to the parent as one line.
struct Figures
{
    double fps = 0.0;
    double processMs = 0.0;
    double mainMs = 0.0;
    double wallMs = 0.0;
    bool ok = false;
};

// A frame's clocks: the wall, the process's CPU and the main thread's.
struct FrameClock
{
    std::chrono::steady_clock::time_point wall;
    double process = 0.0;
    double main = 0.0;

    static FrameClock Now() { return {std::chrono::steady_clock::now(), ProcessCpuMilliseconds(), ThreadCpuSeconds()}; }
};

// The figures of count frames between two clocks.
Figures Between(const FrameClock& start, const FrameClock& end, int count)
{
    Figures f;
    const double wallMs = std::chrono::duration<double, std::milli>(end.wall - start.wall).count();
    f.wallMs = wallMs / count;
    f.fps = wallMs > 0.0 ? 1000.0 * count / wallMs : 0.0;
    f.processMs = (end.process - start.process) / count;
    f.mainMs = (end.main - start.main) * 1e3 / count;
    return f;
}

// The window's picture as a binary PPM, top row first.
bool DumpPicture(const std::string& path, int width, int height)
{
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = height - 1; y >= 0; --y)
    {
        for (int x = 0; x < width; ++x)
        {
            std::fwrite(&rgba[(size_t(y) * size_t(width) + size_t(x)) * 4], 1, 3, file);
        }
    }
    return std::fclose(file) == 0;
}

// ---- the fill floor -------------------------------------------------------------------------------------

const char* const kFloorVertex = "attribute vec2 a_position;\n"
                                 "varying vec2 v_uv;\n"
                                 "void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
const char* const kFloorFragment = "precision mediump float;\n"
                                   "uniform sampler2D u_texture;\n"
                                   "varying vec2 v_uv;\n"
                                   "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";

GLuint CompileFloorShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled != 0 ? shader : 0;
}

// The floor in a window of width x height: one opaque textured quad over the whole window a frame, no
// blending, no clear, then the swap.
Figures RunFloor(int width, int height)
{
    Figures f;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "screenframes: the floor's SDL did not start: %s\n", SDL_GetError());
        return f;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("fill floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
    {
        std::fprintf(stderr, "screenframes: the floor's window did not open: %s\n", SDL_GetError());
        SDL_Quit();
        return f;
    }
    SDL_GL_SetSwapInterval(0);
    const GLuint vertex = CompileFloorShader(GL_VERTEX_SHADER, kFloorVertex);
    const GLuint fragment = CompileFloorShader(GL_FRAGMENT_SHADER, kFloorFragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A 256 x 256 opaque picture (RGB, a pattern that is not one colour), sampled linearly over the window.
    constexpr int kSide = 256;
    std::vector<unsigned char> texels(size_t(kSide) * kSide * 3);
    for (size_t i = 0; i < texels.size(); ++i)
    {
        texels[i] = static_cast<unsigned char>((i * 7) ^ (i >> 9));
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kSide, kSide, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glEnableVertexAttribArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    const auto frame = [&]
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
    };
    for (int i = 0; i < kSettleFrames / 5; ++i)
    {
        frame();
    }
    const FrameClock start = FrameClock::Now();
    for (int i = 0; i < g_frames; ++i)
    {
        frame();
    }
    f = Between(start, FrameClock::Now(), g_frames);
    f.ok = linked != 0 && glGetError() == GL_NO_ERROR && drawableWidth == width && drawableHeight == height;
    if (!f.ok)
    {
        std::fprintf(stderr, "screenframes: the floor did not draw its %d x %d window (program %s, window %d x %d)\n",
                     width, height, linked != 0 ? "linked" : "not linked", drawableWidth, drawableHeight);
    }
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return f;
}

// ---- the game's screens ---------------------------------------------------------------------------------

// Cuts a menu fruit as the blade does; whether the menu took the cut.
bool CutFruit(const char* path)
{
    auto* fruit = dynamic_cast<Pulpstrike::ComponentFruit*>(
        Vellum::UserInterfaceManager::GetInstance()->GetComponent(Vellum::AsciiString(path)));
    bool handled = false;
    if (fruit != nullptr)
    {
        fruit->GetSliceEvent().Invoke(fruit, fruit->GetId(), handled);
    }
    if (!handled)
    {
        std::fprintf(stderr, "screenframes: the menu fruit %s was not there to cut\n", path);
    }
    return handled;
}

// Whether the UI screen named is loaded and shown.
bool ScreenShown(const char* name)
{
    const Vellum::Component* screen =
        Vellum::UserInterfaceManager::GetInstance()->GetComponent(Vellum::AsciiString(name));
    return screen != nullptr && screen->IsEnabled();
}

// Brings the game to screen, frame by frame; whether it got there.
bool Reach(WholeGame& game, Screen screen)
{
    int frame = 0;
    const auto frames = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            game.Frame(frame++, nullptr, nullptr, nullptr);
        }
    };
    const auto menuIdle = [&]
    {
        for (int i = 0; i < kLongSettleFrames; ++i)
        {
            Pulpstrike::MainScreen* menu = Pulpstrike::gameWork.mainScreen;
            if (menu != nullptr && menu->GetState() == Pulpstrike::MainScreen::kStateMenu)
            {
                return true;
            }
            frames(1);
        }
        std::fprintf(stderr, "screenframes: the title's menu never came up\n");
        return false;
    };
    switch (screen)
    {
    case Screen::Title:
        if (!menuIdle())
        {
            return false;
        }
        frames(kSettleFrames);
        return true;
    case Screen::ModeChoice:
    case Screen::ChallengeMap:
        if (!menuIdle() || !CutFruit("mainscreen.backgroundControl.newgame.fruit"))
        {
            return false;
        }
        frames(kSettleFrames);
        if (screen == Screen::ModeChoice)
        {
            return true;
        }
        if (!CutFruit("gamemode.backgroundControl.bandito.fruit"))
        {
            return false;
        }
        frames(kLongSettleFrames);
        return true;
    case Screen::Stash:
        if (!menuIdle() || !CutFruit("mainscreen.backgroundControl.stash.fruit"))
        {
            return false;
        }
        frames(kSettleFrames);
        return true;
    case Screen::Extras:
        if (!menuIdle() || !CutFruit("mainscreen.backgroundControl.extras.fruit"))
        {
            return false;
        }
        frames(kSettleFrames);
        return true;
    case Screen::Results:
        if (!game.StartClassic())
        {
            return false;
        }
        frames(kSettleFrames);
        Pulpstrike::GameOver(-1);
        frames(kLongSettleFrames);
        return true;
    case Screen::Pause:
        if (!game.StartClassic())
        {
            return false;
        }
        frames(kSettleFrames);
        Pulpstrike::PauseGame();
        frames(kSettleFrames);
        return Pulpstrike::gameWork.paused;
    case Screen::BusyGame:
        if (!game.StartClassic() || !game.StartBusy())
        {
            return false;
        }
        frames(BenchSmokeOr(kBusyWarmUpFrames, kSettleFrames));
        return true;
    case Screen::Floor:
        break;
    }
    return false;
}

Figures RunScreen(const ScreenName& screen, int scale)
{
    Figures f;
    const int width = kLogicalWidth * scale;
    const int height = kLogicalHeight * scale;
    WholeGame game;
    if (!game.Load(scale, true))
    {
        return f;
    }
    auto* display = Vellum::GetPCDisplayManager();
    if (display->GetSurfaceWidth() != width || display->GetSurfaceHeight() != height)
    {
        std::fprintf(stderr, "screenframes: the window opened at %d x %d, not %d x %d\n", display->GetSurfaceWidth(),
                     display->GetSurfaceHeight(), width, height);
        return f;
    }
    if (!Reach(game, screen.screen))
    {
        std::fprintf(stderr, "screenframes: %s was not reached\n", screen.name);
        return f;
    }
    double fruitInFlight = 0.0;
    const Vellum::u32 presentedBefore = display->GetPresentedFrames();
    const FrameClock start = FrameClock::Now();
    for (int i = 0; i < g_frames; ++i)
    {
        game.Frame(i, nullptr, nullptr, nullptr);
        fruitInFlight += double(game.FruitInFlight()) / g_frames;
    }
    f = Between(start, FrameClock::Now(), g_frames);
    const Vellum::u32 presented = display->GetPresentedFrames() - presentedBefore;
    f.ok = presented == Vellum::u32(g_frames);
    if (!f.ok)
    {
        std::fprintf(stderr, "screenframes: %s swapped %u of its %d frames\n", screen.name, presented, g_frames);
    }
    if (screen.uiScreen != nullptr && !ScreenShown(screen.uiScreen))
    {
        std::fprintf(stderr, "screenframes: %s's screen \"%s\" was not shown while measured\n", screen.name,
                     screen.uiScreen);
        f.ok = false;
    }
    if (screen.screen == Screen::BusyGame && fruitInFlight < kFlyingFruit - 2)
    {
        std::fprintf(stderr, "screenframes: the busy game lost its load (%.1f fruit in flight)\n", fruitInFlight);
        f.ok = false;
    }
    if (g_dumpFolder != nullptr)
    {
        // The last frame is still in the back buffer's place: draw it again to read it.
        display->BeginFrame();
        GameTaskRender(kDt, true);
        display->EndFrame();
        const std::string path = std::string(g_dumpFolder) + "/" + screen.name + "-" + std::to_string(width) + "x" +
                                 std::to_string(height) + ".ppm";
        if (!DumpPicture(path, width, height))
        {
            std::fprintf(stderr, "screenframes: %s could not be written\n", path.c_str());
        }
    }
    return f;
}

// One screen (or the floor) in a child process; its figures, ok false when it failed.
Figures RunChild(const ScreenName* screen, int scale)
{
    int fds[2];
    Figures f;
    if (!PrivatePipe(fds))
    {
        return f;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        const Figures got = screen == nullptr ? RunFloor(kLogicalWidth * scale, kLogicalHeight * scale)
                                              : RunScreen(*screen, scale);
        char line[256];
        const int length = std::snprintf(line, sizeof(line), "%d %.6f %.6f %.6f %.6f\n", got.ok ? 1 : 0, got.fps,
                                         got.processMs, got.mainMs, got.wallMs);
        const ssize_t written = write(fds[1], line, size_t(length));
        std::fflush(stdout);
        std::fflush(stderr);
        // The game's teardown is not part of the measure: the child ends once its figures are out.
        std::_Exit(written == length ? 0 : 1);
    }
    close(fds[1]);
    std::string line;
    const bool got = child > 0 && ReadLine(fds[0], line);
    close(fds[0]);
    int status = 0;
    const bool exited = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    int ok = 0;
    if (got && exited &&
        std::sscanf(line.c_str(), "%d %lf %lf %lf %lf", &ok, &f.fps, &f.processMs, &f.mainMs, &f.wallMs) == 5)
    {
        f.ok = ok != 0;
    }
    return f;
}

void PrintRow(const char* name, int scale, const Figures& f, double floorWallMs)
{
    std::printf("screenframes %-14s %4d x %-4d %6.1f fps  process CPU %6.2f ms a frame  main thread %3.0f%%  "
                "%5.2f x the floor's frame\n",
                name, kLogicalWidth * scale, kLogicalHeight * scale, f.fps, f.processMs,
                f.processMs > 0.0 ? 100.0 * f.mainMs / f.processMs : 0.0,
                floorWallMs > 0.0 ? f.wallMs / floorWallMs : 0.0);
    std::fflush(stdout);
}

// The cores this process may run on.
int AllowedCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
}
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    int onlyScale = 0;
    int pairs = 1;
    const char* onlyScreen = nullptr;
    g_frames = BenchSmokeOr(kFrames, kSmokeFrames);
    for (int i = 1; i < argc; ++i)
    {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--scale") == 0 && more)
        {
            onlyScale = std::atoi(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--screen") == 0 && more)
        {
            onlyScreen = argv[++i];
        }
        else if (std::strcmp(argv[i], "--frames") == 0 && more)
        {
            g_frames = std::max(1, std::atoi(argv[++i]));
        }
        else if (std::strcmp(argv[i], "--pairs") == 0 && more)
        {
            pairs = std::max(1, std::atoi(argv[++i]));
        }
        else if (std::strcmp(argv[i], "--dump") == 0 && more)
        {
            g_dumpFolder = argv[++i];
        }
        else
        {
            std::fprintf(stderr,
                         "usage: %s [--smoke] [--scale 1|2] [--screen NAME] [--frames N] [--pairs N] [--dump FOLDER]\n",
                         argv[0]);
            return 2;
        }
    }
    if (onlyScale == 0 && BenchSmoke())
    {
        onlyScale = 1;
    }
    const std::string cores = std::to_string(AllowedCores());
    setenv("LP_NUM_THREADS", cores.c_str(), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PrivateXServer server(kDesktopWidth, kDesktopHeight);
    if (!server.Start())
    {
        std::fprintf(stderr, "screenframes: FAILED: Xvfb did not start (scripts/setup installs it)\n");
        return 1;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    const char* threading = std::getenv("mesa_glthread");
    std::printf("screenframes: windows on Xvfb %s (%d x %d), LP_NUM_THREADS=%s, mesa_glthread=%s, %d frames a "
                "screen, %d round%s\n",
                server.Display().c_str(), kDesktopWidth, kDesktopHeight, std::getenv("LP_NUM_THREADS"),
                threading != nullptr ? threading : "(the game's choice)", g_frames, pairs, pairs == 1 ? "" : "s");
    std::fflush(stdout);
    bool failed = false;
    bool any = false;
    for (const int scale : {1, 2})
    {
        if (onlyScale != 0 && scale != onlyScale)
        {
            continue;
        }
        for (int round = 0; round < pairs; ++round)
        {
            Figures floorBefore = RunChild(nullptr, scale);
            failed = failed || !floorBefore.ok;
            PrintRow("fill-floor", scale, floorBefore, floorBefore.wallMs);
            for (const ScreenName& screen : kScreens)
            {
                if (onlyScreen != nullptr && std::strcmp(onlyScreen, screen.name) != 0)
                {
                    continue;
                }
                any = true;
                const Figures figures = RunChild(&screen, scale);
                const Figures floorAfter = RunChild(nullptr, scale);
                failed = failed || !figures.ok || !floorAfter.ok;
                if (!figures.ok)
                {
                    std::fprintf(stderr, "screenframes: FAILED: %s at scale %d\n", screen.name, scale);
                }
                PrintRow(screen.name, scale, figures, 0.5 * (floorBefore.wallMs + floorAfter.wallMs));
                floorBefore = floorAfter;
            }
        }
    }
    if (!any)
    {
        std::fprintf(stderr, "screenframes: FAILED: no screen named %s\n", onlyScreen != nullptr ? onlyScreen : "");
        failed = true;
    }
    if (failed)
    {
        std::fprintf(stderr, "screenframes: FAILED\n");
    }
    return failed ? 1 : 0;
}
