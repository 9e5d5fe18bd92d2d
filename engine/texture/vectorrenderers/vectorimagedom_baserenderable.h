// The common base of every vector image node: its document and its style.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_irenderable.h"

namespace Vellum::VectorImageDOM
{
// Construction registers the node with its document, which then owns it (nodes are created with new and
// deleted only by the document).
class BaseRenderable : public IRenderable
{
public:
    explicit BaseRenderable(Document& document);
    BaseRenderable(const BaseRenderable&) = delete;
    BaseRenderable& operator=(const BaseRenderable&) = delete;

    VellumRectangleT<float> GetBounds() const override;
    VellumRectangleT<float> GetTransformedBounds() const override;
    Style& GetStyle() override { return m_style; }
    const Style& GetStyle() const { return m_style; }
    Document& GetDocument() override { return *m_document; }
    const Document& GetDocument() const { return *m_document; }
    bool IsType(RenderableType) const override { return false; }
    void Render(const RenderContext& parent, IRenderSink& sink) const override;

    VellumRectangleT<float> GetTransformedBounds(RenderWalk& walk) const override;
    // Leaves need no walk: they answer from their own geometry.
    VellumRectangleT<float> GetBounds(RenderWalk&) const override { return GetOwnBounds(); }
    void Render(const RenderContext& parent, IRenderSink& sink, RenderWalk&) const override;

protected:
    struct DocumentTag
    {
    };
    // The document's own base: not registered with itself.
    BaseRenderable(Document& document, DocumentTag);

    // Leaves override these two; containers override the walk forms instead.
    virtual VellumRectangleT<float> GetOwnBounds() const { return VellumRectangleT<float>(0, 0, 0, 0); }
    virtual void RenderShape(const RenderContext&, IRenderSink&) const {}
    // The parent context refined by this node's style.
    RenderContext ContextFor(const RenderContext& parent) const;

private:
    Document* m_document;
    Style m_style;
};
} // namespace Vellum::VectorImageDOM
