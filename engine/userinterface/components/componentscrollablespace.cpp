// The scrollable space's type record.
#include "engine/userinterface/components/componentscrollablespace.h"

namespace Vellum
{
const ComponentType& ComponentScrollableSpace::GetStaticType()
{
    // Component, not ComponentVisual, is the parent type that screens and tools know it by.
    static const ComponentType s_type("ComponentScrollableSpace", UICT_ComponentScrollableSpace,
                                      &Component::GetStaticType());
    return s_type;
}

ComponentScrollableSpace::ComponentScrollableSpace()
{
    m_typeInfo = &GetStaticType();
}
} // namespace Vellum
