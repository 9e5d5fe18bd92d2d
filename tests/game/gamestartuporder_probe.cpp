// A child program for the start-up order tests: mounts the file systems as the program does (the working
// folder holds the data and the saves), runs the start-up and then the release at shut-down with the step
// trace on, and prints each one's steps, a line "step NAME" each, after a line naming the entry. Start-up
// opens the window and the release shuts the display and the platform down, which a test process cannot
// undo, so they run here.
#include "engine/platform/glcontextcheck.h"
#include "engine/platform/gldriverhold.h"
#include "engine/startup/applicationfilesystems.h"
#include "game/core/steptrace.h"
#include "game/gamestartup.h"

#include <cstdio>
#include <string>

namespace
{
void PrintSteps(const char* entry)
{
    std::printf("entry %s\n", entry);
    for (const std::string& step : Pulpstrike::TracedSteps())
    {
        std::printf("step %s\n", step.c_str());
    }
    std::fflush(stdout);
}
} // namespace

int main()
{
    // As the program's own main does: keeps sanitizer builds from reporting the GL driver's start-up blocks.
    Vellum::HoldGLDriverInSanitizerBuilds();
    Vellum::SetGLContextCheck(true);
    Vellum::MountApplicationFileSystems(nullptr, nullptr);
    Pulpstrike::StartStepTrace();
    Pulpstrike::Initialise(nullptr, "");
    PrintSteps("Initialise");
    std::printf("display %d\n", Pulpstrike::IsStartupDisplayReady() ? 1 : 0);
    Pulpstrike::StartStepTrace();
    Pulpstrike::UnloadGame();
    PrintSteps("UnloadGame");
    Pulpstrike::StopStepTrace();
    return 0;
}
