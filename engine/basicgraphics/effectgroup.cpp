// Effect groups: adding effects in name order, merging their property definitions, finding effects by name.
#include "engine/basicgraphics/effectgroup.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
namespace
{
// Keeps two lists sorted by name, the effects and the union of their property definitions, so that
// both can be searched by bisection. AddEffect refuses a name already held, merges the effect's
// definitions and only then inserts the effect. Properties of the same name are shared between
// effects, which works only if type and count agree. An effect's index is its place in name order,
// so adding another effect can change it.
const std::string& DefinitionName(const EffectPropertyDefinition& definition)
{
    return definition.name.Get();
}
} // namespace

EffectGroup::EffectGroup() = default;

EffectGroup::EffectGroup(const SmartPtr<Effect>* first, const SmartPtr<Effect>* last)
{
    for (const SmartPtr<Effect>* effect = first; effect != last; ++effect)
    {
        AddEffect(*effect);
    }
}

EffectGroup::EffectGroup(std::vector<SmartPtr<Effect>> effects)
{
    for (const SmartPtr<Effect>& effect : effects)
    {
        AddEffect(effect);
    }
}

EffectGroup::~EffectGroup() = default;

void EffectGroup::AddEffect(const SmartPtr<Effect>& effect)
{
    if (!effect)
    {
        return;
    }
    const std::string& name = effect->GetName();
    // Finds the first held name that is not less than the new one, which is both where a duplicate
    // would be and where the insertion belongs: adding "b" to "a" and "c" gives position 1.
    const auto at = std::lower_bound(m_effects.begin(), m_effects.end(), name,
                                     [](const SmartPtr<Effect>& held, const std::string& key)
                                     { return held->GetName() < key; });
    if (at != m_effects.end() && (*at)->GetName() == name)
    {
        DEBUG_PANIC("Multiple effects with the name '%s' are being included in the one EffectGroup!",
                    name.c_str());
        return;
    }
    const size_t position = size_t(at - m_effects.begin());
    if (!MergeProperties(effect->GetPropertyDefinitions()))
    {
        DEBUG_PANIC(
            "Failed to merge properties for the effect '%s', check for name conflicts with properties!",
            name.c_str());
        return;
    }
    m_effects.insert(m_effects.begin() + std::ptrdiff_t(position), effect);
}

bool EffectGroup::MergeProperties(const std::vector<EffectPropertyDefinition_GLES2>& definitions)
{
    for (const EffectPropertyDefinition_GLES2& definition : definitions)
    {
        const std::string& name = definition.name.Get();
        // Searched afresh for each definition, since an insertion invalidates earlier iterators.
        const auto at = std::lower_bound(m_propertyDefinitions.begin(), m_propertyDefinitions.end(), name,
                                         [](const EffectPropertyDefinition& held, const std::string& key)
                                         { return DefinitionName(held) < key; });
        if (at == m_propertyDefinitions.end() || DefinitionName(*at) != name)
        {
            m_propertyDefinitions.insert(at, EffectPropertyDefinition(definition));
            continue;
        }
        // A name already present is accepted without a second entry when type and count match, as
        // when two effects use one uniform.
        if (at->type != definition.type || at->count != definition.count)
        {
            DEBUG_LOG("Name conflict while trying to add the property '%s'", name.c_str());
            return false;
        }
    }
    return true;
}

int EffectGroup::FindEffectIndex(const char* name) const
{
    if (name == nullptr)
    {
        return -1;
    }
    // strcmp orders like the std::string comparison used on insertion, both by unsigned bytes, as
    // long as names contain no null character; a different order here would make the bisection
    // miss held effects.
    const auto at = std::lower_bound(m_effects.begin(), m_effects.end(), name,
                                     [](const SmartPtr<Effect>& held, const char* key)
                                     { return std::strcmp(held->GetName().c_str(), key) < 0; });
    if (at != m_effects.end() && std::strcmp((*at)->GetName().c_str(), name) == 0)
    {
        return int(at - m_effects.begin());
    }
    return -1;
}

SmartPtr<Effect> EffectGroup::GetEffect(u32 index) const
{
    DEBUG_ASSERT_MSG(index < m_effects.size(), "EffectGroup::GetEffect> index %u of %u effects", index,
                     u32(m_effects.size()));
    if (index >= m_effects.size())
    {
        return SmartPtr<Effect>();
    }
    return m_effects[index];
}
} // namespace Vellum
