// The entity manager's own queries (the visible entities, collisions), the post-load pass and the statistics
// report.
#include "engine/debug/debugreport.h"
#include "game/entity/entitymanager.h"

namespace Pulpstrike
{
void EntityManager::PostLoadAll()
{
    // PostLoad runs while the lists are being walked, so deletions through the manager are refused
    // until the walk ends.
    const CallOutScope callOut(m_callOutDepth);
    m_entities.PostLoadAll();
}

Entity* EntityManager::GetVisibleAt(u32 index) const
{
    return CheckReady() && index < m_prevVisibleCount ? m_prevVisible[index] : nullptr;
}

Entity* EntityManager::GetVisibleOfType(int type, int n, u32* pos) const
{
    if (!CheckReady() || !m_entities.CheckType(type))
    {
        return nullptr;
    }
    // Counts matches from the start position, not from the start of the array. With *pos at 3 and
    // n at 0, the first match at index 3 or later is returned. To go on to the next one, the
    // caller must move *pos past the stored index, or the same entity comes back.
    int seen = 0;
    for (u32 i = pos != nullptr ? *pos : 0; i < m_prevVisibleCount; ++i)
    {
        if (m_prevVisible[i]->m_type != type)
        {
            continue;
        }
        if (seen++ == n)
        {
            if (pos != nullptr)
            {
                *pos = i;
            }
            return m_prevVisible[i];
        }
    }
    // *pos is left as it was here, so only the null result tells the caller that the search ran
    // out.
    return nullptr;
}

int EntityManager::CountCollisions(const Vellum::ColShape* shape) const
{
    if (!CheckReady())
    {
        return 0;
    }
    int count = 0;
    for (Entity* entity : m_updateList)
    {
        // Counts entries, not distinct entities: one that was added to the update list twice
        // counts twice.
        count += entity->TestCollision(shape) ? 1 : 0;
    }
    return count;
}

void EntityManager::PrintStatistics(bool listBlocks) const
{
    if (!BeginStatistics())
    {
        return;
    }
    Vellum::DebugPrint(kStatisticsBanner);
    Vellum::DebugPrintf("Pools                  : %i\n", int(m_pools.size()));
    // Needs the heap that BeginStatistics has just confirmed.
    EndStatistics(listBlocks);
}
} // namespace Pulpstrike
