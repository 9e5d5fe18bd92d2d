// The circling mod: fruit and bombs in flight move on circles about its centre.
#pragma once

#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
class ModCircleVelocity final : public ModBase
{
public:
    ModCircleVelocity(const char* name, const Vector3& centre) : ModBase(kModTypeCircleVelocity, name), m_centre(centre)
    {
    }

    const Vector3& GetCentre() const { return m_centre; }

private:
    Vector3 m_centre; // play-field units
};
} // namespace Pulpstrike
