// The game's entity factory and type-name resolver, which the game task binds to the actor manager: they
// turn an entity type number into a new object of its class, and a level chunk's type name into a number.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class Entity;

// A new entity of the type's class (entitytypes.h), built on the entity heap by its default constructor.
// A type without a class (the coin, a number outside the types) logs "Attempted to create an unknown entity
// type: %i" and gives null; so does a full entity heap (reported by the heap).
Entity* CreateGameEntity(Vellum::s32 type);

// The type of an interned (HashStringNoCase) name among "fruit", "bomb", "slash", "blast", "coin", "jiblet"
// and "fruitray", with known set true; -1 with known false for any other name.
Vellum::s32 EntityTypeFromName(Vellum::u32 name, bool& known);
} // namespace Pulpstrike
