// The developer menu's own helpers, shared by the menu's and its buttons' files: the touch table as the menu
// reads it, and its texts and textures.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/texture/texture2d.h"
#include "engine/types/referencecounter.h"
#include "game/core/gamework.h"

#include <memory>

namespace Vellum
{
class FancyBakedString;
}

namespace Pulpstrike
{
// A slot is active while it is pressed this frame (state 2) or held (state 1).
inline bool IsTouchActive(int slot)
{
    const float state = gameWork.touches[slot].z;
    return state == 2.0f || state == 1.0f;
}
inline Vector2 TouchPoint(int slot)
{
    return Vector2(gameWork.touches[slot].x, gameWork.touches[slot].y);
}
inline bool AnyTouchActive()
{
    for (int slot = 0; slot < kTouchSlots; ++slot)
    {
        if (IsTouchActive(slot))
        {
            return true;
        }
    }
    return false;
}

// A text of the menu in the game's font at size 12: a button label in white with a black stroke of 1, or
// otherwise in pale blue without effects. Null while the game has no font.
std::unique_ptr<Vellum::FancyBakedString> MakeDeveloperMenuText(const char* text, bool label);
// A texture of the menu, empty (after the texture manager's report) when the file is missing.
Vellum::SmartPtr<Vellum::Texture2D> LoadDeveloperMenuTexture(const char* name);
} // namespace Pulpstrike
