// A named handle onto a run of elements of one type inside a property block: what game code sets by name
// and what the geometry's draw reads.
#pragma once

#include "engine/basicgraphics/effectproperties.h"
#include "engine/basicgraphics/gles2/effectpropertydefinition_gles2.h"

namespace Vellum
{
// Copies its definition's fields; points into a block that its property set owns (not owned here).
class EffectProperty : public EffectPropertyDefinition_GLES2
{
public:
    EffectProperty() = default;

    void Init(const EffectPropertyDefinition_GLES2& definition, EffectProperties* values, u32 firstIndex);

    // Elements the handle covers: its count, 1 when the count is 0.
    u32 GetElementCount() const { return count != 0 ? count : 1; }
    u32 GetFirstIndex() const { return m_firstIndex; }
    EffectProperties* GetValues() const { return m_values; }
    const std::string& GetName() const { return name.Get(); }

    // Stores value as element `element` of the property. A value of another type than the property's, or an
    // element past the property's count, is reported and nothing is stored (false).
    template <typename T> bool SetValue(const T& value, u32 element = 0)
    {
        if (element >= GetElementCount() || m_values == nullptr ||
            !m_values->Set<T>(type, m_firstIndex + element, value))
        {
            DEBUG_PANIC("Failed to set a property, either bad type or out of range!");
            return false;
        }
        return true;
    }
    // Element `element` of the property; the same failures are reported and give T's zero value.
    template <typename T> T GetValue(u32 element = 0) const
    {
        T value{};
        if (!TryGetValue(value, element))
        {
            DEBUG_PANIC("Failed to set a property, either bad type or out of range!");
            return T{};
        }
        return value;
    }
    // The same read without a report: false, with out unchanged, on a failure.
    template <typename T> bool TryGetValue(T& out, u32 element = 0) const
    {
        if (element >= GetElementCount() || m_values == nullptr)
        {
            return false;
        }
        return m_values->Get<T>(type, m_firstIndex + element, out);
    }

private:
    EffectProperties* m_values = nullptr;
    u32 m_firstIndex = 0;
};
} // namespace Vellum
