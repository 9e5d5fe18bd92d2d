// Test helper: the process's display manager started once on an off-screen EGL pbuffer (Mesa's surfaceless
// platform, rendered by llvmpipe on the CPU), with the build folder's data mounted as "base", and pixel
// read-back.
#pragma once

#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace VellumTest
{
constexpr int kPbufferWidth = 64;
constexpr int kPbufferHeight = 32;

// The folder the build copies data/ into (the test programs' own folder).
inline std::string BuildFolder()
{
    if (const char* binaryDir = std::getenv("VELLUM_TEST_BINARY_DIR"))
    {
        return binaryDir;
    }
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// Mounts the build folder as "base" (read-only, priority 0) unless a mount of that name exists.
inline void MountBuildFolder()
{
    Vellum::FileSystemManager* files = Vellum::FileSystemManager::GetInstance();
    if (files->Find(Vellum::HashStringNoCase("base")) == nullptr)
    {
        files->Mount(Vellum::CreateHostFileSystem(BuildFolder().c_str(), true),
                     Vellum::HashStringNoCase("base"), 0);
    }
}

// The display manager with a current context on a kPbufferWidth x kPbufferHeight pbuffer, or null when it
// could not start. Started on the first call; its start-up logs are captured.
inline Vellum::DisplayManagerPC_GLES2* StartPbufferDisplay()
{
    static bool s_started = false;
    static bool s_ready = false;
    if (!s_started)
    {
        s_started = true;
        MountBuildFolder();
        Vellum::DisplayManagerPC_GLES2* display = Vellum::GetPCDisplayManager();
        display->SetSurfaceMode(Vellum::DisplayManagerPC_GLES2::SurfaceMode::Pbuffer);
        display->SetViewport(0, kPbufferHeight, 0, kPbufferWidth);
        ReportCapture quiet;
        s_ready = display->Init(nullptr, "pbuffer", false);
    }
    return s_ready ? Vellum::GetPCDisplayManager() : nullptr;
}

// One pixel of the current surface, x and y from the bottom-left corner: red, green, blue, alpha.
inline std::array<int, 4> ReadPixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}
} // namespace VellumTest

// The started display manager; the test fails when it could not start (Mesa's EGL is part of the set-up).
#define REQUIRE_PBUFFER_DISPLAY(display)                                                                     \
    Vellum::DisplayManagerPC_GLES2* display = VellumTest::StartPbufferDisplay();                             \
    ASSERT_NE(display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start"
