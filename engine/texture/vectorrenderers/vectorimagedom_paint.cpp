// Paint resolution: a gradient paint finds its gradient by id in the document.
#include "engine/texture/vectorrenderers/vectorimagedom_paint.h"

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
} // namespace Vellum::VectorImageDOM
