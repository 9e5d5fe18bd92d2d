// A set of effects kept sorted by name, with one merged, name-sorted list of all their property definitions:
// what a mesh part draws with, choosing one of its effects by name or index.
#pragma once

#include "engine/basicgraphics/effect.h"
#include "engine/basicgraphics/effectpropertydefinition.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
// Shared through SmartPtr<EffectGroup>; holds its effects. Effects are only ever added. Main thread only.
class EffectGroup : public ReferenceCountedInterface
{
public:
    EffectGroup();
    // AddEffect for each effect of [first, last), in order.
    EffectGroup(const SmartPtr<Effect>* first, const SmartPtr<Effect>* last);
    // AddEffect for each effect, in order.
    explicit EffectGroup(std::vector<SmartPtr<Effect>> effects);
    ~EffectGroup() override;

    // Adds the effect in name order after merging its property definitions. A null effect is ignored; a name
    // already in the group, or a definition that conflicts with the group's (same name, other type or
    // count), is reported and the effect is not added (definitions merged before a conflict stay).
    void AddEffect(const SmartPtr<Effect>& effect);
    // Merges definitions into the group's list, in their order; false at the first conflict (logged).
    bool MergeProperties(const std::vector<EffectPropertyDefinition_GLES2>& definitions);

    // The index of the effect of that name (case-sensitive), -1 when there is none.
    int FindEffectIndex(const char* name) const;
    u32 GetEffectCount() const { return u32(m_effects.size()); }
    // The effect at index (index order is name order); an index past the end is reported and gives null.
    SmartPtr<Effect> GetEffect(u32 index) const;
    const std::vector<SmartPtr<Effect>>& GetEffects() const { return m_effects; }
    // The union of the effects' definitions, sorted by name, names unique.
    const std::vector<EffectPropertyDefinition>& GetPropertyDefinitions() const
    {
        return m_propertyDefinitions;
    }

private:
    std::vector<EffectPropertyDefinition> m_propertyDefinitions;
    std::vector<SmartPtr<Effect>> m_effects;
};
} // namespace Vellum
