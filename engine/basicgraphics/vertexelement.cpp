// The nine standard vertex element name objects, built on first use.
#include "engine/basicgraphics/vertexelement.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
const std::array<SmartPtr<VertexElement>, kStandardVertexElementCount>& GetStandardVertexElements()
{
    static const std::array<SmartPtr<VertexElement>, kStandardVertexElementCount> s_elements = []
    {
        std::array<SmartPtr<VertexElement>, kStandardVertexElementCount> elements;
        for (u32 i = 0; i < kStandardVertexElementCount; ++i)
        {
            elements[i] = MakeSmartPtr(new VertexElement(kStandardVertexElementNames[i]));
        }
        return elements;
    }();
    return s_elements;
}

const SmartPtr<VertexElement>& GetStandardVertexElement(StandardVertexElement element)
{
    const u32 index = u32(element);
    DEBUG_ASSERT_MSG(index < kStandardVertexElementCount, "Unknown standard vertex element %u", index);
    if (index >= kStandardVertexElementCount)
    {
        static const SmartPtr<VertexElement> s_none;
        return s_none;
    }
    return GetStandardVertexElements()[index];
}
} // namespace Vellum
