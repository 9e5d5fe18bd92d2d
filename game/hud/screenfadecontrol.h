// A cover of one colour over the loading picture that fades in or out over a given time and then calls back:
// a screen that wants a fade puts one in the HUD and sets its size (the virtual screen for a full cover) and
// a drawn layer mask (2048 is drawn by no pass of the game task).
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/delegates/delegate.h"
#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
// Main thread only.
class ScreenFadeControl : public HUDControl3d
{
public:
    static constexpr int kControlType = 14;

    // Loads "loading.tex" through the localised lookup (a language folder may have its own); layer mask 2048,
    // position (0, 0, 1); the size is left to the screen.
    ScreenFadeControl();

    // Starts a fade from transparent to opaque (toOpaque) or back over duration seconds in colour's red,
    // green and blue; onFinished is called once when it ends. A fade to opaque leaves the cover shown.
    void Fade(bool toOpaque, float duration, Colour colour, Vellum::Delegate0<void> onFinished);
    // Hides the cover and stops a fade without calling back.
    void Hide();
    // The position becomes (x, y, 1).
    void SetPosition(float x, float y);

    void Init() override { Reset(); }
    void Release() override {}
    void Reset() override;
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // The cover while shown: the loading picture (flat colour without it) of m_scale at m_position in the
    // fade's colour; the tint, anchor and rotation do not apply.
    void Draw(const Vector3* tint) override;
    // Advances a running fade; when its time has passed the end alpha is set, a fade to transparent hides the
    // cover, and the callback runs.
    void Update(float dt) override;
    // Resets the fade and refuses to close, so the HUD's CloseAll keeps the control.
    bool Close() override;
    int GetControlType() const override { return kControlType; }

    bool IsVisible() const { return m_visible; }
    bool IsFading() const { return m_fading; }
    Colour GetFadeColour() const { return m_fadeColour; }

private:
    bool m_visible = false;
    bool m_fading = false;
    bool m_stayVisible = true;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    Colour m_fadeColour{0, 0, 0, 255};
    Vellum::u8 m_startAlpha = 0;
    Vellum::u8 m_fromAlpha = 0;
    Vellum::u8 m_toAlpha = 0;
    Vellum::Delegate0<void> m_onFinished;
    Vellum::SmartPtr<Vellum::Texture> m_coverTexture;
};
} // namespace Pulpstrike
