// The vector image renderer built on Anti-Grain Geometry: rasterises a vector image document into a fresh
// BGRA image on every Render.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_irenderable.h"
#include "engine/texture/vectorrenderers/vectorimagerenderer.h"

namespace Vellum
{
// Holds the root of a document (optionally owning it) and renders it whole. Nothing of one Render survives
// into the next. Main thread only.
class AggImageSource : public VectorImageRenderer
{
public:
    AggImageSource() = default;
    ~AggImageSource() override;
    AggImageSource(const AggImageSource&) = delete;
    AggImageSource& operator=(const AggImageSource&) = delete;

    // The image to render; with takeOwnership the source deletes it (on destruction or the next SetDocument).
    void SetDocument(VectorImageDOM::IRenderable* root, bool takeOwnership);
    VectorImageDOM::IRenderable* GetDocument() const { return m_root; }

    void SetBounds(const VellumRectangleT<float>* bounds) override;
    // A width or height above kMaxImageSize is clamped to it (with a warning). Without a document, with a zero
    // size or with bounds that are empty or not finite, the image stays transparent (the bounds case is
    // logged).
    TextureData* Render(const RenderParams& params) override;
    void ReleaseLayerData(TextureData* data) override;

private:
    void DropDocument();

    bool m_hasBounds = false;
    VellumRectangleT<float> m_bounds{0.0f, 0.0f, 0.0f, 0.0f};
    VectorImageDOM::IRenderable* m_root = nullptr;
    bool m_ownsRoot = false;
};
} // namespace Vellum
