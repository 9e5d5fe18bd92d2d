// The named comparison.
#include "game/utils/comparison.h"

#include "engine/debug/debugreport.h"
#include "engine/types/basictypes.h"
#include "engine/types/stringhash.h"

namespace Pulpstrike
{
int Comparison::SetType(const char* name)
{
    // Hashed once, on first use.
    static const Vellum::u32 s_names[COMP_MAX] = {Vellum::HashStringNoCase("EQUAL"),
                                                  Vellum::HashStringNoCase("NOT_EQUAL"),
                                                  Vellum::HashStringNoCase("GREATER")};
    // Reset first, so that a failed lookup leaves COMP_MAX and not the type of an earlier call.
    m_type = COMP_MAX;
    if (name != nullptr && *name != '\0')
    {
        const Vellum::u32 hash = Vellum::HashStringNoCase(name);
        for (int i = 0; i < COMP_MAX; ++i)
        {
            if (s_names[i] == hash)
            {
                // The table index becomes the enum value, so s_names must list the names in the
                // order of Type.
                m_type = i;
                break;
            }
        }
    }
    // The substitute text matters because passing null for %s is undefined in printf-style
    // formatting.
    DEBUG_ASSERT_MSG(m_type < COMP_MAX, "Invalid comparison type: %s", name != nullptr ? name : "(null)");
    return m_type;
}

bool Comparison::Compare(int a, int b) const
{
    switch (m_type)
    {
    case COMP_EQUAL:
        return a == b;
    case COMP_NOT_EQUAL:
        return a != b;
    case COMP_GREATER:
        return a > b;
    // Also reached by an object whose SetType was never called, since m_type starts as COMP_MAX.
    default:
        return false;
    }
}

bool Comparison::Compare(float, float) const
{
    DEBUG_PANIC("Implement me");
    return false;
}
} // namespace Pulpstrike
