// Benchmark helper: SDL2's own 2D renderer on its opengles2 driver, with batching on and vsync off, in a
// window of the given video driver, as the 2D benchmarks' peer. Owns the window and renderer; the caller
// makes its textures and destroys them before this goes.
#pragma once

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

class SdlRendererPeer
{
public:
    SdlRendererPeer() = default;
    SdlRendererPeer(const SdlRendererPeer&) = delete;
    SdlRendererPeer& operator=(const SdlRendererPeer&) = delete;
    ~SdlRendererPeer()
    {
        if (m_renderer != nullptr)
        {
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window != nullptr)
        {
            SDL_DestroyWindow(m_window);
        }
        if (m_started)
        {
            SDL_Quit();
        }
    }

    // videoDriver "offscreen" draws into an EGL pbuffer; "x11" opens a window on $DISPLAY, its context from
    // EGL as the engine's is. False (after a line on stderr) when SDL or its opengles2 renderer does not start.
    bool Start(const char* videoDriver, const char* title, int width, int height)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriver);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
            return false;
        }
        m_started = true;
        m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        m_renderer = m_window != nullptr ? SDL_CreateRenderer(m_window, -1, 0) : nullptr;
        SDL_RendererInfo info{};
        if (m_renderer == nullptr || SDL_GetRendererInfo(m_renderer, &info) != 0 ||
            std::strcmp(info.name, "opengles2") != 0)
        {
            std::fprintf(stderr, "no opengles2 renderer: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }

    SDL_Renderer* GetRenderer() const { return m_renderer; }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_started = false;
};
