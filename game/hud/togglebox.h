// The base of the HUD's check box and radio button: a box with a checked state and a label beside it, that
// follows one touch through the game's touch table. Control type 5, layer mask 128.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/touchfollower.h"

namespace Pulpstrike
{
// Main thread only.
class ToggleBox : public HUDControl3d
{
public:
    static constexpr int kControlType = 5;

    // Checked; label is not copied (the caller keeps it alive).
    ToggleBox(const Vector3& position, const Vector3& scale, const char* label);

    void Init() override {}
    void Release() override {}
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    int GetControlType() const override { return kControlType; }

    bool m_checked = true;
    const char* m_label = nullptr;
    TouchFollower m_touch;

protected:
    // The label at labelX (y + 10 of m_position), then the picture of the state (checked or unchecked; none:
    // nothing) of size at m_position in white.
    void DrawToggle(const Vector3* tint, float labelX, const Vector2& size,
                    const Vellum::SmartPtr<Vellum::Texture>& checked,
                    const Vellum::SmartPtr<Vellum::Texture>& unchecked) const;
};
} // namespace Pulpstrike
