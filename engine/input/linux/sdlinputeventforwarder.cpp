// Forwarding of SDL wheel and key events to the input devices.
#include "engine/input/linux/sdlinputeventforwarder.h"

#include "engine/input/inputmanager.h"
#include "engine/input/linux/sdlkeyboard.h"
#include "engine/input/linux/sdlmouse.h"

#include <SDL.h>

namespace Vellum
{
void SdlInputEventForwarder::HandlePlatformEvent(const SDL_Event& event)
{
    const std::vector<InputDevice*>& devices = InputManager::GetInstance().GetDevices();
    switch (event.type)
    {
    case SDL_MOUSEWHEEL:
    {
        s32 notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        {
            notches = -notches;
        }
        if (notches == 0)
        {
            return;
        }
        for (InputDevice* device : devices)
        {
            if (auto* mouse = dynamic_cast<SdlMouse*>(device); mouse != nullptr)
            {
                mouse->AddWheelDelta(notches * kWheelUnitsPerNotch);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (event.key.repeat != 0)
        {
            return;
        }
        const bool down = event.type == SDL_KEYDOWN;
        for (InputDevice* device : devices)
        {
            if (auto* keyboard = dynamic_cast<SdlKeyboard*>(device); keyboard != nullptr)
            {
                keyboard->AddKeyChange(u32(event.key.keysym.scancode), down);
            }
        }
        break;
    }
    default:
        break;
    }
}
} // namespace Vellum
