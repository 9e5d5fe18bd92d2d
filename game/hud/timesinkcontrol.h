// The time-sink control: the picture of a time-sink power that follows the time its sink banks and, once
// its power has ended, pays that time into the game clock.
#pragma once

#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
class PowerUp;

// The HUD owns it; it outlives the effect that made it. Main thread only.
class TimeSinkControl : public HUDControl3d
{
public:
    TimeSinkControl() = default;

    // Attached: each update reads the banked time of the power's first time sink, and notes whether the
    // "score_mult" power runs meanwhile. Detached (null): at its next update it pays the time it holds (twice
    // over when "score_mult" ran) into the clock and finishes.
    void SetPower(PowerUp* power) { m_power = power; }
    PowerUp* GetPower() const { return m_power; }
    // The seconds it will pay; the effect sets 0 when the power was cut short.
    void SetPayTime(float seconds) { m_payTime = seconds; }
    float GetPayTime() const { return m_payTime; }
    bool HasPaid() const { return m_paid; }
    bool IsDoubled() const { return m_doubled; }

    void Update(float dt) override;

private:
    PowerUp* m_power = nullptr; // not owned
    float m_payTime = 0.0f;     // seconds
    bool m_paid = false;
    bool m_doubled = false;
};
} // namespace Pulpstrike
