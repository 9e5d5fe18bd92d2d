// An ellipse node of a vector image (also the node of circles, with equal radii).
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"

namespace Vellum::VectorImageDOM
{
// Draws nothing unless both radii are positive; its bounds come from centre and radii all the same.
class Ellipse : public BaseRenderable
{
public:
    explicit Ellipse(Document& document) : BaseRenderable(document) {}
    bool IsType(RenderableType type) const override
    {
        return type == RT_ELLIPSE || BaseRenderable::IsType(type);
    }

    Vector2 centre{0.0f, 0.0f};
    Vector2 radii{0.0f, 0.0f};

protected:
    VellumRectangleT<float> GetOwnBounds() const override;
    void RenderShape(const RenderContext& context, IRenderSink& sink) const override;
};
} // namespace Vellum::VectorImageDOM
