// Bounds and rendering of a use node through its target.
#include "engine/texture/vectorrenderers/vectorimagedom_use.h"

#include "engine/debug/debugreport.h"

namespace Vellum::VectorImageDOM
{
// Bounds and rendering take the same route: resolve the target, enter this node in the walk, hand
// the call to the target, leave. A missing target or a refused Enter yields a zero rectangle or
// draws nothing.
VellumRectangleT<float> Use::GetBounds(RenderWalk& walk) const
{
    const IRenderable* const node = target.Get();
    if (node == nullptr)
    {
        DEBUG_WARNING("VectorImageDOM::Use doesn't point to a renderable!");
        return VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (!walk.Enter(this))
    {
        return VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const VellumRectangleT<float> bounds = node->GetTransformedBounds(walk);
    walk.Leave();
    return bounds;
}

void Use::Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const
{
    const IRenderable* const node = target.Get();
    if (node == nullptr)
    {
        DEBUG_WARNING("VectorImageDOM::Use doesn't point to a renderable!");
        return;
    }
    if (!walk.Enter(this))
    {
        // No Leave here: a refused Enter pushed nothing, so popping would remove an enclosing
        // container from the path.
        return;
    }
    node->Render(ContextFor(parent), sink, walk);
    walk.Leave();
}
} // namespace Vellum::VectorImageDOM
