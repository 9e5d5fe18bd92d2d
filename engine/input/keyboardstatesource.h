// Where the keyboard device reads the hardware each poll: the platform's polled key state, or a recorded one
// in tests.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Key states are indexed by the platform's scan code (0 to kKeyStateSize - 1); a byte with bit 0x80 set is a
// key that is down.
constexpr u32 kKeyStateSize = 512;
constexpr u8 kKeyStateDown = 0x80;

// Main thread only. Not owned by the device that reads it; it must outlive the device.
class KeyboardStateSource
{
public:
    virtual ~KeyboardStateSource() = default;
    // Whether the keyboard may be read this frame. The device posts nothing in a frame where this fails.
    virtual bool Acquire() = 0;
    // Writes kKeyStateSize bytes of key state; false when the read failed.
    virtual bool ReadKeyState(u8* keys) = 0;
};
} // namespace Vellum
