// Mesa's threaded GL dispatch: whether the driver's work runs on a thread of its own, decided once per
// process, before any thread starts. With the software renderer a player without a GPU driver gets
// (llvmpipe), the vertex shading and triangle set-up of every draw otherwise run inside the draw call, on the
// game's main thread, and take most of its frame; a GPU driver does that work on the GPU, and there the
// queue only moves the driver's own work to another core, drained at every sync point (each texture
// upload's error checks and queries), so the game leaves the choice to the driver.
#pragma once

#include "engine/types/basictypes.h"

#include <functional>
#include <string>

namespace Vellum
{
class MesaThreadedDispatch
{
public:
    // The driver option Mesa reads from the environment each time an EGL display is initialised.
    static constexpr const char* kThreadingOption = "mesa_glthread";
    // The line Mesa prints on stderr (unless MESA_DEBUG holds "silent") when an option comes from the
    // environment.
    static constexpr const char* kDriverNotice =
        "ATTENTION: default value of option mesa_glthread overridden";

    enum class Threading
    {
        On,            // the dispatch thread runs
        Off,           // the driver's work stays on the thread that calls GL
        DriverDefault, // nothing asked: the driver's own default
    };
    enum class Reason
    {
        PlayerSetting,      // "mesa_glthread" was in the player's environment: it stands
        SoftwareRasteriser, // the driver renders on the CPU: threading asked for
        GpuDriver,          // a GPU driver: left to it
        ThreadsRunning,     // asked too late: other threads ran, so the environment was not changed
    };
    struct Decision
    {
        Threading threading = Threading::DriverDefault;
        Reason reason = Reason::GpuDriver;
        // What told the driver's kind ("no GPU render node can be opened", ...), or the player's value.
        std::string detail;
        // The decision sets "mesa_glthread=true" in the process's environment (kept for the whole run, so a
        // display initialised again, as a window rebuild does, gets the same).
        bool setsEnvironment = false;
    };
    // What the decision is made from.
    struct DriverFacts
    {
        // The player's "mesa_glthread", or null when it is not set (an empty value counts as not set).
        const char* playerSetting = nullptr;
        // Whether the display will be served by a software rasteriser, and why it is thought so (or which
        // GPU was found).
        bool softwareRasteriser = false;
        std::string why;
    };

    // The decision for these facts: the player's setting stands (a value Mesa reads as true is On,
    // anything else Off); otherwise On for a software rasteriser and the driver's default for a GPU.
    static Decision Choose(const DriverFacts& facts);
    // The facts of this process and machine, read without starting a thread or loading the driver: a
    // software rasteriser when LIBGL_ALWAYS_SOFTWARE asks for one, when no GPU render node
    // (/dev/dri/renderD*) can be opened, or when the X server named by DISPLAY offers no direct rendering
    // (DRI3; Xvfb, for one). A pbuffer on a GPU machine with such a DISPLAY is counted as software too.
    static DriverFacts ExamineDriver();
    // Decides once per process (later calls answer the first decision) and applies it to the environment;
    // the display writes it in the log each time it opens. A program decides as it loads (before main), and
    // the engine's entry and the test programs' main call it again first thing: changing the environment
    // while another thread may read it is undefined, so with other threads alive the environment is left
    // alone (asserted; the decision then says ThreadsRunning).
    static const Decision& Decide();
    // The decision's log line, without the end of line.
    static std::string Describe(const Decision& decision);

    // Runs work (the EGL display's initialisation) with the process's stderr captured, then prints on
    // stderr everything the work printed there except Mesa's notice of an option taken from the
    // environment, which the log notes (as a routine line) instead. Mesa's own diagnostics stay on for the
    // run.
    static void KeepDriverNoticeOffTerminal(const std::function<void()>& work);

    // The threads of this process, from /proc (1 when that cannot be read).
    static u32 CountThreads();
};
} // namespace Vellum
