// A child program for the display's exit test: opens the process's display manager on an off-screen
// pbuffer, as the test programs do, clears and presents a frame, prints "drawn 1" when its pixel came back
// green and returns from main with the display still open, so that the exit's own handlers close it.
// Usage: displayexit_probe BUILD_FOLDER (the folder holding the shaders).
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/platform/glcontextcheck.h"
#include "engine/platform/gldriverhold.h"

#include <GLES2/gl2.h>

#include <cstdio>

int main(int argc, char** argv)
{
    Vellum::HoldGLDriverInSanitizerBuilds();
    Vellum::SetGLContextCheck(true);
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: displayexit_probe BUILD_FOLDER\n");
        return 2;
    }
    Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(argv[1], true),
                                                    Vellum::HashStringNoCase("base"), 0);
    Vellum::DisplayManagerPC_GLES2* display = Vellum::GetPCDisplayManager();
    display->SetSurfaceMode(Vellum::DisplayManagerPC_GLES2::SurfaceMode::Pbuffer);
    display->SetViewport(0, 32, 0, 64);
    if (!display->Init(nullptr, "pbuffer", false))
    {
        std::printf("no display\n");
        return 3;
    }
    display->SetClearColour(Colour(0, 255, 0, 255));
    display->BeginFrame();
    unsigned char rgba[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    display->EndFrame();
    display->Present();
    std::printf("drawn %d\n", rgba[0] == 0 && rgba[1] == 255 && rgba[2] == 0 ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
