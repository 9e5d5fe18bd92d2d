// The Linux EGL display manager's life: its making, the window and context it opens, rebuilds and closes in
// order, the viewport it sizes the surface for, and its answers about the display. The parts of its work are
// beside it: the EGL context (_egl), frames (_frames), the render state (_renderstate), the window (_window),
// its settings files (_settings) and the window system's events (_events).
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/resources/gles2contextlistener.h"
#include "engine/display/displaychangelistener.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/display/linux/displaymanagerpc_gles2_internal.h"
#include "engine/debug/debugreport.h"
#include "engine/file/ifilesystem.h"

#include <SDL.h>

#include <EGL/egl.h>

#include <algorithm>

namespace Vellum
{
DisplayManager* DisplayManager::GetInstance()
{
    static DisplayManagerPC_GLES2 s_displayManager;
    return &s_displayManager;
}

DisplayManagerPC_GLES2* GetPCDisplayManager()
{
    return static_cast<DisplayManagerPC_GLES2*>(DisplayManager::GetInstance());
}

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
        PlatformEventHandlerList::GetInstance().Remove(this);
        m_handlingEvents = false;
    }
    m_settingsWriter.Stop();
    delete m_windowPositionFileSystem;
    m_windowPositionFileSystem = nullptr;
}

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
        m_surfaceWidth = m_viewport.Width() * m_windowScale;
        m_surfaceHeight = m_viewport.Height() * m_windowScale;
        m_picture = FitPicture(m_surfaceWidth, m_surfaceHeight, m_viewport.Width(), m_viewport.Height());
    }

    if (!CreateEGLContext())
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::Init> the OpenGL ES 2 context could not be created.");
        return false;
    }

    ApplyRenderState();
    LoadDefaultPrograms();
    RequestPresent();
    return true;
}

void DisplayManagerPC_GLES2::LoadDefaultPrograms()
{
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    shaders.LoadProgram("gles1_vertex_unlit", PROGRAM_UNLIT);
    shaders.LoadProgram("gles1_vertex_unlit_notexture", PROGRAM_UNLIT_NOTEXTURE);
    shaders.LoadProgram("gles1_vertex_simple2d", PROGRAM_SIMPLE2D);
}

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
    if (hadDisplay)
    {
        eglReleaseThread();
    }
    // Then the window under the surface, then the connection to the window system.
    CloseWindow();
}

void DisplayManagerPC_GLES2::RebuildWindow()
{
    SDL_Window* oldWindow = AsWindow(m_window);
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
    LoadDefaultPrograms();
    RequestPresent();
    DisplayChangeListener::NotifyWindowChanged();
}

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
        SDL_SetWindowMinimumSize(window, std::max(1, m_viewport.Width()), std::max(1, m_viewport.Height()));
        if (m_fullScreen)
        {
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
        m_surfaceWidth = std::max(1, width);
        m_surfaceHeight = std::max(1, height);
    }
    else
    {
        return;
    }
    FitPictureToSurface();
    DisplayChangeListener::NotifyDisplayChanged();
}

const std::vector<DisplayMode>& DisplayManagerPC_GLES2::GetDisplayModes() const
{
    return m_displayModes;
}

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
} // namespace Vellum
