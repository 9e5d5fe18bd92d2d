// The bombs' module state and small helpers, shared by their source files (bomb.cpp, bomb_update.cpp,
// bomb_slice.cpp, bomb_draw.cpp, bomb_challenge.cpp) and included by nothing else.
#pragma once

#include "engine/mesh/model.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"
#include "game/entities/bomb.h"

namespace Pulpstrike::BombState
{
// The models by variant, loaded by LoadBombModels.
extern Vellum::SmartPtr<Vellum::Model> s_models[Bomb::kVariantCount];
extern bool s_modelsLoaded;
// The fuse smoke's emitter name ids by variant, and the mega bomb's.
extern Vellum::u32 s_fuseEmitterIds[Bomb::kVariantCount];
extern Vellum::u32 s_megaFuseEmitterId;
// A "Throw-bomb" played since the last bomb draw.
extern bool s_throwSoundPlayed;
extern BombHitHandler s_onBombHit;
extern BombHitHandler s_onChallengeBombHit;
// The player bomb's warning, loaded by the first LaunchPlayerBomb.
extern Vellum::SmartPtr<Vellum::Texture> s_playerBombWarning;

// The fuse smoke's names interned, once.
void InternFuseEmitterNames();
// A one-shot effect through the game's effect player; nothing without the player.
void PlaySound(const char* name);
// The waves' seeded generator.
Vellum::u32 WaveRandom(Vellum::u32 range);
// Listed bombs, dead ones included, visited in order.
template <typename Visit> void ForEachBomb(Visit visit);
} // namespace Pulpstrike::BombState

#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"

namespace Pulpstrike::BombState
{
template <typename Visit> void ForEachBomb(Visit visit)
{
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeBomb, it); e != nullptr; e = actors->GetNext(kEntityTypeBomb, it))
    {
        visit(*static_cast<Bomb*>(e));
    }
}
} // namespace Pulpstrike::BombState
