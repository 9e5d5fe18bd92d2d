// The saved progress: statistics and the per-frame service.
#include "game/save/savedata.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"

namespace Pulpstrike
{
Vellum::s32 SaveData::AddStat(const char* name, Vellum::u32 id, Vellum::s32 amount, bool lifetime,
                              bool notify)
{
    (void)notify;
    if (lifetime)
    {
        DEBUG_ASSERT(name && *name);
    }
    std::unordered_map<Vellum::u32, Vellum::s32>& stats = lifetime ? m_lifetimeStats : m_gameStats;
    // A missing entry starts at 0, so it ends holding amount.
    return stats[id] += amount;
}

Vellum::s32 SaveData::GetStat(Vellum::u32 id) const
{
    if (const auto found = m_gameStats.find(id); found != m_gameStats.end())
    {
        return found->second;
    }
    if (const auto found = m_lifetimeStats.find(id); found != m_lifetimeStats.end())
    {
        return found->second;
    }
    return 0;
}

Vellum::s32 SaveData::GetStat(const char* name) const
{
    return GetStat(Vellum::HashStringNoCase(name));
}

void SaveData::Update(float dt, HUD* hud)
{
    (void)hud;
    m_servicedTime += dt;
}
} // namespace Pulpstrike
