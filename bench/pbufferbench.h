// Benchmark helper: the engine's display manager on an off-screen EGL pbuffer (Mesa's surfaceless platform,
// rasterised by llvmpipe on the CPU) or in a window of an X display, with the program's folder, where the
// build copies the data, mounted as "base", so that the default effect's shaders are found, and the
// program's scratch home (bench/scratchhome.h) in place of the user's.
#pragma once

#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"

#include "bench/scratchhome.h"

#include <filesystem>
#include <string>

// The display manager with a current GL context on a surface of the given mode for a width x height
// viewport, scale times as many pixels each way, or null (after the engine's own report) when it cannot
// start. Call once, before any GL work.
inline Vellum::DisplayManagerPC_GLES2* StartBenchDisplay(int width, int height, int scale,
                                                         Vellum::DisplayManagerPC_GLES2::SurfaceMode mode)
{
    BenchScratchHome::Use();
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(folder.c_str(), true),
                                                    Vellum::HashStringNoCase("base"), 0);
    Vellum::DisplayManagerPC_GLES2* display = Vellum::GetPCDisplayManager();
    display->SetSurfaceMode(mode);
    display->SetViewport(0, height, 0, width);
    display->SetWindowScale(scale);
    return display->Init(nullptr, "benchmark pbuffer", false) ? display : nullptr;
}

// The display manager on a pbuffer (the picture a window of that scale shows).
inline Vellum::DisplayManagerPC_GLES2* StartBenchPbuffer(int width, int height, int scale = 1)
{
    return StartBenchDisplay(width, height, scale, Vellum::DisplayManagerPC_GLES2::SurfaceMode::Pbuffer);
}

// The display manager in a real window on the X display DISPLAY names, as the game opens it at that scale.
inline Vellum::DisplayManagerPC_GLES2* StartBenchWindow(int width, int height, int scale)
{
    return StartBenchDisplay(width, height, scale, Vellum::DisplayManagerPC_GLES2::SurfaceMode::Window);
}
