// The Linux EGL display manager's context: Mesa's EGL display (X11 for a window, surfaceless for a pbuffer), the
// configuration, surface and OpenGL ES 2 context the renderers are written for, a pbuffer's resizing, and the
// context's end.
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/debug/debugreport.h"
#include "engine/display/linux/mesathreadeddispatch.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <string>

namespace Vellum
{
namespace
{
// The configuration and context the engine's renderers are written for.
constexpr EGLint kConfigAttributes[] = {
    EGL_RED_SIZE,       8,       EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_RENDERABLE_TYPE,
    EGL_OPENGL_ES2_BIT, EGL_NONE};
// The same for an off-screen pbuffer.
constexpr EGLint kPbufferConfigAttributes[] = {EGL_RED_SIZE,
                                               8,
                                               EGL_GREEN_SIZE,
                                               8,
                                               EGL_BLUE_SIZE,
                                               8,
                                               EGL_DEPTH_SIZE,
                                               24,
                                               EGL_RENDERABLE_TYPE,
                                               EGL_OPENGL_ES2_BIT,
                                               EGL_SURFACE_TYPE,
                                               EGL_PBUFFER_BIT,
                                               EGL_NONE};
// Without the version attribute EGL would create an OpenGL ES 1 context, where the shader calls of
// ES 2 are not available.
constexpr EGLint kContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

// The extension's entry point is looked up at run time. When it is absent the result is
// EGL_NO_DISPLAY, so the caller handles a missing extension and a refused display in the same
// branch.
EGLDisplay GetPlatformDisplay(EGLenum platform, void* nativeDisplay)
{
    // Being static, the lookup runs once, on the first call, and its result serves both platforms.
    static const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(platform, nativeDisplay, nullptr);
}
} // namespace

// Covers EGL's error range 0x3000 to 0x300E; for example, 0x3003 gives the text for a failed
// allocation. The strings are literals, so callers neither free nor copy them. eglGetError resets
// the error as it reads it, so each failure passes its result straight in here.
const char* DisplayManagerPC_GLES2::GetEGLErrorText(s32 code)
{
    switch (code)
    {
    case 0x3000:
        return "The last function succeeded without error.";
    case 0x3001:
        return "EGL is not initialized, or could not be initialized, for the specified EGL display "
               "connection.";
    case 0x3002:
        return "EGL cannot access a requested resource (for example a context is bound in another thread).";
    case 0x3003:
        return "EGL failed to allocate resources for the requested operation.";
    case 0x3004:
        return "An unrecognized attribute or attribute value was passed in the attribute list.";
    case 0x3005:
        return "An EGLConfig argument does not name a valid EGL frame buffer configuration.";
    case 0x3006:
        return "An EGLContext argument does not name a valid EGL rendering context.";
    case 0x3007:
        return "The current surface of the calling thread is a window, pixel buffer or pixmap that is no "
               "longer valid.";
    case 0x3008:
        return "An EGLDisplay argument does not name a valid EGL display connection.";
    case 0x3009:
        return "Arguments are inconsistent (for example, a valid context requires buffers not supplied by a "
               "valid "
               "surface).";
    case 0x300A:
        return "A NativePixmapType argument does not refer to a valid native pixmap.";
    case 0x300B:
        return "A NativeWindowType argument does not refer to a valid native window.";
    case 0x300C:
        return "One or more argument values are invalid.";
    case 0x300D:
        return "An EGLSurface argument does not name a valid surface (window, pixel buffer or pixmap) "
               "configured for "
               "GL rendering.";
    case 0x300E:
        return "A power management event has occurred. The application must destroy all contexts and "
               "reinitialise "
               "OpenGL ES state and objects to continue rendering.";
    // Never null, so the result can go directly to a %s in a log line.
    default:
        return "unknown";
    }
}

// Builds display, configuration, surface and context in that order, since each needs the one
// before. Each handle goes into its member as soon as it exists. After a false return the members
// therefore hold whatever was made so far, and DestroyEGLContext can release it once m_eglDisplay
// is set.
bool DisplayManagerPC_GLES2::CreateEGLContext()
{
    // ApplyPictureViewport and ApplyScissor return early while this is false, so they issue no GL
    // calls until the new context is current.
    m_contextReady = false;
    const bool pbuffer = m_surfaceMode == SurfaceMode::Pbuffer;
    // Only window mode needs the native handles; a pbuffer is created without any window system.
    if (!pbuffer && (m_nativeDisplay == nullptr || m_nativeWindow == 0))
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::CreateEGLContext> the window has no native X11 window");
        return false;
    }

    // The X11 display is opened on the window's own connection, the one on which m_nativeWindow is
    // a valid id.
    EGLDisplay display = pbuffer ? GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY)
                                 : GetPlatformDisplay(EGL_PLATFORM_X11_KHR, m_nativeDisplay);
    // Stays false when there is no display at all, so that case and a failed eglInitialize share
    // the exit below.
    bool initialised = false;
    if (display != EGL_NO_DISPLAY)
    {
        // Decided at the program's start; a program that opens a display without doing so decides here.
        MesaThreadedDispatch::Decide();
        MesaThreadedDispatch::KeepDriverNoticeOffTerminal(
            [&] { initialised = eglInitialize(display, nullptr, nullptr) == EGL_TRUE; });
    }
    if (!initialised)
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::CreateEGLContext> no EGL display: %s",
                  GetEGLErrorText(eglGetError()));
        return false;
    }
    // Stored only after eglInitialize succeeded, because DestroyEGLContext takes a non-null value
    // as the sign that there is a display to terminate.
    m_eglDisplay = display;
    eglBindAPI(EGL_OPENGL_ES_API);

    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig reports success even when nothing matches, hence the separate test of the
    // count. Only the first match in EGL's own sorting order is taken.
    if (eglChooseConfig(display, pbuffer ? kPbufferConfigAttributes : kConfigAttributes, &config, 1,
                        &configCount) != EGL_TRUE ||
        configCount < 1)
    {
        DEBUG_LOG("No EGL configurations were returned.");
        return false;
    }
    // Kept for ResizePbuffer, whose new surface must be compatible with the existing context.
    m_eglConfig = config;

    EGLSurface surface = EGL_NO_SURFACE;
    if (pbuffer)
    {
        // An empty surface is raised to one pixel a side: a size of 0 by 600 gives a 1 by 600
        // pbuffer.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, std::max<EGLint>(1, m_surfaceWidth), EGL_HEIGHT,
                                            std::max<EGLint>(1, m_surfaceHeight), EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
    }
    else
    {
        surface = eglCreateWindowSurface(display, config, EGLNativeWindowType(m_nativeWindow), nullptr);
    }
    if (surface == EGL_NO_SURFACE)
    {
        DEBUG_LOG("Failed to create EGL surface.");
        return false;
    }
    m_eglSurface = surface;

    // Uses the surface's own configuration, so the two can be made current together, and shares no
    // objects with another context.
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kContextAttributes);
    if (context == EGL_NO_CONTEXT)
    {
        DEBUG_LOG("Failed to create EGL context.");
        return false;
    }
    m_eglContext = context;

    if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE)
    {
        DEBUG_PANIC("eglMakeCurrent failed. Reason: %s", GetEGLErrorText(eglGetError()));
        return false;
    }

    // Has to precede ApplyPictureViewport, which would otherwise return without setting the GL
    // viewport.
    m_contextReady = true;
    // glGetString needs a current context, so the renderer's name is read only after
    // eglMakeCurrent.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string threading = MesaThreadedDispatch::Describe(MesaThreadedDispatch::Decide());
    DEBUG_LOG_DETAIL("%s; renderer '%s'.", threading.c_str(), renderer != nullptr ? renderer : "unknown");
    ApplyPictureViewport();
    return true;
}

// Also fits a half-built state, since only the display has to exist. A second call returns at once
// because the first one cleared m_eglDisplay.
void DisplayManagerPC_GLES2::DestroyEGLContext()
{
    if (m_eglDisplay == nullptr)
    {
        return;
    }
    // The fence belongs to this display, so it goes before eglTerminate. A handle left behind
    // would be waited on by PaceOffscreenFrames under the next display.
    if (m_frameFence != nullptr)
    {
        eglDestroySync(m_eglDisplay, m_frameFence);
        m_frameFence = nullptr;
    }
    // EGL defers the deletion of a context or surface that is still current, so both are unbound
    // first.
    eglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // Terminating the display releases its context and surface too, which is why neither is
    // destroyed one by one.
    eglTerminate(m_eglDisplay);
    m_eglDisplay = nullptr;
    m_eglContext = nullptr;
    m_eglSurface = nullptr;
    m_eglConfig = nullptr;
    m_contextReady = false;
}

// A pbuffer's size is fixed when it is created, so resizing means making a new one and moving the
// context onto it. Textures and other GL objects survive because the context stays the same. The
// stored surface size and the GL viewport are not touched here.
bool DisplayManagerPC_GLES2::ResizePbuffer(s32 width, s32 height)
{
    const EGLint attributes[] = {EGL_WIDTH, std::max<EGLint>(1, width), EGL_HEIGHT,
                                 std::max<EGLint>(1, height), EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(m_eglDisplay, m_eglConfig, attributes);
    if (surface == EGL_NO_SURFACE)
    {
        DEBUG_LOG("Failed to create EGL surface.");
        return false;
    }
    // The new surface becomes current before the old one is destroyed, so a failure leaves
    // m_eglSurface naming the old surface.
    if (eglMakeCurrent(m_eglDisplay, surface, surface, m_eglContext) != EGL_TRUE)
    {
        DEBUG_PANIC("eglMakeCurrent failed. Reason: %s", GetEGLErrorText(eglGetError()));
        eglDestroySurface(m_eglDisplay, surface);
        return false;
    }
    eglDestroySurface(m_eglDisplay, m_eglSurface);
    m_eglSurface = surface;
    return true;
}
} // namespace Vellum
