// An open polyline node of a vector image.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"

#include <vector>

namespace Vellum::VectorImageDOM
{
// Draws nothing with fewer than two points.
class Polyline : public BaseRenderable
{
public:
    explicit Polyline(Document& document) : BaseRenderable(document) {}
    bool IsType(RenderableType type) const override
    {
        return type == RT_POLYLINE || BaseRenderable::IsType(type);
    }
    // Recomputes bounds from points (call after filling them); with no points they stay as they were.
    void UpdateBounds();

    VellumRectangleT<float> bounds{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vector2> points;

protected:
    VellumRectangleT<float> GetOwnBounds() const override { return bounds; }
    void RenderShape(const RenderContext& context, IRenderSink& sink) const override;
    virtual bool IsClosed() const { return false; }
};
} // namespace Vellum::VectorImageDOM
