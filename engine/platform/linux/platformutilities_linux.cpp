// Opening web addresses through SDL, which hands them to the desktop (xdg-open).
#include "engine/platform/platformutilities.h"

#include "engine/debug/debugreport.h"

#include <SDL.h>
#include <cstdlib>

namespace Vellum
{
bool IsOpenURLLogOnly()
{
    const char* value = std::getenv(kOpenURLLogOnlyVariable);
    return value != nullptr && value[0] != '\0' && value[0] != '0';
}

bool OpenURL(const char* url)
{
    if (!IsOpenableURL(url))
    {
        return false;
    }
    if (IsOpenURLLogOnly())
    {
        DEBUG_LOG("OpenURL> %s", url);
        return true;
    }
    return SDL_OpenURL(url) == 0;
}
} // namespace Vellum
