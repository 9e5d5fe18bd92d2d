// The entity manager's messages with their listeners, and entities made from level chunks.
#include "engine/debug/debugreport.h"
#include "game/entity/entitymanager.h"
#include "game/entity/entitymessage.h"
#include "game/entity/levelchunk.h"

namespace Pulpstrike
{
// Listeners hear the message first, then the entity with the key handles it. A key that no entity
// has still reaches the listeners, with a null target, and the call then returns false.
bool EntityManager::SendMessage(u32 key, Entity* sender, const EntityMessage* msg)
{
    DEBUG_ASSERT(msg);
    if (!CheckReady() || msg == nullptr)
    {
        return false;
    }
    Entity* target = FindEntityByKey(key);
    // Open until the return, so it covers Notify as well as HandleMessage: a listener that asks
    // the manager to delete the target is refused, and the pointer found above can still be used
    // below.
    const CallOutScope callOut(m_callOutDepth);
    m_listeners.Notify(key, sender, target, msg);
    if (target == nullptr)
    {
        return false;
    }
    target->HandleMessage(sender, msg);
    return true;
}

bool EntityManager::LoadEntity(const u8* p_chunk, const u8* data, int size, int shift)
{
    DEBUG_ASSERT(p_chunk);
    if (p_chunk == nullptr)
    {
        return false;
    }
    const LevelChunk chunk(p_chunk);
    // Keeps data + 4 and size - 4 below within the data. A size of exactly 4 passes and gives Init
    // a data size of 0.
    if (data == nullptr || size < 4)
    {
        DEBUG_LOG("EntityManager::LoadEntity> The instance data of entity %s has no flag word",
                  chunk.GetName());
        return false;
    }
    bool addToUpdateList = false;
    const s32 type = m_typeFromName(chunk.GetTypeName(), addToUpdateList);
    if (type == -1)
    {
        DEBUG_LOG("Failed to load entity %s", chunk.GetName());
        Vellum::DebugPrint("\n");
        return false;
    }
    Entity* entity = CreateEntity(type, addToUpdateList);
    if (entity == nullptr)
    {
        DEBUG_LOG("Failed to create entity %s", chunk.GetName());
        Vellum::DebugPrint("\n");
        return false;
    }
    // CreateEntity may hand back a reused entity with its old state, so placement and angle are
    // written before Init, which can then read them.
    chunk.Place(*entity, shift, data);
    entity->m_angle = chunk.GetAngle16();
    // With a size of 20, Init gets the address data + 4 and the size 16.
    entity->Init(EntityWord(data + 4), EntityWord(size - 4), EntityWord(chunk.GetExtra()));
    // Init may have reset it.
    entity->m_key = chunk.GetKey();
    return true;
}
} // namespace Pulpstrike
