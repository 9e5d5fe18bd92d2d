// Geometries: building the property set from the effect group and selecting the effect to draw.
#include "engine/basicgraphics/geometry.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
Geometry::Geometry(SmartPtr<GeometryBinding> binding, SmartPtr<SharedEffectProperties> shared)
    : m_binding(std::move(binding)), m_propertySet(std::make_unique<EffectPropertySet>())
{
    const bool hasGroup = m_binding && m_binding->GetEffectGroup();
    DEBUG_ASSERT_MSG(hasGroup, "Geometry> the binding has no effect group");
    if (!hasGroup)
    {
        m_propertySet->Init(nullptr, nullptr, std::move(shared));
        return;
    }
    const std::vector<EffectPropertyDefinition>& definitions =
        m_binding->GetEffectGroup()->GetPropertyDefinitions();
    m_propertySet->Init(definitions.data(), definitions.data() + definitions.size(), std::move(shared));
}

Geometry::~Geometry()
{
    m_propertySet.reset();
    m_binding = nullptr;
}

bool Geometry::IsValid()
{
    return m_binding && m_effectIndex < m_binding->GetEffectBindings().size();
}

bool Geometry::SetEffectIndex(u32 index)
{
    if (!m_binding || index >= m_binding->GetEffectBindings().size())
    {
        return false;
    }
    m_effectIndex = index;
    return true;
}

void Geometry::Draw()
{
    if (!IsValid())
    {
        return;
    }
    DrawSelectedEffect();
}
} // namespace Vellum
