// The actor manager's entity messages with their listeners, and entities made from level chunks.
#include "game/entities/actormanager.h"

#include "engine/debug/debugreport.h"
#include "game/entity/entitymessage.h"
#include "game/entity/levelchunk.h"

namespace Pulpstrike
{
// Listeners hear of each non-null message before the target handles it, and also when no entity
// has the key, in which case they get a null target. The result tells only whether an entity
// received it.
bool ActorManager::SendMessage(u32 key, Entity* sender, const EntityMessage* msg)
{
    DEBUG_ASSERT(msg);
    if (msg == nullptr)
    {
        return false;
    }
    Entity* target = FindEntityByKey(key);
    m_listeners.Notify(key, sender, target, msg);
    if (target == nullptr)
    {
        return false;
    }
    target->HandleMessage(sender, msg);
    return true;
}

bool ActorManager::LoadEntity(const Vellum::u8* chunk, const Vellum::u8* flags, int size, int shift)
{
    DEBUG_ASSERT(chunk);
    if (chunk == nullptr)
    {
        return false;
    }
    const LevelChunk level(chunk);
    // The data opens with a four-byte flag word and the rest goes to Init, so a size of exactly 4
    // passes and gives Init a length of 0.
    if (flags == nullptr || size < 4)
    {
        DEBUG_LOG("ActorManager::LoadEntity> The instance data of entity %s has no flag word",
                  level.GetName());
        return false;
    }
    bool known = false;
    const s32 type = m_typeFromName(level.GetTypeName(), known);
    if (!known || type < 0)
    {
        DEBUG_LOG("Failed to load entity %s", level.GetName());
        return false;
    }
    Entity* entity = CreateEntity(type);
    if (entity == nullptr)
    {
        DEBUG_LOG("Failed to create entity %s", level.GetName());
        return false;
    }
    // Place comes before Init, so Init starts on an entity already set up from the chunk and its
    // flag word.
    level.Place(*entity, shift, flags);
    entity->Init(EntityWord(flags + 4), EntityWord(size - 4), EntityWord(level.GetExtra()));
    return true;
}
} // namespace Pulpstrike
