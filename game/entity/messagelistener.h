// A subscription of one entity to entity messages of one kind, optionally from one sender key to one
// target key; the managers keep a list of them and call the listener when a message matches.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class Entity;

// Allocated by whoever subscribes, with the global allocator; the manager's ClearListeners deletes the
// records still listed.
struct MessageListener
{
    Vellum::u32 kind;      // the message kind it hears
    Vellum::u32 senderKey; // 0 = any sender
    Vellum::u32 targetKey; // 0 = any target
    Entity* listener;      // whose OnListenedMessage is called; not owned
};
} // namespace Pulpstrike
