// The "SetProperty_<type>" script callbacks: (target component, property name, value text) set the
// target's property of that name in its map for T, with the usual change notification. The value text
// converts by the property type's text form (an empty text gives the type's default). A target that
// resolves to nothing is skipped; a property the target lacks is reported by the component.
#pragma once

#include "engine/userinterface/callback/uicallback.h"

namespace Vellum
{
template <typename T> class UICallback_SetProperty final : public UICallback
{
public:
    explicit UICallback_SetProperty(const AsciiString& name) : m_name(name) {}

    const AsciiString& GetName(AsciiString& name) const override
    {
        name = m_name;
        return name;
    }
    // Exactly three parameters.
    u32 GetParamFlags() const override { return 3u | 3u << NPF_MAX_SHIFT; }
    // "Component", "Property" and the value's type name ("Bool", "String", "Vector", "Number", "Colour").
    const AsciiString* GetParamTypes(int& count) const override;
    // Always 0 (go on).
    int Execute(Component* owner, const std::vector<AsciiString>& param) override;

private:
    AsciiString m_name;
};
} // namespace Vellum
