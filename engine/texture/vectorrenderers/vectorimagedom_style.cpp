// Paint resolution of a node's style.
#include "engine/texture/vectorrenderers/vectorimagedom_style.h"

namespace Vellum::VectorImageDOM
{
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
} // namespace Vellum::VectorImageDOM
