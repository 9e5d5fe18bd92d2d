// The parameter metadata of a generic UI callback: how many parameters it requires, how many optional ones
// follow them, and the type name of each ("Component", "String", ...), which the editor link lists. A
// copyable value.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class UICallbackParamTypes
{
public:
    UICallbackParamTypes() = default;
    // The names are taken in order up to the first empty one; the last optionalCount of them are optional.
    // More optional parameters than names is reported (panic) and leaves no parameters declared.
    explicit UICallbackParamTypes(u32 optionalCount, const AsciiString& type0 = AsciiString(),
                                  const AsciiString& type1 = AsciiString(),
                                  const AsciiString& type2 = AsciiString(),
                                  const AsciiString& type3 = AsciiString(),
                                  const AsciiString& type4 = AsciiString(),
                                  const AsciiString& type5 = AsciiString(),
                                  const AsciiString& type6 = AsciiString());

    u32 GetRequiredCount() const { return m_requiredCount; }
    u32 GetOptionalCount() const { return m_optionalCount; }
    const std::vector<AsciiString>& GetTypes() const { return m_types; }

private:
    void Validate();

    u32 m_requiredCount = 0;
    u32 m_optionalCount = 0;
    std::vector<AsciiString> m_types; // one per parameter, in order
};
} // namespace Vellum
