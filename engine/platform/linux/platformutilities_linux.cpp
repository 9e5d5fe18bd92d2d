// Opening web addresses through SDL, which hands them to the desktop (xdg-open).
#include "engine/platform/platformutilities.h"

#include <SDL.h>

namespace Vellum
{
bool OpenURL(const char* url)
{
    if (!IsOpenableURL(url))
    {
        return false;
    }
    return SDL_OpenURL(url) == 0;
}
} // namespace Vellum
