// The texture file reader for SVG images: parses the document and rasterises it once at its own size.
#pragma once

#include "engine/texture/texturesource.h"
#include "engine/texture/vectorrenderers/vectorimagerenderer.h"

namespace Vellum
{
// The texture data of an SVG file: the image rendered at the document's bounds (viewBox, or the content's
// bounds), one BGRA level. Owns the renderer, which owns the document.
class SVGTextureLayerData : public TextureData
{
public:
    // Renders at once. Bounds whose size is not finite or under one pixel give a 1 x 1 transparent image
    // (logged); larger than the renderer's limit are clamped to it.
    explicit SVGTextureLayerData(const SmartPtr<VectorImageRenderer>& renderer);
    ~SVGTextureLayerData() override;

    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override;

private:
    SmartPtr<VectorImageRenderer> m_renderer;
    TextureData* m_image = nullptr; // from m_renderer->Render, given back on destruction
};

// The loader's SVG slot: a new SVGTextureLayerData (owned by the caller) when data is an XML document with an
// "svg" root, null otherwise (data that is not XML at all is refused quietly, so the later readers get it).
TextureData* ReadSVGTexture(const u8* data, u32 size);
} // namespace Vellum
