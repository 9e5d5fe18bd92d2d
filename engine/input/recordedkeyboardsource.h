// A keyboard state source that plays back key states set by its owner: the headless keyboard of tests and
// tools.
#pragma once

#include "engine/input/keyboardstatesource.h"

#include <cstring>

namespace Vellum
{
class RecordedKeyboardSource final : public KeyboardStateSource
{
public:
    void SetKey(u32 scancode, bool down)
    {
        if (scancode < kKeyStateSize)
        {
            keys[scancode] = down ? kKeyStateDown : 0;
        }
    }
    void ReleaseAll() { std::memset(keys, 0, sizeof(keys)); }

    bool Acquire() override { return canAcquire; }
    bool ReadKeyState(u8* out) override
    {
        if (!canRead)
        {
            return false;
        }
        std::memcpy(out, keys, sizeof(keys));
        return true;
    }

    u8 keys[kKeyStateSize] = {};
    bool canAcquire = true;
    bool canRead = true;
};
} // namespace Vellum
