// The Linux EGL display manager's window procedure: the window system's events for its window (the close
// request and its question, moves, resizes and exposures, F11 and Alt+Enter, dropped files), a window lost
// from outside or with the whole window system, and the embedding parent it falls back from.
#include "engine/display/linux/displaymanagerpc_gles2.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaychangelistener.h"
#include "engine/display/linux/displaymanagerpc_gles2_internal.h"
#include "engine/display/linux/x11errorhandler.h"
#include "engine/platform/dialogmanager.h"

#include <SDL.h>

#include <cstring>

namespace Vellum
{
void DisplayManagerPC_GLES2::HandlePlatformEvent(const SDL_Event& event)
{
    // SDL gives real windows non-zero ids, so 0 stands for having no window. The tests against 0
    // below keep an event without a window from matching that state.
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
        // SDL can send both events for one resize; listeners are told only when
        // FitPictureToSurface returns true.
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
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
            // A move carries only the new top left corner. An 800 by 600 viewport moved to (100,
            // 50) becomes 100, 50, 900, 650.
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
        // Repeats are ignored, so holding the key down toggles full screen once rather than
        // flickering between the two modes.
        if (event.key.windowID == windowId && windowId != 0 && event.key.repeat == 0 &&
            (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))))
        {
            SetFullScreen(!m_fullScreen);
        }
        break;
    }
    case SDL_DROPFILE:
        // Id 0 is accepted as well, for drops that SDL reports without naming a window.
        if (event.drop.windowID == windowId || event.drop.windowID == 0)
        {
            OnFileDropped(event.drop.file);
        }
        break;
    default:
        break;
    }
}

// Only asks the question; nothing closes until the answer calls OnQuitConfirmed.
void DisplayManagerPC_GLES2::OnCloseRequested()
{
    DialogManager::GetInstance().AskQuitQuestion(
        DialogButtonCallback(this, &DisplayManagerPC_GLES2::OnQuitConfirmed), m_window);
}

// The button is not examined: being called counts as consent. An embedded window then falls back
// to one without a parent instead of ending the program.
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
    // The handler gets the drop point relative to the window: a pointer at (500, 400) over a
    // window at (100, 50) gives (400, 350). Without a window the origin stays 0 and the desktop
    // position is passed on.
    SDL_GetGlobalMouseState(&pointerX, &pointerY);
    int windowX = 0;
    int windowY = 0;
    if (m_window != nullptr)
    {
        SDL_GetWindowPosition(AsWindow(m_window), &windowX, &windowY);
    }
    char cut[kMaxDroppedNameLength + 1];
    // strncpy writes no terminator when the name fills the limit, so the extra last byte is set by
    // hand. The buffer lives only for the duration of the handler's call.
    std::strncpy(cut, name, kMaxDroppedNameLength);
    cut[kMaxDroppedNameLength] = '\0';
    m_fileDropHandler(cut, pointerX - windowX, pointerY - windowY);
}

// The flag is kept even before SDL's video has started, when the event state is left alone.
// OnFileDropped checks it too, so drops already queued are ignored after disabling.
void DisplayManagerPC_GLES2::EnableFileDrop(bool enable)
{
    m_fileDropEnabled = enable;
    if (m_videoStarted)
    {
        SDL_EventState(SDL_DROPFILE, enable ? SDL_ENABLE : SDL_DISABLE);
    }
}

// Runs at the start of every BeginFrame. m_connectionLost makes the quit event go out once instead
// of on each further frame.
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

// Clearing the parent before the rebuild means that a second loss finds none and ends the program.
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

// The quit travels through SDL's queue, so the caller finishes its work before the event loop sees
// it. SDL_PushEvent copies the event, so a local one will do.
void DisplayManagerPC_GLES2::PostQuit()
{
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Only records the parent and returns the previous one; OnWindowDestroyed calls RebuildWindow
// itself afterwards. Null can mean either no earlier parent or no window.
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
} // namespace Vellum
