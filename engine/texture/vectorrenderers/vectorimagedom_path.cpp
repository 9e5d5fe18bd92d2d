// Path rendering: the recorded commands framed as one shape.
#include "engine/texture/vectorrenderers/vectorimagedom_path.h"

namespace Vellum::VectorImageDOM
{
void Path::RenderShape(const RenderContext& context, IRenderSink& sink) const
{
    sink.BeginShape(context, GetOwnBounds());
    data.Replay(sink);
    sink.EndPath();
    sink.RenderShape();
}
} // namespace Vellum::VectorImageDOM
