// The entity factory's table of classes by type number, and the table of type names.
#include "game/entities/gameentityfactory.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/entities/balloon.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitray.h"
#include "game/entities/jiblet.h"
#include "game/entities/slashentity.h"
#include "game/entity/entity.h"

#include <array>

namespace Pulpstrike
{
namespace
{
using EntityBuilder = Entity* (*)();

// Each class joins the table below as &BuildEntity<Class>.
template <typename T> Entity* BuildEntity()
{
    return new T();
}

// The class of each type, by type number; null for a type that has no class.
constexpr std::array<EntityBuilder, kEntityTypeCount> kBuilders = {
    &BuildEntity<Balloon>, // kEntityTypeBalloon
    &BuildEntity<Fruit>, // kEntityTypeFruit
    &BuildEntity<Bomb>, // kEntityTypeBomb
    nullptr, // kEntityTypeCoin: never built
    &BuildEntity<SlashEntity>, // kEntityTypeSlash
    &BuildEntity<BombBlast>, // kEntityTypeBombBlast
    &BuildEntity<Jiblet>, // kEntityTypeJiblet
    &BuildEntity<FruitRay>, // kEntityTypeFruitRay
};

struct TypeName
{
    const char* name;
    Vellum::s32 type;
};
constexpr TypeName kTypeNames[] = {
    {"fruit", kEntityTypeFruit},       {"bomb", kEntityTypeBomb}, {"slash", kEntityTypeSlash},
    {"blast", kEntityTypeBombBlast},   {"coin", kEntityTypeCoin}, {"jiblet", kEntityTypeJiblet},
    {"fruitray", kEntityTypeFruitRay},
};
constexpr size_t kTypeNameCount = sizeof(kTypeNames) / sizeof(kTypeNames[0]);
} // namespace

Entity* CreateGameEntity(Vellum::s32 type)
{
    const EntityBuilder build = (type >= 0 && type < kEntityTypeCount) ? kBuilders[size_t(type)] : nullptr;
    if (build == nullptr)
    {
        DEBUG_LOG("Attempted to create an unknown entity type: %i", type);
        return nullptr;
    }
    return build();
}

Vellum::s32 EntityTypeFromName(Vellum::u32 name, bool& known)
{
    // The names' ids, made on first use.
    static const std::array<Vellum::u32, kTypeNameCount> s_ids = []
    {
        std::array<Vellum::u32, kTypeNameCount> ids{};
        for (size_t i = 0; i < kTypeNameCount; ++i)
        {
            ids[i] = Vellum::HashStringNoCase(kTypeNames[i].name);
        }
        return ids;
    }();
    for (size_t i = 0; i < kTypeNameCount; ++i)
    {
        if (s_ids[i] == name)
        {
            known = true;
            return kTypeNames[i].type;
        }
    }
    known = false;
    return -1;
}
} // namespace Pulpstrike
