// A check box of the HUD: toggles when a touch that began on it ends on it, then calls back; its label is
// printed in the HUD font beside it. For option screens (no screen of the game has one yet).
#pragma once

#include "engine/types/delegates/delegate.h"
#include "game/hud/togglebox.h"

namespace Pulpstrike
{
// Main thread only. The owner calls LoadTextures before the first box updates and ReleaseTextures after the
// last is gone.
class CheckBox : public ToggleBox
{
public:
    using ToggleBox::ToggleBox;

    // "checked.tex" and "unchecked.tex" through the localised lookup; a missing one is logged and not drawn.
    static void LoadTextures();
    static void ReleaseTextures();

    // The label in yellow (times the tint) right of the box's centre, then the box picture 128 x 64 at
    // m_position in white.
    void Draw(const Vector3* tint) override;
    // A tap inside the 72 x 57 rectangle about m_position (edges included) inverts the box and calls back.
    void Update(float dt) override;

    Vellum::Delegate0<void> m_onToggled;

    static Vellum::SmartPtr<Vellum::Texture> s_checked;
    static Vellum::SmartPtr<Vellum::Texture> s_unchecked;
};
} // namespace Pulpstrike
