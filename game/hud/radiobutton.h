// A radio button of the HUD: checked by a touch that begins and ends on it, which unchecks the other buttons
// of its group; its label is printed in the HUD font beside it. For option screens.
#pragma once

#include "game/hud/togglebox.h"

#include <vector>

namespace Pulpstrike
{
// Main thread only. The owner fills m_group with the other buttons (never this one) and calls LoadTextures
// before the first button updates and ReleaseTextures after the last is gone.
class RadioButton : public ToggleBox
{
public:
    using ToggleBox::ToggleBox;

    // "checked.tex" and "unchecked.tex" through the localised lookup; a missing one is logged, not drawn and
    // sized 0 (without "checked.tex" the button cannot be hit).
    static void LoadTextures();
    static void ReleaseTextures();

    void SetChecked(bool checked) { m_checked = checked; }

    // The label in yellow (times the tint), then the box picture at the checked picture's size in white.
    void Draw(const Vector3* tint) override;
    // A tap inside the checked picture's rectangle about m_position checks an unchecked button and unchecks
    // every button of the group; a checked button ignores it.
    void Update(float dt) override;

    std::vector<RadioButton*> m_group; // not owned

    static Vellum::SmartPtr<Vellum::Texture> s_checked;
    static Vellum::SmartPtr<Vellum::Texture> s_unchecked;
};
} // namespace Pulpstrike
