// The value text component: its record and the bounded fill-in of its format.
#include "game/hud/componenttextvalue.h"

#include "game/utils/integerformat.h"

namespace Pulpstrike
{
const Vellum::ComponentType& ComponentTextValue::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentTextValue",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentTextValue"),
                                              &Vellum::ComponentText::GetStaticType());
    return s_type;
}

ComponentTextValue::ComponentTextValue()
{
    // The base constructor has already run, so this assignment comes last and the component
    // reports its own type.
    m_typeInfo = &GetStaticType();
    m_onFinishedLoadingEvent.Add(this, &ComponentTextValue::OnValueFinishedLoading);
}

void ComponentTextValue::OnValueFinishedLoading(Vellum::Component* component, bool& handled)
{
    (void)component;
    (void)handled;
}

void ComponentTextValue::SetValue(int value)
{
    // Stored before the rebuild because GetDisplayText formats from m_value.
    m_value = value;
    RebuildText();
}

Vellum::AsciiString ComponentTextValue::FormatValue(const char* format, int value)
{
    // One byte more than the longest text, for the terminator: 32 bytes hold 31 characters.
    char buffer[kMaxTextLength + 1];
    if (format == nullptr)
    {
        return Vellum::AsciiString();
    }
    FormatSingleInteger(buffer, sizeof(buffer), format, value);
    return Vellum::AsciiString(buffer);
}

Vellum::AsciiString ComponentTextValue::GetDisplayText()
{
    // The base class's text serves as the format, kept in a local so that its characters outlive
    // the call. As m_value starts at 1, "x%d" shows "x1" until SetValue is called.
    const Vellum::AsciiString format = Vellum::ComponentText::GetDisplayText();
    return FormatValue(format.c_str(), m_value);
}
} // namespace Pulpstrike
