// A closed polygon node of a vector image: a polyline closed back to its first point.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_polyline.h"

namespace Vellum::VectorImageDOM
{
class Polygon : public Polyline
{
public:
    explicit Polygon(Document& document) : Polyline(document) {}
    bool IsType(RenderableType type) const override { return type == RT_POLYGON || Polyline::IsType(type); }

protected:
    bool IsClosed() const override { return true; }
};
} // namespace Vellum::VectorImageDOM
