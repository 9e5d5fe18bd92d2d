// The time-sink figure: while a time-sink power runs it shows the bonus seconds banked so far ("+5:00");
// when the power ends it pops, shrinks and flies into the countdown clock, adds the bonus there (twice over
// when the score multiplier ran meanwhile) and goes.
#pragma once

#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
class PowerUp;

// Made by the power's screen effect, which attaches the power and detaches it on the power's end (after
// setting the bonus to 0 when the power was cut short). The HUD owns and deletes it. Seconds throughout.
// Main thread only.
class TimeSinkControl : public HUDControl3d
{
public:
    // Where the figure stands while it collects: a quarter of the screen height up from the HUD origin.
    static constexpr Vector3 kCollectAnchor{0.0f, 0.25f, 1.0f};
    // The font-table entry of the figure.
    static constexpr int kFont = 4;

    TimeSinkControl();

    // Attached (not owned): the bonus follows the power's first time sink. Null once it has ended.
    void SetPower(PowerUp* power) { m_power = power; }
    PowerUp* GetPower() const { return m_power; }
    // The bonus it will add; the effect sets 0 when the power was cut short.
    void SetTargetBonus(float seconds) { m_targetBonus = seconds; }
    float GetTargetBonus() const { return m_targetBonus; }
    float GetDisplayed() const { return m_displayed; }
    float GetTextSize() const { return m_textSize; }
    bool IsDoubled() const { return m_doubled; }

    // Collecting: holds the alpha, reads the bonus and notes a running "score_mult". Ended: doubles the
    // bonus once if noted, pops, shrinks, flies to the clock and adds the bonus after 1.08 s, then finishes.
    // Meanwhile the clock never drops below 1 s. The shown figure eases toward the bonus.
    void Update(float dt) override;
    // The quad, then the figure in the HUD font at its screen position, centred, untinted.
    void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override;

    // "+%i:%02i" of the shown figure.
    void FormatFigure(char* out, int size) const;

private:
    float m_displayed = 0.0f;
    float m_targetBonus = 0.0f;
    float m_elapsed = 0.0f; // since the power ended
    float m_textSize = 50.0f;
    bool m_doubled = false;
    Vellum::u8 m_highestAlpha = 0;
    PowerUp* m_power = nullptr; // not owned
};
} // namespace Pulpstrike
