// Translation between the window system's keyboard scan codes (SDL scan codes, the USB usage numbers of the
// keys) and the engine's key codes.
#pragma once

#include "engine/input/keycodes.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
constexpr u32 kNoScancode = 0xFFFFFFFFu;

// The engine key of a scan code. Scan code 0 (no key) gives 0 silently; any other scan code without an
// engine key prints the warning "Unknown key passed to ScancodeToKCKey" and gives 0.
KCKey ScancodeToKCKey(u32 scancode);
// The scan code of a keyboard key (1 to 107). Any other code, 0 included, prints the warning "Unknown key
// passed to KCKeyToScancode" and gives kNoScancode.
u32 KCKeyToScancode(KCKey key);
} // namespace Vellum
