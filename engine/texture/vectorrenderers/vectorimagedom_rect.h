// A rectangle node of a vector image, with optional rounded corners.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"

namespace Vellum::VectorImageDOM
{
class Rect : public BaseRenderable
{
public:
    explicit Rect(Document& document) : BaseRenderable(document) {}
    bool IsType(RenderableType type) const override { return type == RT_RECT || BaseRenderable::IsType(type); }

    VellumRectangleT<float> rect{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 cornerRadii{0.0f, 0.0f}; // rx, ry; limited to half the size when drawn

    // The outline as path commands: square corners when either radius is 0, else four quarter arcs.
    void Outline(IPathSink& sink) const;

protected:
    VellumRectangleT<float> GetOwnBounds() const override { return rect; }
    void RenderShape(const RenderContext& context, IRenderSink& sink) const override;
};
} // namespace Vellum::VectorImageDOM
