// A name-sorted set of property handles over one owned value block, with an optional parent set that serves
// the names this set does not hold. Shared sets (meshes) and each geometry's own set are of this kind.
#pragma once

#include "engine/basicgraphics/effectproperty.h"
#include "engine/basicgraphics/effectpropertydefinition.h"

#include <memory>
#include <string>
#include <vector>

namespace Vellum
{
class SharedEffectProperties;

// Main thread only. Handles point into this set's own block, so they live as long as the set (until the next
// Init). Setting by name costs one binary search; drawing code keeps handle pointers instead.
class EffectPropertySet
{
public:
    EffectPropertySet();
    virtual ~EffectPropertySet();
    EffectPropertySet(const EffectPropertySet&) = delete;
    EffectPropertySet& operator=(const EffectPropertySet&) = delete;

    // Builds the block and the handles for the definitions in [first, last) whose names the parent does not
    // already resolve (those are served by the parent's block, so writes through this set change the
    // parent's value). Handles and a block from an earlier Init are dropped first.
    void Init(const EffectPropertyDefinition* first, const EffectPropertyDefinition* last,
              SmartPtr<SharedEffectProperties> parent);

    // The handle of that name here, else the parent's; null when neither has one.
    EffectProperty* FindProperty(const char* name) const;
    EffectProperty* FindProperty(const std::string& name) const { return FindProperty(name.c_str()); }
    bool HasProperty(const Immutable<std::string>& name) const;
    // True when every definition's name in [first, last) is found.
    bool HasAllProperties(const EffectPropertyDefinition* first, const EffectPropertyDefinition* last) const;
    // Sorts the handles by name; Init does this itself.
    void SortProperties();

    // Sets element `element` of the named property; an unknown name is reported and nothing is set.
    template <typename T> bool SetProperty(const char* name, const T& value, u32 element = 0)
    {
        EffectProperty* property = FindProperty(name);
        if (property == nullptr)
        {
            DEBUG_PANIC("Unable to find property!");
            return false;
        }
        return property->SetValue(value, element);
    }
    // Element `element` of the named property; an unknown name is reported and gives T's zero value.
    template <typename T> T GetProperty(const char* name, u32 element = 0) const
    {
        EffectProperty* property = FindProperty(name);
        if (property == nullptr)
        {
            DEBUG_PANIC("Unable to find property!");
            return T{};
        }
        return property->GetValue<T>(element);
    }

    const SmartPtr<SharedEffectProperties>& GetParent() const { return m_parent; }
    // Null before Init.
    EffectProperties* GetValues() const { return m_values.get(); }
    const std::vector<EffectProperty>& GetProperties() const { return m_properties; }

private:
    // May be null. Constructed and destroyed out of line, where the parent's type is complete.
    SmartPtr<SharedEffectProperties> m_parent;
    std::unique_ptr<EffectProperties> m_values;
    std::vector<EffectProperty> m_properties; // sorted by name once built
};
} // namespace Vellum
