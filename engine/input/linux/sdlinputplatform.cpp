// The Linux input service: SDL2's polled mouse and keyboard state, read for the window of the display
// manager, and the devices that read it.
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/input/inputplatform.h"
#include "engine/input/keyboardstatesource.h"
#include "engine/input/linux/sdlinputeventforwarder.h"
#include "engine/input/linux/sdlkeyboard.h"
#include "engine/input/linux/sdlmouse.h"
#include "engine/input/mousestatesource.h"
#include "engine/platform/linux/platformeventhandler.h"

#include <SDL.h>

#include <cstring>

namespace Vellum
{
namespace
{
bool s_created = false;

// The display manager's window, or null (no window yet, a headless surface, or no video).
SDL_Window* GameWindow()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return nullptr;
    }
    return static_cast<SDL_Window*>(GetPCDisplayManager()->GetWindowHandle());
}

class SdlMouseStateSource final : public MouseStateSource
{
public:
    bool Acquire() override { return GameWindow() != nullptr; }

    bool ReadState(MouseDeviceState& state) override
    {
        const Uint32 mask = SDL_GetMouseState(nullptr, nullptr);
        for (u32 sdlButton = 1; sdlButton <= kMouseButtonCount; ++sdlButton)
        {
            state.buttons[SdlInputEventForwarder::DeviceButtonFromSdl(sdlButton)] =
                (mask & SDL_BUTTON(sdlButton)) != 0 ? MouseDeviceState::kButtonDown : 0;
        }
        state.z = 0; // the wheel arrives through SdlMouse::AddWheelDelta
        return true;
    }

    bool GetCursorPosition(s32& x, s32& y) override
    {
        SDL_Window* window = GameWindow();
        if (window == nullptr)
        {
            return false;
        }
        int cx = 0;
        int cy = 0;
        if (IsFullScreen())
        {
            SDL_GetGlobalMouseState(&cx, &cy);
        }
        else if (SDL_GetMouseFocus() == window)
        {
            SDL_GetMouseState(&cx, &cy);
        }
        else
        {
            // The cursor is over another window: its screen position relative to this window's client area.
            int wx = 0;
            int wy = 0;
            SDL_GetGlobalMouseState(&cx, &cy);
            SDL_GetWindowPosition(window, &wx, &wy);
            cx -= wx;
            cy -= wy;
        }
        x = cx;
        y = cy;
        return true;
    }

    bool GetClientSize(s32& width, s32& height) override
    {
        SDL_Window* window = GameWindow();
        if (window == nullptr)
        {
            return false;
        }
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        width = w;
        height = h;
        return true;
    }

    bool IsFullScreen() override { return DisplayManager::GetInstance()->IsFullScreen(); }

    bool GetViewportExtents(s32& right, s32& bottom) override
    {
        const VellumRectangleT<s32> viewport = DisplayManager::GetInstance()->GetViewport();
        right = viewport.right;
        bottom = viewport.bottom;
        return true;
    }

    bool GetPictureArea(VellumRectangleT<s32>& area) override
    {
        SDL_Window* window = GameWindow();
        if (window == nullptr)
        {
            return false;
        }
        area = DisplayManager::GetInstance()->GetPictureRectangle();
        if (IsFullScreen())
        {
            // The cursor comes in screen pixels then.
            int wx = 0;
            int wy = 0;
            SDL_GetWindowPosition(window, &wx, &wy);
            area = VellumRectangleT<s32>(area.left + wx, area.top + wy, area.right + wx, area.bottom + wy);
        }
        return true;
    }
};

class SdlKeyboardStateSource final : public KeyboardStateSource
{
public:
    bool Acquire() override { return GameWindow() != nullptr; }

    bool ReadKeyState(u8* keys) override
    {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        if (state == nullptr)
        {
            return false;
        }
        std::memset(keys, 0, kKeyStateSize);
        const u32 limit = count < 0 ? 0u : (u32(count) < kKeyStateSize ? u32(count) : kKeyStateSize);
        for (u32 i = 0; i < limit; ++i)
        {
            keys[i] = state[i] != 0 ? kKeyStateDown : 0;
        }
        return true;
    }
};

SdlMouseStateSource s_mouseSource;
SdlKeyboardStateSource s_keyboardSource;
// Wheel movements, and button and key changes between two polls, reach the devices only as events: the
// platform's pump hands them over through this forwarder while the service runs. Constant-initialised, so it
// outlives the input manager, whose devices leave it when they are shut down at exit.
constinit SdlInputEventForwarder s_eventForwarder;
MouseStateSource* s_mouseOverride = nullptr;
KeyboardStateSource* s_keyboardOverride = nullptr;
} // namespace

namespace InputPlatform
{
s32 Create()
{
    if (s_created)
    {
        return kResultOk;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    {
        DEBUG_LOG("InputPlatform::Create> SDL events could not be started: %s", SDL_GetError());
        return kResultFail;
    }
    s_created = true;
    PlatformEventHandlerList::GetInstance().Add(&s_eventForwarder);
    return kResultOk;
}

void Destroy()
{
    if (!s_created)
    {
        return;
    }
    PlatformEventHandlerList::GetInstance().Remove(&s_eventForwarder);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    s_created = false;
}

bool IsCreated()
{
    return s_created;
}

void SetKeyboardSourceOverride(KeyboardStateSource* source)
{
    s_keyboardOverride = source;
}

InputDevice* CreateKeyboard()
{
    if (s_keyboardOverride != nullptr)
    {
        return new SdlKeyboard(s_keyboardOverride);
    }
    return s_created ? new SdlKeyboard(&s_keyboardSource, &s_eventForwarder) : new SdlKeyboard(nullptr);
}

void SetMouseSourceOverride(MouseStateSource* source)
{
    s_mouseOverride = source;
}

InputDevicePointer* CreateMouse()
{
    if (s_mouseOverride != nullptr)
    {
        return new SdlMouse(s_mouseOverride);
    }
    return s_created ? new SdlMouse(&s_mouseSource, &s_eventForwarder) : new SdlMouse(nullptr);
}
} // namespace InputPlatform
} // namespace Vellum
