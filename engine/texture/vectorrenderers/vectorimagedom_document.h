// The root of a vector image: a group that owns every node and gradient of the image, its id table and its
// view box.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_geometrygroup.h"
#include "engine/texture/vectorrenderers/vectorimagedom_gradient.h"

#include <map>
#include <memory>
#include <vector>

namespace Vellum::VectorImageDOM
{
// Built once by the reader, then only read. Every node registers itself at construction and is deleted
// here; references between nodes never own. Gradients stored with SetComplexPaintMethod are owned here too,
// including those a later gradient of the same id replaces.
class Document : public GeometryGroup
{
public:
    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool IsType(RenderableType type) const override { return type == RT_DOCUMENT || GeometryGroup::IsType(type); }

    // Called by the constructor of every other node; the document takes ownership.
    void RegisterRenderable(IRenderable* node);

    // The four numbers of an SVG viewBox in their order: stored as (minX, minY, minX + width, minY + height).
    void SetViewBox(float minX, float minY, float width, float height);
    const VellumRectangleT<float>& GetViewBox() const { return m_viewBox; }

    // Stores gradient under id and takes ownership; an earlier gradient of that id stays owned (something may
    // still point at it) but is no longer found.
    void SetComplexPaintMethod(const AsciiString& id, ComplexPaintMethod* gradient);
    // The gradient stored under id, or null.
    ComplexPaintMethod* GetComplexPaintMethod(const AsciiString& id) const;

    // The authoritative reference of id, created empty (propagating, no target) when missing. Copies of it
    // see a target bound later.
    RenderableReference& GetReference(const AsciiString& id);
    // Binds id to node unless it is bound already: the first definition of an id wins.
    void SetReference(const AsciiString& id, IRenderable* node);

    u32 GetRenderableCount() const { return u32(m_renderables.size()); }

    using GeometryGroup::GetBounds;
    // The view box when there is one; otherwise the content's bounds with left and top raised to 0. Finite
    // geometry under a large scale can still give infinite bounds: whoever sizes an image from them checks.
    VellumRectangleT<float> GetBounds(RenderWalk& walk) const override;

private:
    std::map<AsciiString, ComplexPaintMethod*> m_paints;
    std::vector<std::unique_ptr<ComplexPaintMethod>> m_ownedPaints; // every gradient ever stored
    std::map<AsciiString, RenderableReference> m_references;        // entries never move: authorities
    std::vector<IRenderable*> m_renderables;                        // owned, in creation order
    VellumRectangleT<float> m_viewBox{0.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace Vellum::VectorImageDOM
