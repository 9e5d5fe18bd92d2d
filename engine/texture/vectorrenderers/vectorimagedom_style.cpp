// Paint resolution, gradient inheritance and the refinement of the drawing state by a node's style.
#include "engine/texture/vectorrenderers/vectorimagedom_style.h"

#include "engine/texture/vectorrenderers/vectorimagedom_document.h"

namespace Vellum::VectorImageDOM
{
void PaintMethod::Resolve(Document& document)
{
    if (type != PT_COMPLEX)
    {
        return;
    }
    if (complex == nullptr)
    {
        complex = document.GetComplexPaintMethod(complexId);
    }
    if (complex != nullptr)
    {
        complex->ResolveHref(document);
    }
}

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

void Style::ResolvePaints(Document& document)
{
    if (stroke.IsSet())
    {
        stroke.value.Resolve(document);
    }
    if (fill.IsSet())
    {
        fill.value.Resolve(document);
    }
}

void RenderContext::ApplyStyle(const Style& style)
{
    if (style.transform.IsSet())
    {
        Matrix32 combined;
        style.transform.value.Multiply(transform, combined);
        transform = combined;
    }
    if (style.strokeWidth.IsSet())
        strokeWidth = style.strokeWidth.value;
    if (style.stroke.IsSet())
        stroke = style.stroke.value;
    if (style.fillOpacity.IsSet())
        fillOpacity = style.fillOpacity.value;
    if (style.fill.IsSet())
        fill = style.fill.value;
    if (style.fillRule.IsSet())
        fillRule = style.fillRule.value;
}
} // namespace Vellum::VectorImageDOM
