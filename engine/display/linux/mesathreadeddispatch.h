// Asks Mesa's GL driver to run its work on a thread of its own while an EGL display is opened: with the
// software renderer a player without a GPU driver gets (llvmpipe), the vertex shading and triangle set-up of
// every draw otherwise run inside the draw call, on the game's main thread, and take most of its frame.
#pragma once

namespace Vellum
{
// Held around eglInitialize. Mesa reads its driver options from the environment once, when a display is
// initialised, so the scope sets them for that call only and puts the environment back as it found it when
// it ends: the process (and whatever it starts) keeps the player's own environment.
// - "mesa_glthread" becomes "true" (threaded dispatch), unless the player set it: either value is theirs,
//   and "false" turns it off.
// - Only when the scope sets mesa_glthread itself and "MESA_DEBUG" is unset, MESA_DEBUG becomes "silent"
//   for the same call, so Mesa does not print its notice that an option came from the environment to the
//   player's terminal. A release build of Mesa prints no other debug output without MESA_DEBUG.
// Drivers other than Mesa's ignore both. Not thread-safe: the environment is process-wide, so the display
// manager opens its display before it starts threads that read it.
class MesaThreadedDispatch
{
public:
    MesaThreadedDispatch();
    ~MesaThreadedDispatch();

    MesaThreadedDispatch(const MesaThreadedDispatch&) = delete;
    MesaThreadedDispatch& operator=(const MesaThreadedDispatch&) = delete;

    // Whether this scope asked for threaded dispatch (false when the player's own setting stands).
    bool IsRequested() const { return m_setThreading; }

private:
    bool m_setThreading = false;
    bool m_setQuiet = false;
};
} // namespace Vellum
