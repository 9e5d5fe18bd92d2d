// Component type records: the type test and the custom-id pool with its fixed list.
#include "engine/userinterface/componenttype.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Custom classes in start-up order: the game's records first, so their ids hold whether or not the game
// is linked.
const char* const kFixedCustomTypes[] = {
    "ComponentBackgroundControl",   "ComponentChallengeScore",
    "ComponentChallengeTotalScore", "ComponentFruit",
    "ComponentLeaderboard",         "ComponentScore",
    "ComponentTextValue",           "ComponentTrigger",
    "ComponentSwipiePage",          "ComponentGameTimer",
};
constexpr u32 kFixedCustomTypeCount = u32(sizeof(kFixedCustomTypes) / sizeof(kFixedCustomTypes[0]));

ComponentTypeIdPool& CustomPool()
{
    static ComponentTypeIdPool s_pool(UICT_CustomPool_Min + kFixedCustomTypeCount);
    return s_pool;
}
} // namespace

u32 ComponentTypeIdPool::Allocate()
{
    const u32 customTypeId = m_next;
    DEBUG_ASSERT_MSG(customTypeId <= UICT_CustomPool_Max, "Out of custom type id's.");
    ++m_next;
    return customTypeId;
}

bool ComponentType::IsA(u32 typeId) const
{
    for (const ComponentType* at = this; at != nullptr; at = at->m_parent)
    {
        if (at->m_typeId == typeId)
        {
            return true;
        }
    }
    return false;
}

u32 ComponentType::CustomTypeIdFor(const char* typeName)
{
    for (u32 i = 0; i < kFixedCustomTypeCount; ++i)
    {
        if (std::strcmp(kFixedCustomTypes[i], typeName) == 0)
        {
            return UICT_CustomPool_Min + i;
        }
    }
    return AllocateCustomTypeId();
}

u32 ComponentType::AllocateCustomTypeId()
{
    return CustomPool().Allocate();
}
} // namespace Vellum
