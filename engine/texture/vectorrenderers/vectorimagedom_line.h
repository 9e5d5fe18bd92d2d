// A straight line node of a vector image.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"

namespace Vellum::VectorImageDOM
{
// A line has no inside: it is never filled unless it says so itself, and it is stroked with the inherited
// stroke colour even where no ancestor sets a stroke.
class Line : public BaseRenderable
{
public:
    explicit Line(Document& document) : BaseRenderable(document) {}
    bool IsType(RenderableType type) const override { return type == RT_LINE || BaseRenderable::IsType(type); }
    using BaseRenderable::Render;
    void Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const override;

    Vector2 start{0.0f, 0.0f};
    Vector2 end{0.0f, 0.0f};

protected:
    VellumRectangleT<float> GetOwnBounds() const override;
    void RenderShape(const RenderContext& context, IRenderSink& sink) const override;
};
} // namespace Vellum::VectorImageDOM
