// The fruit list's module state, shared by its files (fruitlist.cpp, fruitlist_load.cpp,
// fruitlist_models.cpp) and included by nothing else.
#pragma once

#include "game/entities/fruitinfo.h"
#include "game/entities/fruitmodelset.h"

#include "engine/texture/texture.h"
#include "engine/types/smartptr.h"

namespace Pulpstrike
{
namespace FruitListState
{
// The table, s_typeCount records from new[]; null while empty.
extern FruitInfo* s_fruitInfo;
extern int s_typeCount;
// Set by LoadFruitList, cleared by FreeFruitData.
extern bool s_listLoaded;
extern FruitCriticalSettings s_critical;
// The shadow textures of fruit in play and of menu fruit and bombs; loaded on fast devices only.
extern Vellum::SmartPtr<Vellum::Texture> s_shadowTextures[2];
extern const char* const kShadowTextureFiles[2];

// Fills cumulativeChance and cumulativeCriticalChance over the whole table.
void FillCumulativeChances();
} // namespace FruitListState
} // namespace Pulpstrike
