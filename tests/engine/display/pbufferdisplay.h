// Test helper: the process's display manager started once on an off-screen EGL pbuffer (Mesa's surfaceless
// platform, rendered by llvmpipe on the CPU), with the build folder's data mounted as "base", and pixel
// read-back.
#pragma once

#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"
#include "tests/support/buildfolder.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace VellumTest
{
constexpr int kPbufferWidth = 64;
constexpr int kPbufferHeight = 32;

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

// Every render-state value the display manager records that the current context holds otherwise, as
// "name: record R, GL G" lines (read back with glGet*); empty when the two agree.
inline std::vector<std::string> RenderStateMismatches(const Vellum::DisplayManagerPC_GLES2& display)
{
    std::vector<std::string> mismatches;
    auto compare = [&](const char* name, long recorded, long expected, long actual)
    {
        if (expected != actual)
        {
            mismatches.push_back(std::string(name) + ": record " + std::to_string(recorded) + ", GL " +
                                 std::to_string(actual) + " where " + std::to_string(expected) + " belongs");
        }
    };
    auto integer = [](GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return long(value);
    };
    // The engine's depth functions 0 to 7 in GL; any other value selects GL_LESS.
    const GLenum depthFunctions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                     GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    const Vellum::s32 depthFunc = display.GetDepthFunc();
    const GLenum expectedDepthFunc = depthFunc >= 0 && depthFunc < 8 ? depthFunctions[depthFunc] : GL_LESS;
    const Vellum::s32 cull = display.GetCullMode();

    compare("depth test", display.GetDepthTest(), display.GetDepthTest(), glIsEnabled(GL_DEPTH_TEST));
    compare("depth write", display.GetDepthWrite(), display.GetDepthWrite(), integer(GL_DEPTH_WRITEMASK));
    compare("depth function", depthFunc, long(expectedDepthFunc), integer(GL_DEPTH_FUNC));
    compare("culling", cull, cull != Vellum::CULL_NONE, glIsEnabled(GL_CULL_FACE));
    if (cull != Vellum::CULL_NONE)
    {
        compare("front face", cull, cull == Vellum::CULL_CW ? GL_CW : GL_CCW, integer(GL_FRONT_FACE));
    }
    compare("cull face", cull, GL_BACK, integer(GL_CULL_FACE_MODE));
    compare("source blend", display.GetSrcBlend(), display.GetPlatformBlendMode(display.GetSrcBlend()),
            integer(GL_BLEND_SRC_RGB));
    compare("destination blend", display.GetDestBlend(), display.GetPlatformBlendMode(display.GetDestBlend()),
            integer(GL_BLEND_DST_RGB));
    compare("alpha blend", display.GetAlphaBlend(), display.GetAlphaBlend(), glIsEnabled(GL_BLEND));
    return mismatches;
}

// What RenderStateMismatches found right after the display manager's Init, before any test changed a thing.
inline std::vector<std::string>& StartUpRenderStateMismatches()
{
    static std::vector<std::string> s_mismatches;
    return s_mismatches;
}

// GL's state and the display manager's record of it as Init left them, read before any test could change
// them: tests of the start-up state look here, so they pass whichever test starts the display.
struct PbufferStartState
{
    GLint glDepthFunc = 0;
    GLint glBlendSrc = 0;
    GLint glBlendDst = 0;
    GLint glCullFaceMode = 0;
    GLint glViewport[4] = {};
    Vellum::s32 depthFunc = 0;
    bool depthTest = false;
    bool depthWrite = false;
    Vellum::s32 srcBlend = 0;
    Vellum::s32 destBlend = 0;
    Vellum::s32 cullMode = 0;
    bool alphaBlend = false;
};

inline PbufferStartState& PbufferStartStateStore()
{
    static PbufferStartState s_state;
    return s_state;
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
        if (s_ready)
        {
            StartUpRenderStateMismatches() = RenderStateMismatches(*display);
            PbufferStartState& state = PbufferStartStateStore();
            glGetIntegerv(GL_DEPTH_FUNC, &state.glDepthFunc);
            glGetIntegerv(GL_BLEND_SRC_RGB, &state.glBlendSrc);
            glGetIntegerv(GL_BLEND_DST_RGB, &state.glBlendDst);
            glGetIntegerv(GL_CULL_FACE_MODE, &state.glCullFaceMode);
            glGetIntegerv(GL_VIEWPORT, state.glViewport);
            state.depthFunc = display->GetDepthFunc();
            state.depthTest = display->GetDepthTest();
            state.depthWrite = display->GetDepthWrite();
            state.srcBlend = display->GetSrcBlend();
            state.destBlend = display->GetDestBlend();
            state.cullMode = display->GetCullMode();
            state.alphaBlend = display->GetAlphaBlend();
        }
    }
    return s_ready ? Vellum::GetPCDisplayManager() : nullptr;
}

// The state the started display began with (all zero when it did not start).
inline const PbufferStartState& GetPbufferStartState()
{
    StartPbufferDisplay();
    return PbufferStartStateStore();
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
