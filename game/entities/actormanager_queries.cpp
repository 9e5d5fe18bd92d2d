// The actor manager's walks over every listed entity (collisions, the post-load pass) and the statistics
// report.
#include "game/entities/actormanager.h"

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
int ActorManager::CountCollisions(const Vellum::ColShape* shape) const
{
    int count = 0;
    m_entities.ForEach([shape, &count](Entity* entity) { count += entity->TestCollision(shape) ? 1 : 0; });
    return count;
}

void ActorManager::PostLoadAll()
{
    m_entities.PostLoadAll();
}

void ActorManager::PrintStatistics(bool listBlocks) const
{
    if (!BeginStatistics())
    {
        return;
    }
    Vellum::DebugPrint("\n");
    Vellum::DebugPrint(kStatisticsBanner);
    EndStatistics(listBlocks);
}
} // namespace Pulpstrike
