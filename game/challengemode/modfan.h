// The fan mod: a challenge can name it and ask whether it is active; nothing acts on it yet.
#pragma once

#include "engine/tinyxml/xmlfile.h"
#include "game/challengemode/modbase.h"

namespace Pulpstrike
{
class ModFan final : public ModBase
{
public:
    ModFan() : ModBase(kModTypeFan) {}
    // The name; whether a "params" child exists (nothing is read from it).
    bool Load(const TiXmlElement* element) override
    {
        ModBase::Load(element);
        return element->FirstChildElement("params") != nullptr;
    }
};
} // namespace Pulpstrike
