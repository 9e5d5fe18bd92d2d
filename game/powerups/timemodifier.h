// The time modifier ("time_mod"): eases the game's time factor to a target and back, stops or slows the
// game clock, or adds time to it once.
#pragma once

#include "game/powerups/gamemodifier.h"

namespace Pulpstrike
{
// Acts only through the power-up manager's per-frame accumulators and the time control. Main thread only.
class TimeModifier : public GameModifier
{
public:
    // Sets the time factor to 0; nothing calls it.
    void Reset() override { m_timeFactor = 0.0f; }
    // An "addClock" modifier adds its seconds to the time control in its first tick and ends there.
    // Otherwise: adds the remaining time to the clock-stop time ("stopClock"), multiplies the clock speed
    // ("slowClock"), moves the time factor (ramp in at 1.0 per "transitionTime" seconds, ramp out over the
    // last "transitionTime" seconds of a modifier with a length, at once without a transition) and
    // multiplies it into the manager's time scale.
    bool Tick(float dt) override;
    int GetType() const override { return kTypeTime; }
    // "stopClock", "slowClock", "addClock", and the child "dt_speed" ("dt", "transitionTime").
    void LoadParams(const TiXmlElement* element) override;
    GameModifier* Clone() const override { return CloneOf(*this); }

    float GetTimeFactor() const { return m_timeFactor; }
    float GetTargetTimeFactor() const { return m_targetTimeFactor; }
    float GetTransitionTime() const { return m_transitionTime; }
    bool StopsClock() const { return m_stopClock; }
    float GetClockSpeed() const { return m_clockSpeed; }
    float GetAddClock() const { return m_addClock; }

private:
    float m_targetTimeFactor = 1.0f;
    float m_transitionTime = 0.0f; // seconds for a change of 1.0 in the factor
    float m_timeFactor = 1.0f;
    bool m_stopClock = false;
    float m_clockSpeed = 1.0f;
    float m_addClock = 0.0f; // seconds
    int m_addClockPending = 0;
};
} // namespace Pulpstrike
