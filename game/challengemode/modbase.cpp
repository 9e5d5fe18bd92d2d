// The mod record: its name, type and per-challenge values.
#include "game/challengemode/modbase.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"

#include <cstring>

namespace Pulpstrike
{
ModBase::ModBase(int type, const char* name) : m_name{}, m_nameId(0), m_type(type)
{
    const char* text = name != nullptr ? name : "";
    DEBUG_ASSERT_MSG(*text != '\0', "text && *text");
    const std::size_t length = std::strlen(text);
    if (length >= kNameSize)
    {
        DEBUG_WARNING("ModBase::ModBase> mod name '%s' cut to %d characters", text, kNameSize - 1);
    }
    std::strncpy(m_name, text, kNameSize - 1);
    m_nameId = Vellum::HashStringNoCase(m_name);
    Reset();
}

void ModBase::Reset()
{
    m_value = -1.0f;
    m_point = Vector3(-1.0f, -1.0f, -1.0f);
    m_count = -1;
    m_heading = -1;
    m_step = -1;
}
} // namespace Pulpstrike
