// The peer of the idle-window measurement (bench/idle_window_cpu.sh): the least a program can do to show the
// example application's plain window, written straight on SDL2 and its EGL/OpenGL ES 2 context. It opens a
// 480 x 320 window named "idle window peer", clears it to the example's colour and swaps every frame, paced
// to 60 frames per second the way the engine's loop is, until the quit event (SIGTERM, or closing it).
// Without the engine, whatever it costs is the floor of the software GL stack under Xvfb.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr long long kFramePeriodNs = 1000000000ll / 60;

long long NowNs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000ll + now.tv_nsec;
}
} // namespace

int main()
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "idle_window_peer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("idle window peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                         kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
    {
        std::fprintf(stderr, "idle_window_peer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    bool running = true;
    long long frameStart = NowNs();
    while (running)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            running = running && event.type != SDL_QUIT;
        }
        glClearColor(40 / 255.0f, 120 / 255.0f, 200 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);

        const long long wake = frameStart + kFramePeriodNs;
        if (NowNs() < wake)
        {
            const timespec until = {static_cast<time_t>(wake / 1000000000ll),
                                    static_cast<long>(wake % 1000000000ll)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
            {
            }
            frameStart = wake;
        }
        else
        {
            frameStart = NowNs();
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
