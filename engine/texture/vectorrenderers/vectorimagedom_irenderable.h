// The interface of every vector image node, the node kinds and the reference type that links nodes.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/texture/vectorrenderers/vectorimagedom_reference.h"
#include "engine/texture/vectorrenderers/vectorimagedom_rendersink.h"
#include "engine/texture/vectorrenderers/vectorimagedom_walk.h"

namespace Vellum::VectorImageDOM
{
class Document;

enum RenderableType : u32
{
    RT_DOCUMENT = 0,
    RT_GEOMETRY_GROUP = 1,
    RT_ELLIPSE = 2,
    RT_LINE = 3,
    RT_PATH = 4,
    RT_POLYGON = 5,
    RT_POLYLINE = 6,
    RT_RECT = 7,
    RT_USE = 8,
};

// Nodes never draw pixels: Render describes each shape to a render sink, and bounds come from stored
// geometry. Bounds are in the node's own coordinates before its own transform; a zero rectangle means no
// bounds. The walk forms carry the guard against "use" cycles (RenderWalk); the plain forms start a fresh
// walk.
class IRenderable
{
public:
    virtual ~IRenderable() = default;
    virtual VellumRectangleT<float> GetBounds() const = 0;
    // GetBounds mapped through the node's own transform (never an ancestor's).
    virtual VellumRectangleT<float> GetTransformedBounds() const = 0;
    virtual Style& GetStyle() = 0;
    virtual Document& GetDocument() = 0;
    // True for the node's own type and the types of its bases.
    virtual bool IsType(RenderableType type) const = 0;
    // Draws the node into sink, inheriting parent.
    virtual void Render(const RenderContext& parent, IRenderSink& sink) const = 0;

    virtual VellumRectangleT<float> GetBounds(RenderWalk& walk) const = 0;
    virtual VellumRectangleT<float> GetTransformedBounds(RenderWalk& walk) const = 0;
    virtual void Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const = 0;
};

using RenderableReference = Utility::PropagatableReference<IRenderable>;
} // namespace Vellum::VectorImageDOM
