// One render: the image's bounds mapped onto the pixels, an AGG pipeline over the layer's buffer, and the
// document walked into the render sink.
#include "engine/texture/vectorrenderers/aggimagesource.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/vectorrenderers/aggimagelayerdata.h"
#include "engine/texture/vectorrenderers/aggrendersink.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
// Turns a document tree into a new heap image. Render picks the bounds, allocates the layer,
// builds one matrix from document space to pixels and lets the root draw itself through a sink
// into the layer's memory. Only the document, its ownership flag and the optional bounds carry
// over between renders. SetDocument has to come before Render for anything to be drawn, and the
// returned image goes back through ReleaseLayerData.
AggImageSource::~AggImageSource()
{
    DropDocument();
}

void AggImageSource::DropDocument()
{
    if (m_ownsRoot)
    {
        delete m_root;
    }
    m_root = nullptr;
    m_ownsRoot = false;
}

void AggImageSource::SetDocument(VectorImageDOM::IRenderable* root, bool takeOwnership)
{
    // Setting the same root again must not delete it; only the ownership flag changes.
    if (root != m_root)
    {
        DropDocument();
    }
    m_root = root;
    m_ownsRoot = takeOwnership && root != nullptr;
}

void AggImageSource::SetBounds(const VellumRectangleT<float>* bounds)
{
    // Null drops the override, so Render asks the root for its bounds again.
    m_hasBounds = bounds != nullptr;
    if (bounds != nullptr)
    {
        m_bounds = *bounds;
    }
}

TextureData* AggImageSource::Render(const RenderParams& params)
{
    u32 width = params.width;
    u32 height = params.height;
    if (width > kMaxImageSize || height > kMaxImageSize)
    {
        DEBUG_WARNING("AggImageSource::Render> A %u x %u image is clamped to %u pixels on each side", width, height,
                      kMaxImageSize);
        // The matrix below uses the clamped sides, so an oversized request is drawn smaller, not
        // cropped.
        width = width < kMaxImageSize ? width : kMaxImageSize;
        height = height < kMaxImageSize ? height : kMaxImageSize;
    }
    AggImageLayerData* layer = new AggImageLayerData();
    if (m_root == nullptr)
    {
        layer->Init(AggImageLayerData::MakeInfo(u16(width), u16(height)));
        return layer;
    }

    const VellumRectangleT<float> bounds = m_hasBounds ? m_bounds : m_root->GetBounds();
    const double boundsWidth = double(bounds.right) - bounds.left;
    const double boundsHeight = double(bounds.bottom) - bounds.top;
    // The negated comparisons also catch NaN, for which "greater than" is false.
    if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top) || !(boundsWidth > 0.0) ||
        !(boundsHeight > 0.0) || !std::isfinite(boundsWidth) || !std::isfinite(boundsHeight))
    {
        DEBUG_LOG("AggImageSource::Render> The image's bounds (%g, %g)-(%g, %g) are empty or not finite; nothing "
                  "is drawn",
                  bounds.left, bounds.top, bounds.right, bounds.bottom);
        layer->Init(AggImageLayerData::MakeInfo(u16(width), u16(height)));
        return layer;
    }
    // The sink writes every pixel: zero where nothing is drawn, and no zero first where opaque paint covers.
    layer->Init(AggImageLayerData::MakeInfo(u16(width), u16(height)), AggImageLayerData::Contents::Unwritten);
    // A zero side or a failed allocation leaves no buffer to draw into.
    if (layer->GetBuffer() == nullptr)
    {
        return layer;
    }

    agg::rendering_buffer buffer(layer->GetBuffer(), width, height, int(width * 4));
    AggPixelFormat pixels(buffer);
    AggBaseRenderer renderer(pixels);
    AggRasterizer rasterizer;
    rasterizer.clip_box(0.0, 0.0, double(width), double(height));
    AggScanline scanline;

    // The bounds onto -0.5..0.5, then the placement, then onto the pixels.
    Matrix32 placement = Matrix32::Identity();
    // With bounds from 10 to 30 across, an identity placement and a width of 100, x = 30 becomes
    // 20, 1, 0.5, 50 and finally 100, while x = 10 ends at 0.
    placement.Translate(-bounds.left, -bounds.top);
    placement.Scale(float(1.0 / boundsWidth), float(1.0 / boundsHeight));
    placement.Translate(-0.5f, -0.5f);
    placement.Multiply(params.placement);
    placement.Scale(float(width), float(height));
    placement.Translate(float(width) * 0.5f, float(height) * 0.5f);

    AggRenderSink sink(renderer, rasterizer, scanline, AggRenderSink::Buffer::Unwritten);
    VectorImageDOM::RenderContext context;
    context.transform = placement;
    m_root->Render(context, sink);
    // Must follow all drawing: it zeroes the blocks left unwritten and turns the marked
    // premultiplied pixels into straight alpha.
    sink.FinishImage();
    return layer;
}

void AggImageSource::ReleaseLayerData(TextureData* data)
{
    delete data;
}
} // namespace Vellum
