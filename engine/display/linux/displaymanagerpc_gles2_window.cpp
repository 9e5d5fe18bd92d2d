// The Linux EGL display manager's window: its creation at a whole multiple of the logical display (at the scale
// and position its settings files keep between runs), its title, desktop full screen, the picture fitted into
// whatever size the window has, the screen's refresh rate, and the window's close with SDL's video.
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaychangelistener.h"
#include "engine/display/linux/displaymanagerpc_gles2_internal.h"
#include "engine/display/linux/x11errorhandler.h"
#include "engine/display/linux/x11windowmanager.h"
#include "engine/file/file.h"
#include "engine/file/ifile.h"
#include "engine/file/linux/hostfilesystem.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>

namespace Vellum
{
namespace
{
// The largest scale whose width x height window fits inside usableWidth x usableHeight, at least 1.
s32 LargestFittingScale(s32 usableWidth, s32 usableHeight, s32 width, s32 height)
{
    if (width <= 0 || height <= 0)
    {
        return 1;
    }
    return std::clamp(std::min(usableWidth / width, usableHeight / height), 1,
                      DisplayManagerPC_GLES2::kMaxWindowScale);
}
} // namespace

s32 DisplayManagerPC_GLES2::ChooseWindowScale(s32 usableWidth, s32 usableHeight, s32 width, s32 height)
{
    const s64 usableArea = s64(usableWidth) * usableHeight;
    s32 scale = 1;
    for (s32 next = 2; next <= LargestFittingScale(usableWidth, usableHeight, width, height); ++next)
    {
        if (3 * (s64(next) * width) * (s64(next) * height) >= 2 * usableArea)
        {
            break;
        }
        scale = next;
    }
    return scale;
}

VellumRectangleT<s32> DisplayManagerPC_GLES2::FitPicture(s32 surfaceWidth, s32 surfaceHeight, s32 width, s32 height)
{
    if (surfaceWidth <= 0 || surfaceHeight <= 0 || width <= 0 || height <= 0)
    {
        return VellumRectangleT<s32>(0, 0, 0, 0);
    }
    // Whichever side the surface is shorter in, relative to the picture's shape, is filled; the other is
    // rounded to the nearest pixel.
    const s64 across = s64(surfaceWidth) * height;
    const s64 down = s64(surfaceHeight) * width;
    s32 pictureWidth = surfaceWidth;
    s32 pictureHeight = surfaceHeight;
    if (across <= down)
    {
        pictureHeight = s32(std::min<s64>(surfaceHeight, (2 * across + width) / (2 * s64(width))));
    }
    else
    {
        pictureWidth = s32(std::min<s64>(surfaceWidth, (2 * down + height) / (2 * s64(height))));
    }
    const s32 left = (surfaceWidth - pictureWidth) / 2;
    const s32 top = (surfaceHeight - pictureHeight) / 2;
    return VellumRectangleT<s32>(left, top, left + pictureWidth, top + pictureHeight);
}

VellumRectangleT<s32> DisplayManagerPC_GLES2::GetPictureRectangle() const
{
    if (m_surfaceWidth <= 0 || m_surfaceHeight <= 0)
    {
        return DisplayManager::GetPictureRectangle();
    }
    return m_picture;
}

s32 DisplayManagerPC_GLES2::CreateMainWindow(void* instance, const char* title)
{
    m_instance = instance;
    m_title = title != nullptr ? title : "";

    if (!m_videoStarted)
    {
        // X11 also covers Wayland desktops through XWayland, and its native window carries the EGL surface.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        // Closing the window asks first; only a confirmed close posts the quit event.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            DEBUG_LOG(
                "DisplayManagerPC_GLES2::CreateMainWindow> no display to open a window on (DISPLAY=%s): %s",
                SDL_getenv("DISPLAY") != nullptr ? SDL_getenv("DISPLAY") : "", SDL_GetError());
            return kResultFail;
        }
        m_videoStarted = true;
    }

    if (!m_classRegistered)
    {
        // Icons come from resources on other platforms; the window system's default serves here.
        m_classRegistered = true;
    }

    // What the previous window asked for, its last place among it, is on disk before this one reads it.
    WritePendingWindowPosition();
    m_settingsWriter.SetFolder(m_settingsFolder);
    delete m_windowPositionFileSystem;
    m_windowPositionFileSystem = nullptr;
    if (!m_settingsFolder.empty())
    {
        FileSystem_Direct* settings = new FileSystem_Direct();
        settings->SetRoot(m_settingsFolder.c_str(), false);
        m_windowPositionFileSystem = settings;
    }
    ReadWindowPosition();

    m_windowScale = ResolveWindowScale();
    const s32 width = m_viewport.Width() * m_windowScale;
    const s32 height = m_viewport.Height() * m_windowScale;
    const int x = m_rememberedX == kDefaultWindowPosition ? int(SDL_WINDOWPOS_UNDEFINED) : int(m_rememberedX);
    const int y = m_rememberedY == kDefaultWindowPosition ? int(SDL_WINDOWPOS_UNDEFINED) : int(m_rememberedY);
    const Uint32 flags = Uint32(SDL_WINDOW_SHOWN) | Uint32(SDL_WINDOW_RESIZABLE);

    // Dropped files are refused until the application asks for them.
    SDL_EventState(SDL_DROPFILE, m_fileDropEnabled ? SDL_ENABLE : SDL_DISABLE);
    SDL_Window* window = SDL_CreateWindow(m_title.c_str(), x, y, width, height, flags);
    if (window == nullptr)
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::CreateMainWindow> SDL_CreateWindow failed: %s", SDL_GetError());
        return kResultFail;
    }
    m_window = window;
    // Smaller than the logical display, the picture would lose detail the game is laid out with.
    SDL_SetWindowMinimumSize(window, std::max(1, m_viewport.Width()), std::max(1, m_viewport.Height()));
    m_windowedWidth = width;
    m_windowedHeight = height;

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
    {
        m_nativeDisplay = info.info.x11.display;
        m_nativeWindow = uintptr_t(info.info.x11.window);
        X11ErrorHandler::Install(m_nativeDisplay, m_nativeWindow);
    }
    else
    {
        m_nativeDisplay = nullptr;
        m_nativeWindow = 0;
    }
    SDL_ShowWindow(window);
    if (FitPictureToSurface())
    {
        DisplayChangeListener::NotifyDisplayChanged();
    }
    // A window built anew while full screen opens as a window and goes full screen again.
    if (m_fullScreen)
    {
        m_fullScreen = false;
        SetFullScreen(true);
    }
    return kResultOk;
}

s32 DisplayManagerPC_GLES2::ResolveWindowScale()
{
    s32 scale = 1;
    s32 remembered = 0;
    s32 usableWidth = 0;
    s32 usableHeight = 0;
    const bool usableKnown = GetUsableArea(usableWidth, usableHeight);
    if (m_askedScale > 0)
    {
        scale = m_askedScale;
        WriteWindowScale(scale);
    }
    else if (ReadWindowScale(remembered))
    {
        scale = remembered;
    }
    else if (usableKnown)
    {
        scale = ChooseWindowScale(usableWidth, usableHeight, m_viewport.Width(), m_viewport.Height());
    }
    scale = std::clamp(scale, 1, kMaxWindowScale);
    if (usableKnown)
    {
        const s32 largest = LargestFittingScale(usableWidth, usableHeight, m_viewport.Width(), m_viewport.Height());
        if (scale > largest)
        {
            DEBUG_LOG("DisplayManagerPC_GLES2::CreateMainWindow> a window at scale %d does not fit the desktop's "
                      "%d x %d; it opens at scale %d.",
                      scale, usableWidth, usableHeight, largest);
            scale = largest;
        }
    }
    return scale;
}

bool DisplayManagerPC_GLES2::GetUsableArea(s32& width, s32& height) const
{
    int screen = 0;
    if (m_rememberedX != kDefaultWindowPosition && m_rememberedY != kDefaultWindowPosition)
    {
        const SDL_Point place = {int(m_rememberedX), int(m_rememberedY)};
        screen = std::max(0, SDL_GetPointDisplayIndex(&place));
    }
    SDL_Rect usable = {};
    if (SDL_GetDisplayUsableBounds(screen, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    {
        return false;
    }
    width = usable.w;
    height = usable.h;
    return true;
}

bool DisplayManagerPC_GLES2::GetOuterWindowPosition(s32& x, s32& y) const
{
    if (m_window == nullptr)
    {
        return false;
    }
    int clientX = 0;
    int clientY = 0;
    SDL_GetWindowPosition(AsWindow(m_window), &clientX, &clientY);
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(AsWindow(m_window), &top, &left, nullptr, nullptr) != 0)
    {
        top = 0;
        left = 0;
    }
    x = clientX - left;
    y = clientY - top;
    return true;
}

void DisplayManagerPC_GLES2::SetFullScreen(bool fullScreen)
{
    if (m_window == nullptr || fullScreen == m_fullScreen || X11ErrorHandler::IsConnectionLost())
    {
        return;
    }
    SDL_Window* window = AsWindow(m_window);
    if (fullScreen)
    {
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GetWindowPosition(window, &x, &y);
        m_windowedWidth = width;
        m_windowedHeight = height;
        m_windowedX = x;
        m_windowedY = y;
    }
    // A window manager makes the window full screen when asked; where none runs (a bare X server), the
    // window covers its screen itself, without a frame.
    m_fullScreenByHand = fullScreen ? !X11WindowManager::IsRunning(m_nativeDisplay) : m_fullScreenByHand;
    if (m_fullScreenByHand)
    {
        SDL_Rect screen = {0, 0, m_windowedWidth, m_windowedHeight};
        if (fullScreen && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0)
        {
            DEBUG_LOG("DisplayManagerPC_GLES2::SetFullScreen> the window stays as it is: %s", SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window, fullScreen ? SDL_FALSE : SDL_TRUE);
        if (fullScreen)
        {
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            SDL_RaiseWindow(window);
        }
    }
    else if (SDL_SetWindowFullscreen(window, fullScreen ? Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0)
    {
        DEBUG_LOG("DisplayManagerPC_GLES2::SetFullScreen> the window stays as it is: %s", SDL_GetError());
        return;
    }
    m_fullScreen = fullScreen;
    if (!fullScreen)
    {
        // Back where it was, also where no window manager restores it.
        SDL_SetWindowSize(window, m_windowedWidth, m_windowedHeight);
        SDL_SetWindowPosition(window, m_windowedX, m_windowedY);
        m_fullScreenByHand = false;
    }
    if (FitPictureToSurface())
    {
        DisplayChangeListener::NotifyDisplayChanged();
    }
    DEBUG_LOG("DisplayManagerPC_GLES2::SetFullScreen> %s: the window is %d x %d, the picture %d x %d at (%d, %d).",
              fullScreen ? "full screen" : "windowed", m_surfaceWidth, m_surfaceHeight, m_picture.Width(),
              m_picture.Height(), m_picture.left, m_picture.top);
}

bool DisplayManagerPC_GLES2::FitPictureToSurface()
{
    if (m_window != nullptr)
    {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(AsWindow(m_window), &width, &height);
        m_surfaceWidth = width;
        m_surfaceHeight = height;
    }
    const VellumRectangleT<s32> picture =
        FitPicture(m_surfaceWidth, m_surfaceHeight, m_viewport.Width(), m_viewport.Height());
    const bool changed = !(picture == m_picture);
    m_picture = picture;
    ApplyPictureViewport();
    // The window system may have dropped or scaled what was on screen.
    RequestPresent();
    return changed;
}

void DisplayManagerPC_GLES2::SetWindowTitle(const char* title)
{
    m_title = title != nullptr ? title : "";
    if (m_window != nullptr)
    {
        SDL_SetWindowTitle(AsWindow(m_window), m_title.c_str());
    }
}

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

void DisplayManagerPC_GLES2::CloseWindow()
{
    // Without a connection to the window system, SDL's window and video subsystem are left to the process's
    // end: closing them calls into Xlib's extension libraries, which crash on a broken display.
    const bool windowSystemGone = X11ErrorHandler::IsConnectionLost();
    if (m_window != nullptr)
    {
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
} // namespace Vellum
