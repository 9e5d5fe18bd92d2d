// The nodes of the vector image model: the node interface, its common base, groups and the shapes. Nodes
// never draw pixels: Render describes each shape to a render sink, and bounds come from stored geometry.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_pathdata.h"
#include "engine/texture/vectorrenderers/vectorimagedom_reference.h"
#include "engine/texture/vectorrenderers/vectorimagedom_walk.h"

#include <vector>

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

// Every node. Bounds are in the node's own coordinates before its own transform; a zero rectangle means no
// bounds. The walk forms guard against "use" cycles (RenderWalk); the plain forms start a fresh walk.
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

// Common base: the owning document and the node's style. Construction registers the node with its document,
// which then owns it (nodes are created with new and deleted only by the document).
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

// Children in drawing order. A child reference either holds a node created for this group or follows the
// document's reference for an id ("use").
class GeometryGroup : public BaseRenderable
{
public:
    explicit GeometryGroup(Document& document) : BaseRenderable(document) {}

    bool IsType(RenderableType type) const override
    {
        return type == RT_GEOMETRY_GROUP || BaseRenderable::IsType(type);
    }
    // Appends a copy of child; a node of another document is reported and appended all the same.
    void AddChild(RenderableReference child);
    const std::vector<RenderableReference>& GetChildren() const { return m_children; }
    void ClearChildren() { m_children.clear(); }

    using BaseRenderable::GetBounds;
    using BaseRenderable::Render;
    VellumRectangleT<float> GetBounds(RenderWalk& walk) const override;
    void Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const override;

protected:
    GeometryGroup(Document& document, DocumentTag tag) : BaseRenderable(document, tag) {}
    // The union of the children's transformed bounds (zero children skipped).
    VellumRectangleT<float> ChildrenBounds(RenderWalk& walk) const;

private:
    std::vector<RenderableReference> m_children;
};

// Draws another node (a model node kind the SVG reader does not produce: it builds "use" as a group).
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

// Stroked with the inherited stroke even when no stroke is set anywhere; never filled unless it says so.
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

class Rect : public BaseRenderable
{
public:
    explicit Rect(Document& document) : BaseRenderable(document) {}
    bool IsType(RenderableType type) const override { return type == RT_RECT || BaseRenderable::IsType(type); }

    VellumRectangleT<float> rect{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 cornerRadii{0.0f, 0.0f}; // rx, ry; limited to half the size when drawn

    // The outline as path commands (square corners when either radius is 0).
    void Outline(IPathSink& sink) const;

protected:
    VellumRectangleT<float> GetOwnBounds() const override { return rect; }
    void RenderShape(const RenderContext& context, IRenderSink& sink) const override;
};

// Also the node of SVG circles (equal radii). Draws nothing unless both radii are positive.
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

// Open polyline; draws nothing with fewer than two points.
class Polyline : public BaseRenderable
{
public:
    explicit Polyline(Document& document) : BaseRenderable(document) {}
    bool IsType(RenderableType type) const override
    {
        return type == RT_POLYLINE || BaseRenderable::IsType(type);
    }
    // Recomputes bounds from points; with no points they stay as they were.
    void UpdateBounds();

    VellumRectangleT<float> bounds{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vector2> points;

protected:
    VellumRectangleT<float> GetOwnBounds() const override { return bounds; }
    void RenderShape(const RenderContext& context, IRenderSink& sink) const override;
    virtual bool IsClosed() const { return false; }
};

// A polyline closed back to its first point.
class Polygon : public Polyline
{
public:
    explicit Polygon(Document& document) : Polyline(document) {}
    bool IsType(RenderableType type) const override { return type == RT_POLYGON || Polyline::IsType(type); }

protected:
    bool IsClosed() const override { return true; }
};
} // namespace Vellum::VectorImageDOM
