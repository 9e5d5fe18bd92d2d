// Gradient inheritance through href chains.
#include "engine/texture/vectorrenderers/vectorimagedom_gradient.h"

#include "engine/texture/vectorrenderers/vectorimagedom_document.h"

namespace Vellum::VectorImageDOM
{
void ComplexPaintMethod::ResolveHref(Document& document)
{
    // Collect the chain first (clearing each href as it is followed, so a loop ends), then resolve it from
    // its far end: each gradient inherits from a parent that is already complete.
    std::vector<ComplexPaintMethod*> chain{this};
    while (!chain.back()->href.IsEmpty())
    {
        ComplexPaintMethod* const parent = document.GetComplexPaintMethod(chain.back()->href);
        chain.back()->href = "";
        if (parent == nullptr)
        {
            break;
        }
        chain.push_back(parent);
    }
    for (size_t i = chain.size(); i-- > 0;)
    {
        ComplexPaintMethod& gradient = *chain[i];
        if (i + 1 < chain.size())
        {
            const ComplexPaintMethod& parent = *chain[i + 1];
            if (gradient.stops.empty() && &parent != &gradient)
            {
                gradient.stops = parent.stops;
            }
            if (gradient.gradientUnits == GU_UNSET)
            {
                gradient.gradientUnits = parent.gradientUnits;
            }
            if (gradient.spreadMethod == SM_UNSET)
            {
                gradient.spreadMethod = parent.spreadMethod;
            }
        }
        if (gradient.gradientUnits == GU_UNSET)
        {
            gradient.gradientUnits = GU_OBJECT_BOUNDING_BOX;
        }
        if (gradient.spreadMethod == SM_UNSET)
        {
            gradient.spreadMethod = SM_PAD;
        }
    }
}
} // namespace Vellum::VectorImageDOM
