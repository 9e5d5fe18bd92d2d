// A path node of a vector image: its geometry is a recorded PathData.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"
#include "engine/texture/vectorrenderers/vectorimagedom_pathdata.h"

namespace Vellum::VectorImageDOM
{
class Path : public BaseRenderable
{
public:
    explicit Path(Document& document) : BaseRenderable(document) {}
    bool IsType(RenderableType type) const override { return type == RT_PATH || BaseRenderable::IsType(type); }

    PathData data;

protected:
    VellumRectangleT<float> GetOwnBounds() const override { return data.GetBounds(); }
    void RenderShape(const RenderContext& context, IRenderSink& sink) const override;
};
} // namespace Vellum::VectorImageDOM
