// The balloons mod: every fruit and bomb thrown is carried up by a balloon.
#pragma once

#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
class ModBalloons final : public ModBase
{
public:
    // lift: the balloon's rise acceleration, units per 1/60 s per second; maxSpeed: its greatest rise speed,
    // units per 1/60 s.
    ModBalloons(const char* name, float radius, float lift, float maxSpeed)
        : ModBase(kModTypeBalloons, name), m_radius(radius), m_lift(lift), m_maxSpeed(maxSpeed)
    {
    }

    float GetRadius() const { return m_radius; }
    float GetLift() const { return m_lift; }
    float GetMaxSpeed() const { return m_maxSpeed; }

private:
    float m_radius;
    float m_lift;
    float m_maxSpeed;
};
} // namespace Pulpstrike
