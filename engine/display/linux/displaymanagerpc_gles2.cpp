// The Linux EGL display manager: SDL2 window and events, Mesa's EGL and OpenGL ES 2.
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/resources/gles2contextlistener.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/debug/debugreport.h"
#include "engine/display/linux/mesathreadeddispatch.h"
#include "engine/display/linux/x11errorhandler.h"
#include "engine/display/displaychangelistener.h"
#include "engine/file/ifilesystem.h"
#include "engine/platform/dialogmanager.h"

#include <SDL.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
// Without this attribute EGL creates a context for OpenGL ES 1, where the engine's shader calls
// have no meaning.
constexpr EGLint kContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

SDL_Window* AsWindow(void* window)
{
    return static_cast<SDL_Window*>(window);
}

// Reaches eglGetPlatformDisplayEXT through its address, since it is an extension entry point that
// the EGL library need not export. The address is looked up on the first call and kept. When EGL
// does not offer it the answer is EGL_NO_DISPLAY, which CreateEGLContext treats like a display
// that could not be opened.
EGLDisplay GetPlatformDisplay(EGLenum platform, void* nativeDisplay)
{
    static const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(platform, nativeDisplay, nullptr);
}

// A value outside the engine's list becomes GL_LESS, which is also GL's own initial depth
// function.
GLenum DepthFunctionToGL(s32 function)
{
    switch (function)
    {
    case DEPTHFUNC_NEVER:
        return GL_NEVER;
    case DEPTHFUNC_LESS:
        return GL_LESS;
    case DEPTHFUNC_EQUAL:
        return GL_EQUAL;
    case DEPTHFUNC_LESSEQUAL:
        return GL_LEQUAL;
    case DEPTHFUNC_GREATER:
        return GL_GREATER;
    case DEPTHFUNC_NOTEQUAL:
        return GL_NOTEQUAL;
    case DEPTHFUNC_GREATEREQUAL:
        return GL_GEQUAL;
    case DEPTHFUNC_ALWAYS:
        return GL_ALWAYS;
    default:
        return GL_LESS;
    }
}

// The GL constants of the texture filter and wrap settings, by setting.
constexpr u32 kMagFilters[] = {GL_NEAREST, GL_LINEAR};
// The position in the table is the setting's value, so the order must not change: 0 and 1 sample
// the base level alone, 2 to 5 need a texture with mipmaps. Setting 5, for example, blends between
// two mip levels.
constexpr u32 kMinFilters[] = {GL_NEAREST,
                               GL_LINEAR,
                               GL_NEAREST_MIPMAP_NEAREST,
                               GL_LINEAR_MIPMAP_NEAREST,
                               GL_NEAREST_MIPMAP_LINEAR,
                               GL_LINEAR_MIPMAP_LINEAR};
// SetTextureWrapS and SetTextureWrapT write the same mapping by hand (1 clamps), so a change here
// has to be made there too.
constexpr u32 kWrapModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE};

// table[setting] into constant; false, constant unchanged, for a setting outside the table.
template <size_t N> bool LookUpSetting(s32 setting, const u32 (&table)[N], u32& constant)
{
    // The sign is tested before the cast to an unsigned type. With the two entries of kWrapModes,
    // 0 and 1 pass while -1 and 2 are refused.
    if (setting < 0 || size_t(setting) >= N)
    {
        return false;
    }
    constant = table[setting];
    return true;
}
} // namespace

// The object is built on the first call and destroyed with the program's other static objects.
// Shutdown therefore has to be called explicitly while the driver can still be used; the
// destructor makes no GL or EGL call.
DisplayManager* DisplayManager::GetInstance()
{
    static DisplayManagerPC_GLES2 s_displayManager;
    return &s_displayManager;
}

// The downcast holds because GetInstance returns the address of an object of exactly this type.
DisplayManagerPC_GLES2* GetPCDisplayManager()
{
    return static_cast<DisplayManagerPC_GLES2*>(DisplayManager::GetInstance());
}

// Sets the logical display to 800 x 480 at the origin, so a pbuffer started without an earlier
// SetViewport gets a surface of that size times the scale.
DisplayManagerPC_GLES2::DisplayManagerPC_GLES2()
{
    m_viewport = VellumRectangleT<s32>(0, 0, 800, 480);
}

DisplayManagerPC_GLES2::~DisplayManagerPC_GLES2()
{
    // A static object's end, after the program's: the driver is not called from here. A program that ends
    // without Shutdown leaves its context, its window and the window system's connection to the process's
    // end (the driver's exit handlers have ended its threads by now: unbinding a context would wait on a
    // dispatch thread that is gone, and closing the window would pull it from under a live surface).
    if (m_handlingEvents)
    {
        // The event list holds this object's address, so it has to be taken out before the object
        // goes.
        PlatformEventHandlerList::GetInstance().Remove(this);
        m_handlingEvents = false;
    }
    // The same order as in Shutdown: the writer stops first, then the file system is deleted.
    // After a Shutdown the pointer is already null and the delete does nothing.
    m_settingsWriter.Stop();
    delete m_windowPositionFileSystem;
    m_windowPositionFileSystem = nullptr;
}

// Takes down the window, then the X11 handles, then SDL's video subsystem. The EGL surface drawn
// on the window must be gone before this, which is why Shutdown calls DestroyEGLContext first.
// Each part is guarded by its own pointer or flag, so a second call destroys nothing twice.
void DisplayManagerPC_GLES2::CloseWindow()
{
    // Without a connection to the window system, SDL's window and video subsystem are left to the process's
    // end: closing them calls into Xlib's extension libraries, which crash on a broken display.
    const bool windowSystemGone = X11ErrorHandler::IsConnectionLost();
    if (m_window != nullptr)
    {
        // The watch ends while m_nativeWindow still names the window; the handle is zeroed further
        // down.
        X11ErrorHandler::Unwatch(m_nativeWindow);
        if (!windowSystemGone)
        {
            SDL_DestroyWindow(AsWindow(m_window));
        }
        m_window = nullptr;
    }
    // Closing the video subsystem puts back the error handler SDL found (Xlib's, which ends the process) and
    // closes the display: errors the server still owes (destroying a window that was already gone) are
    // handled here first.
    X11ErrorHandler::Drain(m_nativeDisplay);
    m_nativeDisplay = nullptr;
    m_nativeWindow = 0;
    if (m_videoStarted)
    {
        if (!windowSystemGone)
        {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        m_videoStarted = false;
    }
}

// Expects the value of eglGetError, which resets the stored error as it is read, so a caller gets
// one chance to fetch it. The returned texts are literals: they stay valid and must not be freed.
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
    default:
        return "unknown";
    }
}

// Brings the display up in the order the parts depend on each other: the window or the off-screen
// size, the EGL context on it, the recorded render state, then the default programs. A false
// result means that there is no usable context.
bool DisplayManagerPC_GLES2::Init(void* instance, const char* title, bool flag)
{
    (void)flag;
    if (m_surfaceMode == SurfaceMode::Window)
    {
        if (CreateMainWindow(instance, title) != kResultOk)
        {
            DEBUG_LOG("DisplayManagerPC_GLES2::Init> the window could not be created; there is no graphics "
                      "context.");
            return false;
        }
        // The flag keeps a repeated Init from registering the object twice, which would deliver
        // each event to it twice.
        if (!m_handlingEvents)
        {
            PlatformEventHandlerList::GetInstance().Add(this);
            m_handlingEvents = true;
        }
    }
    else
    {
        m_instance = instance;
        m_title = title != nullptr ? title : "";
        // A headless surface keeps the logical display's size unless a scale is asked for.
        m_windowScale = std::clamp(m_askedScale > 0 ? m_askedScale : 1, 1, kMaxWindowScale);
        // The surface is the logical size times the scale: 800 x 480 with no scale asked for gives
        // 800 x 480, and a scale of 2, where the limit allows it, gives 1600 x 960. The logical
        // viewport itself stays as it is.
        m_surfaceWidth = m_viewport.Width() * m_windowScale;
        m_surfaceHeight = m_viewport.Height() * m_windowScale;
        m_picture = FitPicture(m_surfaceWidth, m_surfaceHeight, m_viewport.Width(), m_viewport.Height());
    }

    if (!CreateEGLContext())
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::Init> the OpenGL ES 2 context could not be created.");
        return false;
    }

    // State and programs both call GL, so they wait for the current context. The first use of the
    // shader manager also reads the device's limits in its constructor.
    ApplyRenderState();
    LoadDefaultPrograms();
    RequestPresent();
    return true;
}

// Goes through display, configuration, surface and context, and binds them to the calling thread.
// Each handle is stored as soon as it exists, so after a failure halfway DestroyEGLContext can
// still take down what was made. m_contextReady is cleared at the start and set after
// eglMakeCurrent succeeds; the viewport, scissor and shutdown code rely on it before they touch
// GL.
bool DisplayManagerPC_GLES2::CreateEGLContext()
{
    m_contextReady = false;
    const bool pbuffer = m_surfaceMode == SurfaceMode::Pbuffer;
    // An X11 surface needs both the display connection and the window's id; a pbuffer runs on
    // Mesa's surfaceless platform and needs neither.
    if (!pbuffer && (m_nativeDisplay == nullptr || m_nativeWindow == 0))
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::CreateEGLContext> the window has no native X11 window");
        return false;
    }

    EGLDisplay display = pbuffer ? GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY)
                                 : GetPlatformDisplay(EGL_PLATFORM_X11_KHR, m_nativeDisplay);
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
    m_eglDisplay = display;
    // eglCreateContext makes a context of whichever API is bound to the thread, so the binding
    // comes before it.
    eglBindAPI(EGL_OPENGL_ES_API);

    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig may succeed and still find no match, so the count is tested along with the
    // result. One configuration is asked for, and the first match is taken.
    if (eglChooseConfig(display, pbuffer ? kPbufferConfigAttributes : kConfigAttributes, &config, 1,
                        &configCount) != EGL_TRUE ||
        configCount < 1)
    {
        DEBUG_LOG("No EGL configurations were returned.");
        return false;
    }
    m_eglConfig = config;

    EGLSurface surface = EGL_NO_SURFACE;
    if (pbuffer)
    {
        // A logical display with an empty side would ask for a surface without pixels; each side
        // is raised to at least 1.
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

    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kContextAttributes);
    if (context == EGL_NO_CONTEXT)
    {
        DEBUG_LOG("Failed to create EGL context.");
        return false;
    }
    m_eglContext = context;

    // The one surface serves for both drawing and reading. From here on, GL calls on this thread
    // reach the new context.
    if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE)
    {
        DEBUG_PANIC("eglMakeCurrent failed. Reason: %s", GetEGLErrorText(eglGetError()));
        return false;
    }

    // Set before ApplyPictureViewport below, which returns without doing anything while the flag
    // is false.
    m_contextReady = true;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string threading = MesaThreadedDispatch::Describe(MesaThreadedDispatch::Decide());
    // glGetString may return null, which must not reach a %s format.
    DEBUG_LOG_DETAIL("%s; renderer '%s'.", threading.c_str(), renderer != nullptr ? renderer : "unknown");
    ApplyPictureViewport();
    return true;
}

// Puts GL's viewport over the picture's rectangle within the surface, then recomputes the scissor,
// whose pixels depend on the same rectangle. For a surface 1000 high and a picture from row 100 to
// row 980, GL's lower edge is 1000 - 980 = 20.
void DisplayManagerPC_GLES2::ApplyPictureViewport()
{
    if (!m_contextReady)
    {
        return;
    }
    // GL counts rows from the bottom.
    glViewport(m_picture.left, m_surfaceHeight - m_picture.bottom, m_picture.Width(), m_picture.Height());
    ApplyScissor();
}

// ApplyScissor works from m_scissorOn and m_scissor and not from the argument, so the base class
// has to record the rectangle first.
void DisplayManagerPC_GLES2::SetScissorRectangle(const VellumRectangleT<float>* rectangle)
{
    DisplayManager::SetScissorRectangle(rectangle);
    ApplyScissor();
}

// Turns the recorded logical rectangle into surface pixels. Example: a viewport of 800 x 480 at
// the origin, shown as a picture of 1600 x 960 filling the surface, doubles everything. A
// rectangle with left 10, right 20, top 5 and bottom 15 becomes 20, 40, 10 and 30, and GL receives
// x 20, y 960 - 30 = 930, width 20, height 20.
void DisplayManagerPC_GLES2::ApplyScissor()
{
    if (!m_contextReady)
    {
        return;
    }
    // An empty viewport would make the scale below divide by zero, so it is handled as if there
    // were no scissor.
    if (!m_scissorOn || m_viewport.Width() <= 0 || m_viewport.Height() <= 0)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The logical display's units to the picture's pixels; a pixel is inside when its centre is.
    const float sx = float(m_picture.Width()) / float(m_viewport.Width());
    const float sy = float(m_picture.Height()) / float(m_viewport.Height());
    const auto pixel = [](float v) { return s32(std::lround(v)); };
    // The edges are rounded, not the sizes, so two rectangles that share a logical edge also share
    // the pixel edge, with no gap or overlap between them.
    const s32 left = m_picture.left + pixel((m_scissor.left - float(m_viewport.left)) * sx);
    const s32 right = m_picture.left + pixel((m_scissor.right - float(m_viewport.left)) * sx);
    const s32 top = m_picture.top + pixel((m_scissor.top - float(m_viewport.top)) * sy);
    const s32 bottom = m_picture.top + pixel((m_scissor.bottom - float(m_viewport.top)) * sy);
    glEnable(GL_SCISSOR_TEST);
    // A crossed rectangle, with right before left, ends as width 0 and lets nothing through. A
    // negative size would be a GL error and leave the previous scissor in force.
    glScissor(left, m_surfaceHeight - bottom, std::max(right - left, 0), std::max(bottom - top, 0));
}

// Sends the recorded state to a new context by passing each recorded value through its own setter.
// A new context starts from GL's defaults and knows nothing of the record, so Init and
// RebuildWindow call this right after CreateEGLContext. The setters do not test for a context
// themselves.
void DisplayManagerPC_GLES2::ApplyRenderState()
{
    // Not part of the record: the depth the frame's clear writes and the faces culling removes.
    glClearDepthf(1.0f);
    glCullFace(GL_BACK);
    SetDepthTest(m_depthTest);
    SetDepthWrite(m_depthWrite);
    SetDepthFunc(m_depthFunc);
    SetCullMode(m_cullMode);
    SetSrcDestBlend(m_srcBlend, m_destBlend);
    SetAlphaBlend(m_alphaBlend);
}

// Releases all EGL objects of the display and nulls the handles, so a second call returns at once.
// The GL names kept elsewhere die with the context: callers send NotifyContextLost before this,
// while those names can still be deleted.
void DisplayManagerPC_GLES2::DestroyEGLContext()
{
    if (m_eglDisplay == nullptr)
    {
        return;
    }
    // Destroying the fence needs the display, so it goes before eglTerminate.
    if (m_frameFence != nullptr)
    {
        eglDestroySync(m_eglDisplay, m_frameFence);
        m_frameFence = nullptr;
    }
    // A context that is current on a thread outlives eglTerminate until it is released, so it is
    // unbound first. eglTerminate then frees context and surface, which is why neither is
    // destroyed by name.
    eglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(m_eglDisplay);
    m_eglDisplay = nullptr;
    m_eglContext = nullptr;
    m_eglSurface = nullptr;
    m_eglConfig = nullptr;
    m_contextReady = false;
}

// Loads the three programs with fixed indices. After a context rebuild they are still registered,
// and LoadProgram finds them by name and defines instead of making new ones. The results are not
// kept: a program that failed to build is reported when it is bound.
void DisplayManagerPC_GLES2::LoadDefaultPrograms()
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.LoadProgram("gles1_vertex_unlit", PROGRAM_UNLIT);
    shaders.LoadProgram("gles1_vertex_unlit_notexture", PROGRAM_UNLIT_NOTEXTURE);
    shaders.LoadProgram("gles1_vertex_simple2d", PROGRAM_SIMPLE2D);
}

// Called at the start of BeginFrame, where a rebuild cannot pull the context from under a
// half-drawn frame. The connection is tested before the window, because a lost connection rules
// out a rebuild. m_connectionLost then stays set, so the quit event is posted once and not on each
// frame.
void DisplayManagerPC_GLES2::CheckWindowLost()
{
    if (m_window == nullptr || m_connectionLost)
    {
        return;
    }
    if (X11ErrorHandler::IsConnectionLost())
    {
        // No window can be built without the window system: quit even when embedded.
        m_connectionLost = true;
        DEBUG_LOG("DisplayManagerPC_GLES2::CheckWindowLost> the window system is gone; the program ends.");
        PostQuit();
        return;
    }
    if (X11ErrorHandler::TakeWindowLost())
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::CheckWindowLost> the window was destroyed from outside.");
        OnWindowDestroyed();
    }
}

// Does the window's upkeep on each call, then clears the surface once per frame: a second call
// before EndFrame returns at the m_inFrame test and leaves what is already drawn.
void DisplayManagerPC_GLES2::BeginFrame()
{
    CheckWindowLost();
    s32 x = 0;
    s32 y = 0;
    // In full screen the window sits at its screen's corner, which is not a place to come back to.
    if (m_windowPositionFileSystem != nullptr && !m_fullScreen && GetOuterWindowPosition(x, y) &&
        (x != m_rememberedX || y != m_rememberedY))
    {
        // The position is remembered even when it is too far off screen to be written, so the next
        // frame does not take it for a new move. Such a position also cancels the pending write of
        // an earlier one.
        m_rememberedX = x;
        m_rememberedY = y;
        // A minimised window lies far off screen: remembered, not written.
        m_positionUnwritten = x > -100 && y > -100;
        // Each new position restarts the wait, so dragging the window does not write once per
        // frame. With a settle time of 500, moves at 0 and 300 lead to one write, in the first
        // frame at 800 or later.
        m_positionMovedAt = SDL_GetTicks64();
    }
    if (m_positionUnwritten && SDL_GetTicks64() - m_positionMovedAt >= m_windowSettleMilliseconds)
    {
        WritePendingWindowPosition();
    }

    if (m_inFrame)
    {
        return;
    }
    m_inFrame = true;
    // glClear obeys the depth mask: with depth writes left off by the last renderer, the old depth
    // values would survive into this frame.
    glDepthMask(GL_TRUE);
    // GL takes the colour as fractions, so a byte of 51 becomes 0.2 and 255 becomes 1.
    glClearColor(float(m_clearColour.r) / 255.0f, float(m_clearColour.g) / 255.0f,
                 float(m_clearColour.b) / 255.0f, float(m_clearColour.a) / 255.0f);
    if (m_scissorOn)
    {
        // glClear is limited by the scissor as well; it is lifted for the clear so that the whole
        // surface is wiped, including any border around the picture, and then put back.
        glDisable(GL_SCISSOR_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_scissorOn)
    {
        glEnable(GL_SCISSOR_TEST);
    }
}

// Lets the next BeginFrame clear again. Showing the frame is left to Present.
void DisplayManagerPC_GLES2::EndFrame()
{
    m_inFrame = false;
}

// Shows the finished frame, or leaves the swap out when the screen already holds the same plain
// colour. Skipping needs all of these: no draw calls this frame, a last shown frame that was also
// just a clear, the same clear colour, and fewer than kMaxSkippedFrames skipped in a row. A still,
// empty screen is therefore swapped once after each run of kMaxSkippedFrames skipped frames.
void DisplayManagerPC_GLES2::Present()
{
    // Guards against a call that arrives while a swap is still under way.
    if (m_presenting)
    {
        return;
    }
    if (m_window != nullptr && !X11ErrorHandler::CheckConnection(m_nativeDisplay))
    {
        // Nothing reaches a window system that is gone; the next BeginFrame posts the quit event.
        return;
    }
    // Read before the counter is reset on the next line. The reset comes ahead of the skip test so
    // that a skipped frame also starts the next one from zero.
    const bool clearOnly = GetFrameDrawCalls() == 0;
    s_frameDrawCalls = 0;
    if (clearOnly && m_onScreenClearOnly && m_onScreenColour == m_clearColour &&
        m_skippedInARow < kMaxSkippedFrames)
    {
        ++m_skippedInARow;
        ++m_skippedFrames;
        return;
    }
    m_presenting = true;
    if (eglSwapBuffers(m_eglDisplay, m_eglSurface) != EGL_TRUE)
    {
        // What the screen shows is now unknown, so the next frame must not be skipped as a repeat.
        DEBUG_LOG("Failed to swap buffers.");
        m_onScreenClearOnly = false;
    }
    else
    {
        m_onScreenClearOnly = clearOnly;
        m_onScreenColour = m_clearColour;
    }
    if (m_surfaceMode == SurfaceMode::Pbuffer)
    {
        PaceOffscreenFrames();
    }
    m_skippedInARow = 0;
    ++m_presentedFrames;
    m_presenting = false;
}

void DisplayManagerPC_GLES2::PaceOffscreenFrames()
{
    // A pbuffer's swap does nothing, so nothing holds the frames back: the driver records frame after frame
    // ahead of its rasteriser, and on the software renderer the queued scenes take hundreds of megabytes.
    // One frame may be in flight, as behind a double-buffered window: wait for the last one, fence this one.
    if (m_frameFence != nullptr)
    {
        // The flush bit sends the fence to the driver if it is still queued; without it, a wait
        // with no time limit could wait for a command that was not submitted.
        eglClientWaitSync(m_eglDisplay, m_frameFence, EGL_SYNC_FLUSH_COMMANDS_BIT, EGL_FOREVER);
        eglDestroySync(m_eglDisplay, m_frameFence);
        m_frameFence = nullptr;
    }
    EGLSync fence = eglCreateSync(m_eglDisplay, EGL_SYNC_FENCE, nullptr);
    if (fence == EGL_NO_SYNC)
    {
        // A driver without fences: finish the frame now.
        glFinish();
        return;
    }
    m_frameFence = fence;
}

// No GL call is made here: the shader manager reads this colour when it uploads a program's
// uniforms, so a change reaches the screen with the next bind or ApplyUniforms.
void DisplayManagerPC_GLES2::SetGlobalColour(Colour colour)
{
    m_globalColour = colour;
}

// The title is kept even without a window, and null is stored as an empty title.
void DisplayManagerPC_GLES2::SetWindowTitle(const char* title)
{
    m_title = title != nullptr ? title : "";
    if (m_window != nullptr)
    {
        SDL_SetWindowTitle(AsWindow(m_window), m_title.c_str());
    }
}

// Like the other state setters, this calls GL directly and so needs a current context; the value
// is also recorded for ApplyRenderState to replay.
void DisplayManagerPC_GLES2::SetDepthTest(bool enable)
{
    if (enable)
    {
        glEnable(GL_DEPTH_TEST);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    m_depthTest = enable;
}

void DisplayManagerPC_GLES2::SetDepthWrite(bool enable)
{
    glDepthMask(enable ? GL_TRUE : GL_FALSE);
    m_depthWrite = enable;
}

// The engine's value is recorded as given, even one that DepthFunctionToGL does not know and that
// acts as GL_LESS.
void DisplayManagerPC_GLES2::SetDepthFunc(s32 function)
{
    m_depthFunc = function;
    glDepthFunc(DepthFunctionToGL(function));
}

void DisplayManagerPC_GLES2::SetAlphaTest(bool enable)
{
    // OpenGL ES 2 has no alpha test; shaders discard instead.
    m_alphaTest = enable;
}

// The state getters answer from the record and do not query the driver.
bool DisplayManagerPC_GLES2::GetDepthTest() const
{
    return m_depthTest;
}

bool DisplayManagerPC_GLES2::GetDepthWrite() const
{
    return m_depthWrite;
}

s32 DisplayManagerPC_GLES2::GetDepthFunc() const
{
    return m_depthFunc;
}

bool DisplayManagerPC_GLES2::GetAlphaTest() const
{
    return m_alphaTest;
}

// Back faces are what gets removed (ApplyRenderState sets GL_BACK), and the mode chooses which
// winding counts as front. CULL_CW makes clockwise triangles the front, so counter-clockwise ones
// disappear; CULL_CCW does the reverse. An unknown mode changes neither GL nor the record.
void DisplayManagerPC_GLES2::SetCullMode(s32 mode)
{
    switch (mode)
    {
    case CULL_NONE:
        glDisable(GL_CULL_FACE);
        break;
    case CULL_CW:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        break;
    case CULL_CCW:
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        break;
    default:
        return;
    }
    m_cullMode = mode;
}

s32 DisplayManagerPC_GLES2::GetCullMode() const
{
    return m_cullMode;
}

// The record holds the engine's blend values, not GL's: ApplyRenderState passes them through here
// again, and they must be translated exactly once.
void DisplayManagerPC_GLES2::SetSrcDestBlend(s32 source, s32 destination)
{
    m_srcBlend = source;
    m_destBlend = destination;
    glBlendFunc(GetPlatformBlendMode(source), GetPlatformBlendMode(destination));
}

s32 DisplayManagerPC_GLES2::GetSrcBlend() const
{
    return m_srcBlend;
}

s32 DisplayManagerPC_GLES2::GetDestBlend() const
{
    return m_destBlend;
}

// Switches blending itself; the factors set by SetSrcDestBlend stay in GL while it is off.
void DisplayManagerPC_GLES2::SetAlphaBlend(bool enable)
{
    if (enable)
    {
        glEnable(GL_BLEND);
    }
    else
    {
        glDisable(GL_BLEND);
    }
    m_alphaBlend = enable;
}

bool DisplayManagerPC_GLES2::GetAlphaBlend() const
{
    return m_alphaBlend;
}

// Ends everything in the reverse order of its making, while the driver is still usable: the
// pending window position, the GL objects, the EGL display, then the window.
void DisplayManagerPC_GLES2::Shutdown()
{
    // A window that moved just before the end keeps its place for the next run.
    WritePendingWindowPosition();
    m_settingsWriter.Stop();
    delete m_windowPositionFileSystem;
    m_windowPositionFileSystem = nullptr;
    if (m_contextReady)
    {
        // The GL objects go before their context: every owner deletes its names (the shader manager its
        // programs) while the context is current, and deletes nothing in it afterwards.
        GLES2ContextListener::NotifyContextLost(this);
    }
    // The driver's deferred commands run and its resources go back while the process is whole, before the
    // leak report at exit (much of the driver's memory comes from the engine's tracked heap).
    const bool hadDisplay = m_eglDisplay != nullptr;
    DestroyEGLContext();
    // Remembered from before DestroyEGLContext, which nulls m_eglDisplay. eglReleaseThread gives
    // back what EGL keeps for this thread, and is left out when no display was opened.
    if (hadDisplay)
    {
        eglReleaseThread();
    }
    // Then the window under the surface, then the connection to the window system.
    CloseWindow();
}

// A pbuffer's size is fixed when it is created, so a resize means a new surface. The context moves
// over to it and keeps its textures, buffers and programs. The old surface is destroyed last, so a
// failure at either step leaves it in place and returns false.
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

// Note the order of the arguments: top, bottom, left, right. Records the logical display, then
// resizes the surface to that size times the window scale. Before a context exists only the record
// changes, and Init's pbuffer branch sizes its surface from it later.
void DisplayManagerPC_GLES2::SetViewport(s32 top, s32 bottom, s32 left, s32 right)
{
    StoreViewport(top, bottom, left, right);
    if (!m_contextReady)
    {
        return;
    }
    const s32 width = m_viewport.Width() * m_windowScale;
    const s32 height = m_viewport.Height() * m_windowScale;
    if (m_window != nullptr)
    {
        SDL_Window* window = AsWindow(m_window);
        // The window may be shrunk down to one pixel per logical unit, whatever the scale.
        SDL_SetWindowMinimumSize(window, std::max(1, m_viewport.Width()), std::max(1, m_viewport.Height()));
        if (m_fullScreen)
        {
            // In full screen the window keeps its present size; the new one is stored as its
            // windowed size.
            m_windowedWidth = width;
            m_windowedHeight = height;
        }
        else
        {
            SDL_SetWindowSize(window, width, height);
        }
    }
    else if (m_surfaceMode == SurfaceMode::Pbuffer)
    {
        if (!ResizePbuffer(width, height))
        {
            return;
        }
        // Limited in the same way as in ResizePbuffer, so the recorded size matches the surface.
        m_surfaceWidth = std::max(1, width);
        m_surfaceHeight = std::max(1, height);
    }
    else
    {
        return;
    }
    // The picture is fitted before the listeners are told, so that they see the new layout. They
    // are told whatever FitPictureToSurface returns, because the logical size may have changed
    // even where the picture did not.
    FitPictureToSurface();
    DisplayChangeListener::NotifyDisplayChanged();
}

// Obeys the current depth mask and scissor, as each glClear does.
void DisplayManagerPC_GLES2::ClearDepthBuffer()
{
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Takes effect at the next BeginFrame. Present also compares it with the colour on screen, so a
// new colour gets even an empty frame shown.
void DisplayManagerPC_GLES2::SetClearColour(Colour colour)
{
    m_clearColour = colour;
}

// An invalid setting is reported and GL_LINEAR is returned, as constant keeps its starting value
// when the lookup fails.
u32 DisplayManagerPC_GLES2::GetPlatformMagFilter() const
{
    u32 constant = GL_LINEAR;
    if (!LookUpSetting(m_textureMagFilter, kMagFilters, constant))
    {
        DEBUG_PANIC("Error: m_textureMagFilter is invalid");
    }
    return constant;
}

// The fallback is GL_LINEAR, which works without mipmaps; a mipmap filter on a texture that lacks
// them would leave it incomplete, and it would sample as black.
u32 DisplayManagerPC_GLES2::GetPlatformMinFilter() const
{
    u32 constant = GL_LINEAR;
    if (!LookUpSetting(m_textureMinFilter, kMinFilters, constant))
    {
        DEBUG_PANIC("Error: m_textureMinFilter is invalid");
    }
    return constant;
}

// Falls back to clamping, the wrap mode that OpenGL ES 2 accepts for textures of any size.
u32 DisplayManagerPC_GLES2::GetPlatformWrapS() const
{
    u32 constant = GL_CLAMP_TO_EDGE;
    if (!LookUpSetting(m_textureWrap_s, kWrapModes, constant))
    {
        DEBUG_PANIC("Error: m_textureWrap_s is invalid");
    }
    return constant;
}

u32 DisplayManagerPC_GLES2::GetPlatformWrapT() const
{
    u32 constant = GL_CLAMP_TO_EDGE;
    if (!LookUpSetting(m_textureWrap_t, kWrapModes, constant))
    {
        DEBUG_PANIC("Error: m_textureWrap_t is invalid");
    }
    return constant;
}

const std::vector<DisplayMode>& DisplayManagerPC_GLES2::GetDisplayModes() const
{
    return m_displayModes;
}

// Describes the logical display and not the monitor: the depth of 32 and the rate of 60 are fixed
// values. GetRefreshRate asks SDL for the real rate.
DisplayMode DisplayManagerPC_GLES2::GetCurrentDisplayMode() const
{
    DEBUG_WARNING("GetCurrentDisplayMode is not functional in GLES2");
    return DisplayMode{u16(m_viewport.Width()), u16(m_viewport.Height()), 32, 60};
}

bool DisplayManagerPC_GLES2::Reserved11(u32 value)
{
    (void)value;
    return false;
}

void DisplayManagerPC_GLES2::Reserved13(u32 value)
{
    (void)value;
}

// Changes the texture bound to the active unit, whatever stage is passed, so the caller must bind
// the texture first. Mode 1 clamps and other values repeat.
void DisplayManagerPC_GLES2::SetTextureWrapS(s32 stage, s32 mode)
{
    (void)stage;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    m_textureWrap_s = mode;
}

void DisplayManagerPC_GLES2::SetTextureWrapT(s32 stage, s32 mode)
{
    (void)stage;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    m_textureWrap_t = mode;
}

// Replaces the window, where there is one, and the whole EGL context. The listeners delete their
// GL names while the old context is still current, then the context and its surface go, and then
// the old window beneath them. Once the new context stands, the listeners build their objects
// again. Window listeners hear of the change last, when drawing is possible again.
void DisplayManagerPC_GLES2::RebuildWindow()
{
    SDL_Window* oldWindow = AsWindow(m_window);
    // The old handle is held in oldWindow until its surface is gone, which leaves m_window free
    // for the new window.
    m_window = nullptr;
    if (m_surfaceMode == SurfaceMode::Window)
    {
        CreateMainWindow(m_instance, "rebuilt window");
    }

    GLES2ContextListener::NotifyContextLost(this);
    DestroyEGLContext();
    if (oldWindow != nullptr)
    {
        SDL_DestroyWindow(oldWindow);
    }
    if (!CreateEGLContext())
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::RebuildWindow> the new OpenGL ES 2 context could not be created.");
        return;
    }
    // The new context starts from GL's defaults; the listeners and every renderer after them see the state
    // the record holds.
    ApplyRenderState();
    GLES2ContextListener::NotifyContextRestored(this);
    // The restored notification has already rebuilt the registered programs in place, so these
    // calls find them by name and pointers to them stay valid.
    LoadDefaultPrograms();
    RequestPresent();
    DisplayChangeListener::NotifyWindowChanged();
}

// Gives the rate of the screen the window is on, or kDefaultRefreshRate when there is no window,
// no connection, or no answer from SDL. A rate of 0 is SDL's way of saying unknown.
u32 DisplayManagerPC_GLES2::GetRefreshRate() const
{
    if (m_window == nullptr || X11ErrorHandler::IsConnectionLost())
    {
        return kDefaultRefreshRate;
    }
    SDL_DisplayMode mode = {};
    const int screen = SDL_GetWindowDisplayIndex(AsWindow(m_window));
    if (screen < 0 || SDL_GetCurrentDisplayMode(screen, &mode) != 0 || mode.refresh_rate <= 0)
    {
        return kDefaultRefreshRate;
    }
    return u32(mode.refresh_rate);
}

// Records the parent and returns the previous one; the window itself is not moved here. Null is
// accepted as a parent, but a missing own window is reported and leaves the record unchanged.
void* DisplayManagerPC_GLES2::SetParentWindow(void* parent)
{
    if (m_window == nullptr)
    {
        DEBUG_PANIC("The Current Hwnd is not active. Cannot set parent to null window.");
        return nullptr;
    }
    void* previous = m_parentWindow;
    m_parentWindow = parent;
    return previous;
}

// The wish is kept even before SDL's video part has started. OnFileDropped checks it again, which
// also stops a drop that was already queued when dropping was switched off.
void DisplayManagerPC_GLES2::EnableFileDrop(bool enable)
{
    m_fileDropEnabled = enable;
    if (m_videoStarted)
    {
        SDL_EventState(SDL_DROPFILE, enable ? SDL_ENABLE : SDL_DISABLE);
    }
}

// With a parent recorded, the window is built again on its own; without one, the program is asked
// to quit. The parent is cleared before the rebuild, so losing the rebuilt window as well leads to
// the quit.
void DisplayManagerPC_GLES2::OnWindowDestroyed()
{
    if (m_parentWindow != nullptr)
    {
        SetParentWindow(nullptr);
        RebuildWindow();
        return;
    }
    PostQuit();
}

// The quit goes through SDL's queue, which copies the event, so the program ends from its event
// loop and not from within the caller.
void DisplayManagerPC_GLES2::PostQuit()
{
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Closing the window asks the player first and returns; nothing is torn down until the dialog
// calls OnQuitConfirmed.
void DisplayManagerPC_GLES2::OnCloseRequested()
{
    DialogManager::GetInstance().AskQuitQuestion(
        DialogButtonCallback(this, &DisplayManagerPC_GLES2::OnQuitConfirmed), m_window);
}

// Takes the same path as a window destroyed from outside: one with a parent is rebuilt, one
// without posts the quit.
void DisplayManagerPC_GLES2::OnQuitConfirmed(int button)
{
    (void)button;
    OnWindowDestroyed();
}

void DisplayManagerPC_GLES2::OnFileDropped(const char* name)
{
    if (!m_fileDropEnabled || name == nullptr)
    {
        return;
    }
    if (m_fileDropHandler.IsEmpty())
    {
        return;
    }
    int pointerX = 0;
    int pointerY = 0;
    // SDL's drop event carries no position, so the pointer is read in desktop coordinates and made
    // relative to the window: a pointer at (500, 300) over a window at (100, 50) gives (400, 250).
    SDL_GetGlobalMouseState(&pointerX, &pointerY);
    int windowX = 0;
    int windowY = 0;
    if (m_window != nullptr)
    {
        SDL_GetWindowPosition(AsWindow(m_window), &windowX, &windowY);
    }
    // One byte more than the limit, because strncpy writes no terminator when the name fills the
    // whole length. The buffer lives on the stack, so the handler must copy the name if it needs
    // it after the call.
    char cut[kMaxDroppedNameLength + 1];
    std::strncpy(cut, name, kMaxDroppedNameLength);
    cut[kMaxDroppedNameLength] = '\0';
    m_fileDropHandler(cut, pointerX - windowX, pointerY - windowY);
}

// Called through the platform event list for SDL's events. Window and key events count when they
// carry this window's id; SDL gives no window the id 0, so 0 stands for having none.
void DisplayManagerPC_GLES2::HandlePlatformEvent(const SDL_Event& event)
{
    const Uint32 windowId = m_window != nullptr ? SDL_GetWindowID(AsWindow(m_window)) : 0;
    switch (event.type)
    {
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId || windowId == 0)
        {
            return;
        }
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            OnCloseRequested();
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL can report one resize with both events. Listeners are told when
            // FitPictureToSurface returns true, not once per event.
            if (FitPictureToSurface())
            {
                DisplayChangeListener::NotifyDisplayChanged();
            }
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The window system may have dropped or scaled the picture: the next frame is presented.
            RequestPresent();
            break;
        case SDL_WINDOWEVENT_MOVED:
        {
            // The viewport follows the client area's position and keeps its size.
            const s32 width = m_viewport.Width();
            const s32 height = m_viewport.Height();
            // A move to (100, 50) with a logical size of 800 x 480 gives the rectangle 100, 50,
            // 900, 530. ApplyScissor subtracts this origin, so scissor rectangles must be given in
            // the same moving coordinates.
            m_viewport = VellumRectangleT<s32>(event.window.data1, event.window.data2,
                                               event.window.data1 + width, event.window.data2 + height);
            break;
        }
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        // Auto-repeat is ignored, or holding F11 would flip between full screen and window over
        // and over. Alt with either Enter key does the same as F11.
        if (event.key.windowID == windowId && windowId != 0 && event.key.repeat == 0 &&
            (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))))
        {
            SetFullScreen(!m_fullScreen);
        }
        break;
    }
    case SDL_DROPFILE:
        // A drop that SDL does not tie to a window arrives with the id 0 and is accepted as well.
        if (event.drop.windowID == windowId || event.drop.windowID == 0)
        {
            OnFileDropped(event.drop.file);
        }
        break;
    default:
        break;
    }
}
} // namespace Vellum
