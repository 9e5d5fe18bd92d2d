// The rope mod's random length and anchor.
#include "game/challengemode/modropes.h"

#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "engine/tinyxml/xmlfile.h"

namespace Pulpstrike
{
namespace
{
// base - range / 2 + a random part of range.
float Spread(float base, float range)
{
    // The range is centred on base: base 200 and range 40 add the random part to 180.
    return base - range * 0.5f + Vellum::Math::GetGlobalRandom().GetRandomFloat(range);
}
} // namespace

bool ModRopes::Load(const TiXmlElement* element)
{
    ModBase::Load(element);
    // Done before "params" is looked for, so a mod without it holds the defaults and not an
    // earlier load's values.
    m_settings = RopeSettings();
    const TiXmlElement* params = element->FirstChildElement("params");
    if (params == nullptr)
    {
        return false;
    }
    params->QueryFloatAttribute("deployTime", &m_settings.deployTime);
    params->QueryFloatAttribute("ropeLength", &m_settings.ropeLength);
    params->QueryFloatAttribute("ropeLengthRange", &m_settings.ropeLengthRange);
    params->QueryFloatAttribute("startOffset", &m_settings.startOffset);
    params->QueryFloatAttribute("startOffsetAngle", &m_settings.startOffsetAngle);
    params->QueryFloatAttribute("startOffsetRange", &m_settings.startOffsetRange);
    params->QueryFloatAttribute("startOffsetAngleRange", &m_settings.startOffsetAngleRange);
    return true;
}

float ModRopes::GetRopeLength() const
{
    // Each call draws anew, so two calls for one rope can give different lengths.
    return Spread(m_settings.ropeLength, m_settings.ropeLengthRange);
}

Vector3 ModRopes::GetStartPosition(const Vector3& pos) const
{
    const float distance = Spread(m_settings.startOffset, m_settings.startOffsetRange);
    // Adding 90 turns an angle from straight up into one from the x axis, as cosine and sine need.
    const float degrees = Spread(m_settings.startOffsetAngle, m_settings.startOffsetAngleRange) + 90.0f;
    // A full turn is 65536 steps, about 182 per degree. Going through int lets a negative angle
    // wrap: -10 degrees gives -1820, which becomes 63716.
    const auto angle = Vellum::u16(int(degrees * 182.0f));
    return pos + Vector3(Vellum::CosIdx(angle) * distance, Vellum::SinIdx(angle) * distance, 0.0f);
}
} // namespace Pulpstrike
