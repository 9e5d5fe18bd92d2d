// The value text component: its record and the bounded fill-in of its format.
#include "game/hud/componenttextvalue.h"

#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
namespace
{
// Past at most two digits; null when there are more.
const char* SkipDigits(const char* at)
{
    int digits = 0;
    while (*at >= '0' && *at <= '9')
    {
        ++at;
        ++digits;
    }
    return digits <= 2 ? at : nullptr;
}

// True when format holds exactly one integer conversion (flags, width and precision allowed, no length
// modifier, no '*') and otherwise only "%%" escapes.
bool IsSingleIntegerFormat(const char* format)
{
    int conversions = 0;
    for (const char* at = format; *at != '\0'; ++at)
    {
        if (*at != '%')
        {
            continue;
        }
        ++at;
        if (*at == '%')
        {
            continue;
        }
        while (*at != '\0' && std::strchr("-+ #0", *at) != nullptr)
        {
            ++at;
        }
        // A width or precision of more than two digits cannot fit the text anyway.
        at = SkipDigits(at);
        if (at == nullptr)
        {
            return false;
        }
        if (*at == '.')
        {
            at = SkipDigits(at + 1);
            if (at == nullptr)
            {
                return false;
            }
        }
        if (*at != 'd' && *at != 'i')
        {
            return false;
        }
        ++conversions;
    }
    return conversions == 1;
}
} // namespace

const Vellum::ComponentType& ComponentTextValue::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentTextValue",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentTextValue"),
                                              &Vellum::ComponentText::GetStaticType());
    return s_type;
}

ComponentTextValue::ComponentTextValue()
{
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
    m_value = value;
    RebuildText();
}

Vellum::AsciiString ComponentTextValue::FormatValue(const char* format, int value)
{
    char buffer[kMaxTextLength + 1];
    if (format == nullptr)
    {
        return Vellum::AsciiString();
    }
    if (IsSingleIntegerFormat(format))
    {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(buffer, sizeof(buffer), format, value);
#pragma GCC diagnostic pop
    }
    else
    {
        std::snprintf(buffer, sizeof(buffer), "%s", format);
    }
    return Vellum::AsciiString(buffer);
}

Vellum::AsciiString ComponentTextValue::GetDisplayText()
{
    const Vellum::AsciiString format = Vellum::ComponentText::GetDisplayText();
    return FormatValue(format.c_str(), m_value);
}
} // namespace Pulpstrike
