// Generic UI callbacks: name, metadata and the parameter-count test.
#include "engine/userinterface/callback/uicallbackgeneric.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Holds a callback's name, parameter metadata and help text as data and answers the UICallback
// queries from them. Subclasses call CheckParamCount at the start of Execute, before they index
// the parameters.
UICallbackGeneric::UICallbackGeneric(const AsciiString& name, const UICallbackParamTypes& parameters,
                                     const AsciiString& helpText)
    : m_name(name), m_parameters(parameters), m_helpText(helpText)
{
}

const AsciiString& UICallbackGeneric::GetName(AsciiString& name) const
{
    name = m_name;
    return name;
}

u32 UICallbackGeneric::GetParamFlags() const
{
    // One required and one optional parameter give 1 | 2 << 16 = 131073; the high half holds the
    // total, not the optional count.
    const u32 required = m_parameters.GetRequiredCount();
    return required | (required + m_parameters.GetOptionalCount()) << NPF_MAX_SHIFT;
}

const AsciiString* UICallbackGeneric::GetParamTypes(int& count) const
{
    const std::vector<AsciiString>& types = m_parameters.GetTypes();
    count = int(types.size());
    // Points into this callback's own vector, so nothing is copied.
    return types.empty() ? nullptr : types.data();
}

bool UICallbackGeneric::CheckParamCount(const std::vector<AsciiString>& parameters) const
{
    const int count = int(parameters.size());
    const int minimum = int(m_parameters.GetRequiredCount());
    const int maximum = minimum + int(m_parameters.GetOptionalCount());
    // With no declared types both bounds are 0 and every count passes. With only one optional
    // parameter the minimum is skipped, but two parameters still fail the maximum.
    if (minimum != 0 && count < minimum)
    {
        DEBUG_PANIC(
            "UICallback : Number of parameters passed for event %s is incorrect. %i passed, minimum %i.",
            m_name.c_str(), count, minimum);
        return false;
    }
    if (maximum != 0 && count > maximum)
    {
        DEBUG_PANIC(
            "UICallback : Number of parameters passed for event %s is incorrect. %i passed, maximum %i.",
            m_name.c_str(), count, maximum);
        return false;
    }
    return true;
}
} // namespace Vellum
