// Building a property set from definitions, and finding its properties by name here or in the parent.
#include "engine/basicgraphics/effectpropertyset.h"

#include "engine/basicgraphics/sharedeffectproperties.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
namespace
{
u32 ElementsOf(const EffectPropertyDefinition& definition)
{
    return definition.count != 0 ? definition.count : 1;
}
} // namespace

EffectPropertySet::EffectPropertySet() = default;

EffectPropertySet::~EffectPropertySet() = default;

void EffectPropertySet::Init(const EffectPropertyDefinition* first, const EffectPropertyDefinition* last,
                             SmartPtr<SharedEffectProperties> parent)
{
    m_parent = std::move(parent);
    m_properties.clear();

    auto kept = [this](const EffectPropertyDefinition& definition)
    {
        if (definition.type >= EffectPropertyType::Count)
        {
            DEBUG_LOG("EffectPropertySet::Init> property '%s' has the unknown type %u and is left out.",
                      definition.name.IsSet() ? definition.name->c_str() : "", definition.type);
            return false;
        }
        return !m_parent || !m_parent->HasProperty(definition.name);
    };

    u32 counts[EffectProperties::kTypeCount] = {};
    size_t handles = 0;
    for (const EffectPropertyDefinition* definition = first; definition != last; ++definition)
    {
        if (kept(*definition))
        {
            ++handles;
            counts[definition->type] += ElementsOf(*definition);
        }
    }
    m_values = std::make_unique<EffectProperties>(counts);

    m_properties.reserve(handles);
    u32 next[EffectProperties::kTypeCount] = {};
    for (const EffectPropertyDefinition* definition = first; definition != last; ++definition)
    {
        if (kept(*definition))
        {
            m_properties.emplace_back();
            m_properties.back().Init(*definition, m_values.get(), next[definition->type]);
            next[definition->type] += ElementsOf(*definition);
        }
    }
    SortProperties();
}

void EffectPropertySet::SortProperties()
{
    std::stable_sort(m_properties.begin(), m_properties.end(),
                     [](const EffectProperty& a, const EffectProperty& b)
                     { return a.GetName() < b.GetName(); });
}

EffectProperty* EffectPropertySet::FindProperty(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const auto at = std::lower_bound(m_properties.begin(), m_properties.end(), name,
                                     [](const EffectProperty& property, const char* key)
                                     { return std::strcmp(property.GetName().c_str(), key) < 0; });
    if (at != m_properties.end() && std::strcmp(at->GetName().c_str(), name) == 0)
    {
        return const_cast<EffectProperty*>(&*at);
    }
    return m_parent ? m_parent->FindProperty(name) : nullptr;
}

bool EffectPropertySet::HasProperty(const Immutable<std::string>& name) const
{
    return name.IsSet() && FindProperty(name->c_str()) != nullptr;
}

bool EffectPropertySet::HasAllProperties(const EffectPropertyDefinition* first,
                                         const EffectPropertyDefinition* last) const
{
    for (const EffectPropertyDefinition* definition = first; definition != last; ++definition)
    {
        if (!HasProperty(definition->name))
        {
            return false;
        }
    }
    return true;
}
} // namespace Vellum
