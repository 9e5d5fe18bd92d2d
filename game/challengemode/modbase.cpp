// The mod record: its name, type and per-challenge values.
#include "game/challengemode/modbase.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlfile.h"
#include "game/challengemode/dataname.h"
#include "engine/types/stringhash.h"

#include <cstring>

namespace Pulpstrike
{
// Holds a mod's identity and its per-challenge values. Names go in through SetName, which stores
// the copied text and its id together so that the two stay in step, and Reset puts the challenge's
// values back to unset.
ModBase::ModBase(int type, const char* name) : m_name{}, m_nameId(0), m_type(type)
{
    SetName(name);
    // Inside a constructor this runs ModBase's own Reset, even when the subclass overrides it.
    Reset();
}

ModBase::ModBase(int type) : m_name{}, m_nameId(Vellum::HashStringNoCase("")), m_type(type)
{
    Reset();
}

void ModBase::SetName(const char* name)
{
    m_nameId = CopyDataName(m_name, kNameSize, name, "mod");
}

bool ModBase::Load(const TiXmlElement* element)
{
    SetName(element->Attribute("name"));
    return true;
}

void ModBase::Reset()
{
    m_point = Vector3(-1.0f, -1.0f, -1.0f);
    m_count = -1;
    m_heading = -1;
    m_step = -1;
    m_component = nullptr;
    m_refusalLogged = false;
}

bool ModBase::CheckUsable(bool usable, const char* what, float value)
{
    // One flag serves every value of the mod: after the first refusal, later ones stay silent
    // until this class's Reset clears it.
    if (!usable && !m_refusalLogged)
    {
        m_refusalLogged = true;
        DEBUG_LOG("ModBase::CheckUsable> mod '%s': its %s %g cannot be used; play goes on without it", m_name, what,
                  value);
    }
    return usable;
}
} // namespace Pulpstrike
