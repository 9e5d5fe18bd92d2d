// The engine's key codes: one number space for every keyboard key, mouse button and axis, touch and the
// pointer, with the names by which action-map files and name-based key queries refer to them.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// An engine key code; 0 means no key. Ranges: 1-107 keyboard keys, 126-136 the mouse, 137-184 touches,
// 185-187 the accelerometer, 219 the pointer. The other codes have no name.
using KCKey = u32;

enum KCKeyCode : KCKey
{
    KC_NONE = 0,
    KC_ESCAPE = 1,
    KC_PAUSE = 2,
    KC_1 = 3,
    KC_2,
    KC_3,
    KC_4,
    KC_5,
    KC_6,
    KC_7,
    KC_8,
    KC_9,
    KC_0,
    KC_MINUS = 13,
    KC_EQUALS,
    KC_BACKSPACE,
    KC_TAB,
    KC_Q = 17,
    KC_W,
    KC_E,
    KC_R,
    KC_T,
    KC_Y,
    KC_U,
    KC_I,
    KC_O,
    KC_P,
    KC_OPENBRACKET = 27,
    KC_CLOSEBRACKET,
    KC_ENTER,
    KC_LEFTCTRL,
    KC_A = 31,
    KC_S,
    KC_D,
    KC_F,
    KC_G,
    KC_H,
    KC_J,
    KC_K,
    KC_L,
    KC_SEMICOLON = 40,
    KC_APOSTROPHE,
    KC_TILDE,
    KC_LEFTSHIFT,
    KC_BACKSLASH,
    KC_Z = 45,
    KC_X,
    KC_C,
    KC_V,
    KC_B,
    KC_N,
    KC_M,
    KC_COMMA = 52,
    KC_DOT,
    KC_SLASH,
    KC_RIGHTSHIFT,
    KC_KEYPADSTAR,
    KC_LEFTALT,
    KC_SPACE,
    KC_CAPSLOCK,
    KC_F1 = 60,
    KC_F2,
    KC_F3,
    KC_F4,
    KC_F5,
    KC_F6,
    KC_F7,
    KC_F8,
    KC_F9,
    KC_F10,
    KC_NUMLOCK = 70,
    KC_SCROLLLOCK,
    KC_NUMPAD7,
    KC_NUMPAD8,
    KC_NUMPAD9,
    KC_NUMPADMINUS,
    KC_NUMPAD4,
    KC_NUMPAD5,
    KC_NUMPAD6,
    KC_NUMPADPLUS,
    KC_NUMPAD1 = 80,
    KC_NUMPAD2,
    KC_NUMPAD3,
    KC_NUMPAD0,
    KC_NUMPADDOT,
    KC_F11 = 85,
    KC_F12,
    KC_F13,
    KC_F14,
    KC_F15,
    KC_KEYPADENTER = 90,
    KC_KEYPADSLASH,
    KC_RIGHTCTRL,
    KC_RIGHTALT,
    KC_HOME = 94,
    KC_UP,
    KC_PAGEUP,
    KC_LEFT,
    KC_RIGHT,
    KC_END,
    KC_DOWN,
    KC_PAGEDOWN = 101,
    KC_INSERT,
    KC_DELETE,
    KC_LEFTWIN = 104,
    KC_RIGHTWIN,
    KC_APPMENU,
    KC_SYSRQ = 107,
    KC_LASTKEYBOARDKEY = KC_SYSRQ,

    KC_MOUSEBUTTON1 = 126, // to KC_MOUSEBUTTON1 + 7
    KC_MOUSEAXISX = 134,
    KC_MOUSEAXISY = 135,
    KC_MOUSEAXISZ = 136,
    KC_TOUCH1 = 137,      // to KC_TOUCH1 + 15
    KC_TOUCHAXISX1 = 153, // to KC_TOUCHAXISX1 + 15
    KC_TOUCHAXISY1 = 169, // to KC_TOUCHAXISY1 + 15
    KC_ACCELAXISX = 185,
    KC_ACCELAXISY = 186,
    KC_ACCELAXISZ = 187,
    KC_POINTER = 219,
};

constexpr u32 kMouseButtonCount = 8;
constexpr u32 kTouchCount = 16;

// One name of a key code; names match without regard to the case of A to Z.
struct KeyNameEntry
{
    const char* name;
    KCKey key;
};

// 175 names in ascending code order, each alias right after its first name ("Esc", "Escape", "Pause", ...).
constexpr u32 kKeyNameCount = 175;
// The entry at index (below kKeyNameCount); a static table.
const KeyNameEntry& GetKeyNameEntry(u32 index);
// The first name of a key code, or null for a code without a name.
const char* GetKeyName(KCKey key);
} // namespace Vellum
