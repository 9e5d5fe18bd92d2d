// The circling mod: fruit and bombs in flight move on circles about its centre.
#pragma once

#include "engine/tinyxml/xmlfile.h"
#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
class ModCircleVelocity final : public ModBase
{
public:
    ModCircleVelocity(const char* name, const Vector3& centre) : ModBase(kModTypeCircleVelocity, name), m_centre(centre)
    {
    }

    ModCircleVelocity() : ModBase(kModTypeCircleVelocity), m_centre(Vector3::Zero) {}

    // The name, then the centre from "vector1"'s "valueX", "valueY", "valueZ" (0 for a missing one).
    bool Load(const TiXmlElement* element) override
    {
        ModBase::Load(element);
        m_centre = Vector3::Zero;
        if (const TiXmlElement* vector = element->FirstChildElement("vector1"))
        {
            vector->QueryFloatAttribute("valueX", &m_centre.x);
            vector->QueryFloatAttribute("valueY", &m_centre.y);
            vector->QueryFloatAttribute("valueZ", &m_centre.z);
        }
        return true;
    }

    const Vector3& GetCentre() const { return m_centre; }

private:
    Vector3 m_centre; // play-field units
};
} // namespace Pulpstrike
