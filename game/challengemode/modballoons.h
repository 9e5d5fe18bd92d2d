// The balloons mod: every fruit and bomb thrown is carried up by a balloon.
#pragma once

#include "engine/tinyxml/xmlfile.h"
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

    ModBalloons() : ModBase(kModTypeBalloons), m_radius(0.0f), m_lift(0.0f), m_maxSpeed(0.0f) {}

    // The name, then "radius", "lift" and "maxSpeed" of the "params" child (all 0 without it: false).
    bool Load(const TiXmlElement* element) override
    {
        ModBase::Load(element);
        m_radius = m_lift = m_maxSpeed = 0.0f;
        const TiXmlElement* params = element->FirstChildElement("params");
        if (params == nullptr)
        {
            return false;
        }
        params->QueryFloatAttribute("radius", &m_radius);
        params->QueryFloatAttribute("lift", &m_lift);
        params->QueryFloatAttribute("maxSpeed", &m_maxSpeed);
        return true;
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
