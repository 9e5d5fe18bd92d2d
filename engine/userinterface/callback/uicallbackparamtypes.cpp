// The parameter metadata of generic UI callbacks.
#include "engine/userinterface/callback/uicallbackparamtypes.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Collects the type names up to the first empty one, then has Validate derive the required count
// from what was collected. An optional count of 1 with two names gives one required parameter.
UICallbackParamTypes::UICallbackParamTypes(u32 optionalCount, const AsciiString& type0,
                                           const AsciiString& type1, const AsciiString& type2,
                                           const AsciiString& type3, const AsciiString& type4,
                                           const AsciiString& type5, const AsciiString& type6)
    : m_optionalCount(optionalCount)
{
    for (const AsciiString* type : {&type0, &type1, &type2, &type3, &type4, &type5, &type6})
    {
        if (type->IsEmpty())
        {
            break;
        }
        m_types.push_back(*type);
    }
    Validate();
}

void UICallbackParamTypes::Validate()
{
    const u32 count = u32(m_types.size());
    // Tested before the subtraction below, which is unsigned: 0 names minus 1 optional would wrap
    // to 4294967295.
    if (m_optionalCount > count)
    {
        DEBUG_PANIC("Too many optional params %u. Cannot be more than number of parameters %u.",
                    m_optionalCount, count);
        // All three fields are reset together, so the counts still match the list.
        m_types.clear();
        m_requiredCount = 0;
        m_optionalCount = 0;
        return;
    }
    m_requiredCount = count - m_optionalCount;
}
} // namespace Vellum
