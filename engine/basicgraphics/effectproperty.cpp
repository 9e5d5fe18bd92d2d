// Binding a property handle to its definition and its place in a property block.
#include "engine/basicgraphics/effectproperty.h"

namespace Vellum
{
void EffectProperty::Init(const EffectPropertyDefinition_GLES2& definition, EffectProperties* values,
                          u32 firstIndex)
{
    static_cast<EffectPropertyDefinition_GLES2&>(*this) = definition;
    m_values = values;
    m_firstIndex = firstIndex;
}
} // namespace Vellum
