// Benchmark helper: the play field of the benchmarks that run the game's entities without the game task,
// and the pieces of a busy field, shared by the play-frame benchmarks. The field: the actor manager with the
// game's factory, and where a benchmark needs them a fruit list of its own and a save record. The pieces:
// whole fruit held still above the strokes and split ones among them; strokes that sweep below the whole
// fruit (full ones crossing the field every frame, short ones moving a little), so that they hit-test every
// whole fruit without cutting one; landed splats that stay. Units: play-field units, origin at the screen
// centre, y up.
#pragma once

#include "engine/containers/vector3.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/balloon.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitmodelset.h"
#include "game/entities/gameentityfactory.h"
#include "game/entities/slashentity.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/save/savedata.h"

#include "bench/memfiles.h"
#include "bench/scratchhome.h"

#include <cstdio>
#include <vector>

namespace BusyField
{
// The entity heap of entityHeapBytes and the game's actor manager on it: the game's entity types, a manager
// heap of managerHeapBytes and the game's factory; the program's scratch home (bench/scratchhome.h) first, as
// the entities may save.
inline Pulpstrike::ActorManager* StartActors(Vellum::u32 entityHeapBytes, Vellum::u32 managerHeapBytes)
{
    using namespace Pulpstrike;
    BenchScratchHome::Use();
    Entity::CreateHeap(entityHeapBytes);
    ActorManager* actors = ActorManager::GetInstance();
    actors->Init(kEntityTypeCount, managerHeapBytes);
    actors->SetCreateDelegate(ActorManager::CreateDelegate(&CreateGameEntity));
    return actors;
}

// The field without the game task: fruitListXml loaded as the game's fruit list from in-memory files
// mounted under mountName (returned in files, for the benchmark's other inputs), save as the game's save
// record, a round in play, and StartActors. Null, with a line on stderr that names
// the benchmark, when the fruit list gives fewer than minFruitTypes types.
inline Pulpstrike::ActorManager* StartField(const char* mountName, const char* fruitListXml,
                                            int minFruitTypes, Pulpstrike::SaveData* save,
                                            Vellum::u32 entityHeapBytes, Vellum::u32 managerHeapBytes,
                                            Vellum::FileSystem_BasicMemFS** files = nullptr)
{
    using namespace Pulpstrike;
    Vellum::FileSystem_BasicMemFS* mounted = MountMemoryFiles(mountName);
    PutFile(mounted, "xml/fruitlist.xml", fruitListXml);
    if (files != nullptr)
    {
        *files = mounted;
    }
    LoadFruitList();
    if (MAX_FRUIT_TYPES < minFruitTypes)
    {
        std::fprintf(stderr, "%s: the fruit list did not load\n", mountName);
        return nullptr;
    }
    gameWork.saveData = save;
    gameWork.roundOver = false;
    return StartActors(entityHeapBytes, managerHeapBytes);
}

// Whether every fruit type of the loaded list has the models the game draws it with (both halves and the
// whole fruit) and the balloon model is there: a benchmark whose fruit lacks them times less than the game
// does. Each missing one is named on stderr after benchName.
inline bool HasEveryFruitModel(const char* benchName)
{
    using namespace Pulpstrike;
    static const char* const kSlotNames[] = {"first half", "second half", "whole fruit"};
    bool complete = true;
    for (int type = 0; type < MAX_FRUIT_TYPES; ++type)
    {
        const FruitModelSet* set = GetFruitModelSet(type);
        for (int slot = FruitModelSet::kPiece1; slot <= FruitModelSet::kSingle; ++slot)
        {
            if (set == nullptr || !set->models[slot])
            {
                std::fprintf(stderr, "%s: \"%s\" has no %s model\n", benchName, GetFruitTypeInfo(type)->name,
                             kSlotNames[slot]);
                complete = false;
            }
        }
    }
    if (!IsBalloonModelLoaded())
    {
        std::fprintf(stderr, "%s: the balloon model is missing\n", benchName);
        complete = false;
    }
    return complete;
}

// The busy field's load: 60 fruit, half whole and half split, and 16 live strokes, eight of them full.
constexpr int kWholeFruit = 30;
constexpr int kSplitFruit = 30;
constexpr int kStrokes = 16;
constexpr int kFullStrokes = 8;

// Fruit i of the field: the first wholeCount whole in three rows above the strokes, the rest split below;
// none moves. Null when the actor manager is full.
inline Pulpstrike::Fruit* PlaceFruit(Pulpstrike::ActorManager* actors, int i, int wholeCount)
{
    using namespace Pulpstrike;
    auto* fruit = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
    if (fruit == nullptr)
    {
        return nullptr;
    }
    fruit->Init(0, EntityWord(i % 3), 0);
    const bool whole = i < wholeCount;
    // Every one inside the field's edges: a cut one past them would leave the field at once.
    const float x = -246.0f + 17.0f * float(i % wholeCount);
    fruit->m_position = Vector3(x, whole ? 90.0f + float(i % 3) * 20.0f : -100.0f, 0.0f);
    fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
    fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
    fruit->Launch(0.0f);
    if (!whole)
    {
        fruit->Slice(nullptr, 0, 0, nullptr);
        fruit->Split();
        fruit->m_velocity = fruit->m_pieceVelocity = Vector3(0.0f, 0.0f, 0.0f);
    }
    return fruit;
}

// The pointer event of stroke i in frame: the first fullCount cross the field (a point every 64 units), the
// others move 70 units.
inline void MoveStroke(Pulpstrike::SlashEntity* slash, int i, int frame, int fullCount)
{
    const bool full = i < fullCount;
    const float reach = full ? 300.0f : 35.0f;
    const float x = (frame + i) % 2 == 0 ? -reach : reach;
    Pulpstrike::gameWork.pointerPosition =
        Vector3(x + (full ? 0.0f : -150.0f + 20.0f * float(i)), -150.0f + 6.0f * float(i), 0.0f);
    slash->HandlePointer(nullptr);
}

// Splat i as landed and staying: shape 0, 40 units across, spread over the lower half.
inline void LandSplat(Pulpstrike::SplatEntity& splat, int i)
{
    splat.Start(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), false, true, i % 3);
    splat.m_active = true;
    splat.m_shape = 0;
    splat.m_position = Vector3(-300.0f + float(i % 32) * 19.0f, -150.0f + float(i / 32) * 18.0f, -50.0f);
    splat.m_size = Vector3(40.0f, -40.0f, 40.0f);
    splat.m_axisU = Vector3(0.5f, 0.0f, 0.0f);
    splat.m_axisV = Vector3(0.0f, 0.5f, 0.0f);
    splat.m_velocity = Vector3(0.0f, 0.0f, 0.0f);
    splat.m_colour = Pulpstrike::GetFruitJuiceColour(i % 3);
    splat.m_alpha = 255.0f;
    splat.m_life = 1.0e9f;
    splat.m_fadeRate = 0.0f;
}

// The field: wholeCount whole fruit and splitCount split ones (PlaceFruit), strokeCount strokes ready for
// their pointer events, and every splat of the pool landed (LandSplat). False when the actor manager is full.
inline bool Fill(Pulpstrike::ActorManager* actors, int wholeCount, int splitCount, int strokeCount,
                 std::vector<Pulpstrike::Fruit*>& fruit, std::vector<Pulpstrike::SlashEntity*>& slashes)
{
    using namespace Pulpstrike;
    for (int i = 0; i < wholeCount + splitCount; ++i)
    {
        Fruit* placed = PlaceFruit(actors, i, wholeCount);
        if (placed == nullptr)
        {
            return false;
        }
        fruit.push_back(placed);
    }
    for (int i = 0; i < strokeCount; ++i)
    {
        auto* slash = static_cast<SlashEntity*>(actors->CreateEntity(kEntityTypeSlash));
        if (slash == nullptr)
        {
            return false;
        }
        slash->Init(0, 0, 0);
        slash->UpdateAnimation(0.0f);
        slashes.push_back(slash);
    }
    for (int i = 0; i < GetSplatPoolSize(); ++i)
    {
        LandSplat(*GetSplat(i), i);
    }
    return true;
}

// How many of the fruit are still whole, and how many of the strokes alive.
inline int WholeFruit(const std::vector<Pulpstrike::Fruit*>& fruit)
{
    int whole = 0;
    for (const Pulpstrike::Fruit* f : fruit)
    {
        whole += f->IsSliced() || (f->m_flags & Pulpstrike::Entity::FLAG_DEAD) != 0 ? 0 : 1;
    }
    return whole;
}
inline int LiveStrokes(const std::vector<Pulpstrike::SlashEntity*>& slashes)
{
    int alive = 0;
    for (const Pulpstrike::SlashEntity* slash : slashes)
    {
        alive += slash->IsAlive() ? 1 : 0;
    }
    return alive;
}

// Blast rays from the centre until count are alive: a dead ray's place is taken at once.
inline void TopUpBlastRays(Pulpstrike::ActorManager* actors, int count)
{
    using namespace Pulpstrike;
    int live = 0;
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeBombBlast, it); e != nullptr;
         e = actors->GetNext(kEntityTypeBombBlast, it))
    {
        live += (e->m_flags & Entity::FLAG_DEAD) == 0 ? 1 : 0;
    }
    for (; live < count; ++live)
    {
        Entity* ray = actors->CreateEntity(kEntityTypeBombBlast);
        if (ray == nullptr)
        {
            return;
        }
        ray->m_position = Vector3(0.0f, 0.0f, 0.0f);
        ray->Init(0, 0, 0);
    }
}
} // namespace BusyField
