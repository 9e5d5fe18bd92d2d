// A value that grows by the frame time times a rate and never goes below 0: the fade-ins and fade-outs of
// the HUD and pop-ups.
#pragma once

namespace Pulpstrike
{
class RateTimer
{
public:
    // Adds dt (seconds, clamped to one 60 Hz frame either way, so a long frame does not jump) times the
    // rate. Returns the step added, or 0 when the value reached 0 or less, where it stays at 0.
    float Advance(float dt);
    // Per second; negative runs the value down.
    void SetRate(float rate) { m_rate = rate; }

    float GetValue() const { return m_value; }
    float GetRate() const { return m_rate; }
    void SetValue(float value) { m_value = value; }

private:
    float m_value = 0.0f;
    float m_rate = 1.0f;
};
} // namespace Pulpstrike
