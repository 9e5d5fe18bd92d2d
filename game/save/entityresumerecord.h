// What the save file keeps of one object in flight when a game is left in the middle, for the wave manager to
// rebuild the play field from on resume: its motion, its state and, for a super fruit, the super-fruit
// control's block.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/core/superfruitsavedstate.h"

#include <optional>

namespace Pulpstrike
{
// Which of the three entity kinds a record is; it decides the attributes the writer gives its "ent" element
// and is read back from them (type -1 a blast, a "hit" attribute a bomb, anything else a fruit).
enum class EntityResumeKind
{
    Fruit,
    Bomb,
    BombBlast,
};

struct EntityResumeRecord
{
    EntityResumeKind kind = EntityResumeKind::Fruit;
    Vector3 pos{0.0f, 0.0f, 0.0f};
    Vector3 vel{0.0f, 0.0f, 0.0f};
    Vector3 grav{0.0f, 0.0f, 0.0f};
    Vector3 scale{0.0f, 0.0f, 0.0f};
    bool hit = false;
    Vellum::s32 type = 0; // the fruit type; one past the last fruit type for a bomb; -1 for a blast
    Vellum::s32 hits = 0; // kept as its 32 bits through the file
    Vellum::s32 id = 0;
    float wait = 0.0f;
    float sliceWait = -1.0f;                       // -1 when absent
    std::optional<SuperFruitSavedState> superFruit; // only for a super fruit
};
} // namespace Pulpstrike
