// A vector image node that draws another node of the same document.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"

namespace Vellum::VectorImageDOM
{
// A node kind of the model that the SVG reader does not produce (it builds "use" as a group holding the
// document's reference). Without a target it warns and draws nothing.
class Use : public BaseRenderable
{
public:
    explicit Use(Document& document) : BaseRenderable(document), target(nullptr, true) {}
    bool IsType(RenderableType type) const override { return type == RT_USE || BaseRenderable::IsType(type); }

    using BaseRenderable::GetBounds;
    using BaseRenderable::Render;
    VellumRectangleT<float> GetBounds(RenderWalk& walk) const override;
    void Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const override;

    RenderableReference target;
};
} // namespace Vellum::VectorImageDOM
