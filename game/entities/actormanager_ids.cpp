// The entity id registry: three tables indexed directly by the 16-bit id, so registering, finding and
// dropping an id never allocates.
#include "engine/debug/debugreport.h"
#include "game/entities/actormanager.h"

#include <algorithm>
#include <array>

namespace Pulpstrike
{
namespace
{
constexpr int kIdMapCount = 3;
constexpr u32 kIdCount = 0x10000;

using IdMap = std::array<Entity*, kIdCount>;

std::array<IdMap, kIdMapCount> g_idMaps{};
u16 g_idCounter = 1;

bool CheckMap(int map)
{
    DEBUG_ASSERT_MSG(map >= 0 && map < kIdMapCount, "There is no entity id map %d", map);
    return map >= 0 && map < kIdMapCount;
}
} // namespace

u16 RegisterEntityId(Entity* entity, int map, u16 id)
{
    DEBUG_ASSERT(entity);
    if (entity == nullptr || !CheckMap(map))
    {
        return 0;
    }
    IdMap& ids = g_idMaps[size_t(map)];
    if (id == 0)
    {
        // At most every non-zero id once: a map that holds them all has none to give.
        u32 tries = 0;
        do
        {
            ++g_idCounter;
            if (g_idCounter == 0)
            {
                ++g_idCounter;
            }
        } while (ids[g_idCounter] != nullptr && ++tries < kIdCount - 1);
        if (ids[g_idCounter] != nullptr)
        {
            DEBUG_LOG("RegisterEntityId> Entity id map %d holds every id: none is left for a new entity",
                      map);
            return 0;
        }
        id = g_idCounter;
    }
    entity->m_id = id;
    ids[id] = entity;
    return id;
}

void UnregisterEntityId(int map, u16 id)
{
    if (CheckMap(map))
    {
        g_idMaps[size_t(map)][id] = nullptr;
    }
}

Entity* FindEntityById(int map, u16 id)
{
    return CheckMap(map) ? g_idMaps[size_t(map)][id] : nullptr;
}

void ClearEntityIds(int map)
{
    if (map < 0)
    {
        g_idCounter = 1;
        for (IdMap& ids : g_idMaps)
        {
            ids.fill(nullptr);
        }
        return;
    }
    if (CheckMap(map))
    {
        g_idMaps[size_t(map)].fill(nullptr);
    }
}
} // namespace Pulpstrike
