// Forwarding of SDL wheel, mouse button and key events to the registered input devices.
#include "engine/input/linux/sdlinputeventforwarder.h"

#include "engine/debug/debugreport.h"
#include "engine/input/keycodes.h"
#include "engine/input/linux/sdlkeyboard.h"
#include "engine/input/linux/sdlmouse.h"

#include <SDL.h>

namespace Vellum
{
namespace
{
// Adds device to the first count entries of list unless it is there; false when the list is full.
template <typename Device> bool AddUnique(Device** list, u32& count, u32 capacity, Device* device)
{
    // The search comes before the capacity test, so adding a registered device again succeeds even
    // when the list is full.
    for (u32 i = 0; i < count; ++i)
    {
        if (list[i] == device)
        {
            return true;
        }
    }
    if (count >= capacity)
    {
        return false;
    }
    list[count++] = device;
    return true;
}

// Removes device from the first count entries of list, keeping the order of the others.
template <typename Device> void RemoveKeepingOrder(Device** list, u32& count, Device* device)
{
    for (u32 i = 0; i < count; ++i)
    {
        if (list[i] == device)
        {
            // Closes the gap so that the live entries stay contiguous: removing A from A, B, C
            // leaves B, C and a null, with a count of 2. One match is enough, since AddUnique
            // admits no duplicates.
            for (u32 j = i + 1; j < count; ++j)
            {
                list[j - 1] = list[j];
            }
            list[--count] = nullptr;
            return;
        }
    }
}
} // namespace

void SdlInputEventForwarder::AddMouse(SdlMouse* mouse)
{
    if (mouse != nullptr && !AddUnique(m_mice, m_mouseCount, kMaxDevices, mouse))
    {
        DEBUG_LOG("SdlInputEventForwarder::AddMouse> Error: more than %u mice; this one gets no wheel events",
                  kMaxDevices);
    }
}

void SdlInputEventForwarder::RemoveMouse(SdlMouse* mouse)
{
    RemoveKeepingOrder(m_mice, m_mouseCount, mouse);
}

void SdlInputEventForwarder::AddKeyboard(SdlKeyboard* keyboard)
{
    if (keyboard != nullptr && !AddUnique(m_keyboards, m_keyboardCount, kMaxDevices, keyboard))
    {
        DEBUG_LOG("SdlInputEventForwarder::AddKeyboard> Error: more than %u keyboards; this one gets no key "
                  "events",
                  kMaxDevices);
    }
}

void SdlInputEventForwarder::RemoveKeyboard(SdlKeyboard* keyboard)
{
    RemoveKeepingOrder(m_keyboards, m_keyboardCount, keyboard);
}

u32 SdlInputEventForwarder::DeviceButtonFromSdl(u32 sdlButton)
{
    // Indexed by SDL's number less one; only middle and right trade places, so SDL's 3 (right)
    // becomes 1. The polled mouse state uses this mapping too, which keeps polls and events in
    // agreement on button numbers.
    static constexpr u32 s_deviceButton[kMouseButtonCount] = {0, 2, 1, 3, 4, 5, 6, 7};
    if (sdlButton < 1 || sdlButton > kMouseButtonCount)
    {
        return kNoButton;
    }
    return s_deviceButton[sdlButton - 1];
}

void SdlInputEventForwarder::HandlePlatformEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEWHEEL:
    {
        s32 notches = event.wheel.y;
        // SDL reports a flipped wheel with its sign reversed; negating it gives every mouse the
        // same direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        {
            notches = -notches;
        }
        // A purely horizontal movement has no vertical notches and is not forwarded.
        if (notches == 0)
        {
            return;
        }
        for (u32 i = 0; i < m_mouseCount; ++i)
        {
            m_mice[i]->AddWheelDelta(notches * kWheelUnitsPerNotch);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const u32 button = DeviceButtonFromSdl(event.button.button);
        if (button == kNoButton)
        {
            return;
        }
        for (u32 i = 0; i < m_mouseCount; ++i)
        {
            m_mice[i]->AddButtonChange(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(u32(event.key.keysym.scancode), event.type == SDL_KEYDOWN, event.key.repeat != 0,
                  event.key.timestamp);
        break;
    default:
        break;
    }
}

void SdlInputEventForwarder::HandleKey(u32 scancode, bool down, bool repeat, u32 timestamp)
{
    // The scan code indexes both m_keysDown and m_keyPressedAt, so this test must precede any use
    // of them.
    if (scancode >= kKeyStateSize)
    {
        return;
    }
    if (!down)
    {
        // A release is forwarded even if no press was recorded, so a device may receive one
        // without a preceding press.
        m_keysDown.reset(scancode);
        ForwardKeyChange(scancode, false);
        return;
    }
    // With a press at 1000 ms, a repeat at 1040 is a new strike, while one at 1660 is a held key
    // and is dropped. The unsigned subtraction stays correct when the millisecond counter wraps.
    if (repeat)
    {
        // Held on (a repeat past the delay), or a repeat of a press this forwarder never saw: no strike.
        if (!m_keysDown.test(scancode) || timestamp - m_keyPressedAt[scancode] >= kShortestAutoRepeatDelayMs)
        {
            return;
        }
        ForwardKeyChange(scancode, false); // the release SDL dropped
    }
    m_keysDown.set(scancode);
    // A strike taken from a repeat renews the time as well. After a press at 1000 and a strike at
    // 1040, a repeat at 1280 is only 240 ms later and counts as another strike.
    m_keyPressedAt[scancode] = timestamp;
    ForwardKeyChange(scancode, true);
}

void SdlInputEventForwarder::ForwardKeyChange(u32 scancode, bool down)
{
    for (u32 i = 0; i < m_keyboardCount; ++i)
    {
        m_keyboards[i]->AddKeyChange(scancode, down);
    }
}
} // namespace Vellum
