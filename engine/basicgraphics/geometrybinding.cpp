// Geometry bindings: changing the effect group.
#include "engine/basicgraphics/geometrybinding.h"

namespace Vellum
{
GeometryBinding::GeometryBinding() = default;

GeometryBinding::~GeometryBinding() = default;

void GeometryBinding::SetEffectGroup(SmartPtr<EffectGroup> group)
{
    if (group.Get() == m_effectGroup.Get())
    {
        return;
    }
    m_effectGroup = std::move(group);
    Invalidate();
    OnChanged(*this);
}
} // namespace Vellum
