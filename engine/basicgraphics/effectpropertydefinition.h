// A property definition as effect groups, effect files and property sets hold it: the same fields as the
// GLES2 effect's own definitions, which convert to it field by field.
#pragma once

#include "engine/basicgraphics/gles2/effectpropertydefinition_gles2.h"

#include <utility>

namespace Vellum
{
struct EffectPropertyDefinition : public EffectPropertyDefinition_GLES2
{
    EffectPropertyDefinition() = default;
    EffectPropertyDefinition(const EffectPropertyDefinition_GLES2& other)
        : EffectPropertyDefinition_GLES2(other)
    {
    }
    // A definition without a uniform location yet.
    EffectPropertyDefinition(Immutable<std::string> propertyName, u32 propertyType, u32 propertyCount)
    {
        name = std::move(propertyName);
        type = propertyType;
        count = propertyCount;
    }

    // Equal names with another type or count.
    bool ConflictsWith(const EffectPropertyDefinition_GLES2& other) const
    {
        return name == other.name && (type != other.type || count != other.count);
    }
};
} // namespace Vellum
