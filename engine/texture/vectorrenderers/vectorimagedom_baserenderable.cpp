// Registration with the document, transformed bounds and the plain entry points of the node walks.
#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"

#include "engine/texture/vectorrenderers/vectorimagedom_document.h"

namespace Vellum::VectorImageDOM
{
BaseRenderable::BaseRenderable(Document& document) : m_document(&document)
{
    document.RegisterRenderable(this);
}

// Stores only the address, because the document is still under construction and its node list does
// not exist yet. If the document were in its own list, its destructor would delete it again.
BaseRenderable::BaseRenderable(Document& document, DocumentTag) : m_document(&document) {}

VellumRectangleT<float> BaseRenderable::GetBounds() const
{
    // Each outside call starts a fresh walk, so no state carries over from an earlier query.
    RenderWalk walk;
    return GetBounds(walk);
}

VellumRectangleT<float> BaseRenderable::GetTransformedBounds() const
{
    RenderWalk walk;
    return GetTransformedBounds(walk);
}

void BaseRenderable::Render(const RenderContext& parent, IRenderSink& sink) const
{
    RenderWalk walk;
    Render(parent, sink, walk);
}

VellumRectangleT<float> BaseRenderable::GetTransformedBounds(RenderWalk& walk) const
{
    const VellumRectangleT<float> bounds = GetBounds(walk);
    // Only this node's own transform is applied, which leaves the result in its parent's
    // coordinates.
    return m_style.transform.IsSet() ? m_style.transform.Get().TransformBounds(bounds) : bounds;
}

void BaseRenderable::Render(const RenderContext& parent, IRenderSink& sink, RenderWalk&) const
{
    RenderShape(ContextFor(parent), sink);
}

RenderContext BaseRenderable::ContextFor(const RenderContext& parent) const
{
    // Refining a copy keeps this node's style from leaking into its siblings through the parent
    // context.
    RenderContext context = parent;
    context.ApplyStyle(m_style);
    return context;
}
} // namespace Vellum::VectorImageDOM
