// The base of named UI callbacks that carry their name, parameter metadata and help text as data, and test
// the parameter count of a call against that metadata.
#pragma once

#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/callback/uicallbackparamtypes.h"

namespace Vellum
{
class UICallbackGeneric : public UICallback
{
public:
    // helpText is a description for people; the program never reads it.
    UICallbackGeneric(const AsciiString& name, const UICallbackParamTypes& parameters,
                      const AsciiString& helpText);

    const AsciiString& GetName(AsciiString& name) const override;
    // required | (required + optional) << 16.
    u32 GetParamFlags() const override;
    const AsciiString* GetParamTypes(int& count) const override;

    const UICallbackParamTypes& GetParameters() const { return m_parameters; }
    const AsciiString& GetHelpText() const { return m_helpText; }
    // Whether the count fits the metadata (a bound of 0 is not tested); a count outside is reported (panic).
    bool CheckParamCount(const std::vector<AsciiString>& parameters) const;

protected:
    AsciiString m_name;
    UICallbackParamTypes m_parameters;
    AsciiString m_helpText;
};
} // namespace Vellum
