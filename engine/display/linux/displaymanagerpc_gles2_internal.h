// What the Linux EGL display manager's files share: the SDL window behind the opaque handle its header keeps.
#pragma once

#include <SDL.h>

namespace Vellum
{
inline SDL_Window* AsWindow(void* window)
{
    return static_cast<SDL_Window*>(window);
}
} // namespace Vellum
