// A horizontal slider of the HUD: a track, a knob placed by an integer value between a minimum and a maximum,
// and a label in the HUD font. A touch that begins on the slider drags the knob; every change calls back.
// Its layer mask, 1024, is drawn by no pass of the game task, so a screen that uses one sets a drawn mask.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/delegates/delegate.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/touchfollower.h"

namespace Pulpstrike
{
// Main thread only. The owner calls LoadTextures before it creates a slider (the constructor reads the
// pictures' sizes) and ReleaseTextures after the last one is gone.
class SliderControl : public HUDControl3d
{
public:
    static constexpr int kControlType = 5;

    // label is not copied (the caller keeps it alive). A maximum not above the minimum is reported ("max >
    // min") and taken as the minimum + 1; a stepping of 0 is reported and taken as 1; a maximum below the
    // stepping or not a multiple of it is reported and kept. Layer mask 1024.
    SliderControl(const Vector3& position, const Vector3& scale, const char* label, int min, int max,
                  Vellum::u16 stepping, int value);

    // "box.tex" (the track) and "knob.tex" through the localised lookup; a missing one is logged, not drawn
    // and sized 0.
    static void LoadTextures();
    static void ReleaseTextures();

    void SetLabel(const char* text) { m_label = text; }

    void Init() override {}
    void Release() override {}
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // The label in yellow (times the tint), the track at m_position, the knob at the value's place, in white.
    void Draw(const Vector3* tint) override;
    // Takes a touch pressed on the track's width by 60 x scale.y about m_position and moves the value with it
    // until it ends; the value stays where the touch left it.
    void Update(float dt) override;
    int GetControlType() const override { return kControlType; }

    // The knob's centre x for the current value.
    float GetKnobX() const;

    int m_min = 0;
    int m_max = 1;
    Vellum::u16 m_stepping = 1; // kept; the value is not snapped to it
    int m_value = 0;
    float m_boxWidth = 0.0f;
    float m_boxHeight = 0.0f;
    float m_knobWidth = 0.0f;
    float m_knobHeight = 0.0f;
    const char* m_label = nullptr;
    TouchFollower m_touch;
    Vellum::Delegate0<void> m_onChanged;

    static Vellum::SmartPtr<Vellum::Texture> s_box;
    static Vellum::SmartPtr<Vellum::Texture> s_knob;

private:
    // The value under the followed touch, linear from the track's left end (minimum) to its right end
    // (maximum), rounded; calls back when it changes.
    void TrackTouch();
};
} // namespace Pulpstrike
