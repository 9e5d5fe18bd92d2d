// The render sink that rasterises vector image shapes with Anti-Grain Geometry into a BGRA image. Private to
// the AGG image source (it carries AGG's types); nothing outside this folder includes it.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_rendersink.h"

#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_scanline_p.h>
#include <agg_span_allocator.h>
#include <agg_trans_affine.h>

#include <vector>

namespace Vellum
{
// Premultiplied B, G, R, A pixels to straight alpha, in place, in the rectangle of pixels (left, top) to
// (right, bottom) inclusive of an image width pixels wide; transparent and opaque pixels stay as they are.
void DemultiplyImage(u8* pixels, u32 width, s32 left, s32 top, s32 right, s32 bottom);

// Drawing blends straight-alpha colours into a premultiplied buffer (no division per blended pixel); the
// finished image is turned back to straight alpha once (DemultiplyImage).
using AggPixelFormat = agg::pixfmt_bgra32; // bytes B, G, R, A
using AggBaseRenderer = agg::renderer_base<AggPixelFormat>;
using AggRasterizer = agg::rasterizer_scanline_aa<>;
using AggScanline = agg::scanline_p8;

// Lives for one Render. Each shape is filled (with its fill rule), then stroked (always non-zero, so a stroke
// that crosses itself is painted everywhere). Strokes have the format's default miter joins (limit 4) and
// butt caps; a stroke width of 0 or less draws a 0.6-pixel hairline whatever the scale. Curves and ellipses
// are flattened to within half a pixel of the image, whatever the transform's scale: enlarged images stay
// smooth and shrunk ones cost no more than their pixels. Shapes reaching millions of pixels beyond the image,
// or with coordinates that are not finite, are skipped with a warning.
//
// One render may do kMaxDrawingWork of drawing (vertices rasterised, spans and pixels blended, each charged
// by its cost: about twenty coats of opaque paint over a 4096 x 4096 image, or thousands over a small one),
// so that however few bytes ask for more, an image takes about half a second at most. A shape that finds the
// budget spent is not drawn, nor is anything after it (one warning): the image is returned as drawn so far.
class AggRenderSink : public VectorImageDOM::IRenderSink
{
public:
    static constexpr u64 kMaxDrawingWork = 1000000000;

    AggRenderSink(AggBaseRenderer& renderer, AggRasterizer& rasterizer, AggScanline& scanline);

    void MoveTo(Vector2 point) override;
    void LineTo(Vector2 point) override;
    void CubicTo(Vector2 control1, Vector2 control2, Vector2 end) override;
    void QuadTo(Vector2 control, Vector2 end) override;
    void ArcTo(Vector2 radii, float rotation, bool largeArc, bool sweep, Vector2 end) override;
    void ClosePath() override;
    void EndPath() override {}

    void BeginShape(const VectorImageDOM::RenderContext& context, VellumRectangleT<float> bounds) override;
    void RenderShape() override;
    void DrawEllipse(const VectorImageDOM::RenderContext& context, float cx, float cy, float rx, float ry) override;

    // The pixels anything was drawn on so far (inclusive; false when nothing was drawn).
    bool GetDrawnPixels(s32& left, s32& top, s32& right, s32& bottom) const;

private:
    // A drawing command needs a current point: the start of a just-closed subpath, or (0, 0) before any.
    void EnsureCurrentPoint();
    // False, with one warning per render, for a shape (the box of its points, before the transform) that would
    // reach beyond the range AGG's fixed-point rasteriser draws in reasonable time.
    bool FitsTheRasteriser(double minX, double minY, double maxX, double maxY) const;
    // False, with the warning, once the drawing budget is spent; counts the shapes asked about.
    bool HasDrawingBudget();
    template <class VertexSource> void FillAndStroke(VertexSource& source);
    // Rasterises the source's vertices, charged to the budget.
    template <class VertexSource> void AddPath(VertexSource& source);
    // AGG's scanline loop: paintSpan(span, y, length in pixels) for each span of the rasterised shape, each
    // charged to the budget with pixelWork a pixel (partialPixelWork where the span is not fully covered).
    template <class PaintSpan> void SweepSpans(u32 pixelWork, u32 partialPixelWork, PaintSpan paintSpan);
    void DrawPaint(const VectorImageDOM::PaintMethod& paint, float opacity);
    void DrawGradient(const VectorImageDOM::ComplexPaintMethod& gradient);
    template <class GradientFunction>
    void DrawSpread(const GradientFunction& function, const VectorImageDOM::ComplexPaintMethod& gradient,
                    const agg::trans_affine& gradientMatrix);
    template <class GradientFunction, class Spread>
    void RenderGradient(const GradientFunction& function, const VectorImageDOM::ComplexPaintMethod& gradient,
                        const agg::trans_affine& gradientMatrix);
    // A gradient's 256 colours, also as premultiplied B, G, R, A pixels for an opaque table.
    struct GradientTable
    {
        agg::rgba8 colours[256];
        u32 pixels[256];
        bool opaque = false; // every colour has alpha 255
    };
    // Blends the rasterizer's scanlines with the table entries the generator picks for each span.
    template <class SpanGenerator>
    void RenderSpans(SpanGenerator& spans, const GradientTable& table, u32 pixelWork);
    void FillSolid(Colour colour);
    // True when the run of length pixels from (x, y) lies inside the image.
    bool IsInside(int x, int y, unsigned length) const;
    // Blends colours[entryAt(i)] over pixel i of a fully covered run inside the image, as AGG's blender does.
    template <class EntryAt>
    void BlendCoveredRun(int x, int y, unsigned length, const agg::rgba8* colours, EntryAt entryAt);
    // True when every pixel of the image maps (through toGradient) into the range AGG's gradient spans hold.
    bool GradientFitsTheSpans(const agg::trans_affine& toGradient) const;

    AggBaseRenderer& m_renderer;
    AggRasterizer& m_rasterizer;
    AggScanline& m_scanline;
    VellumRectangleT<float> m_bounds{0.0f, 0.0f, 0.0f, 0.0f}; // the shape's own bounds, for bounding-box units
    VectorImageDOM::RenderContext m_context;
    agg::trans_affine m_transform; // m_context.transform widened
    agg::path_storage m_path;
    agg::span_allocator<agg::rgba8> m_spanColours; // kept across shapes
    // The last blend of each colour of the current paint (numbered, so a new paint needs no clearing).
    struct BlendMemo
    {
        u32 paint = 0;
        u32 background = 0;
        u32 result = 0;
    };
    BlendMemo m_blendMemo[256];
    u32 m_paintNumber = 0;
    std::vector<u16> m_spanEntries; // table entries (not bytes, which alias everything), kept across shapes
    Vector2 m_subpathStart{0.0f, 0.0f};
    bool m_subpathClosed = false;
    mutable bool m_reportedOversize = false;
    u64 m_work = 0; // drawing done so far, in the budget's units
    u32 m_shapeNumber = 0;
    bool m_budgetSpent = false;
    s32 m_drawnLeft = 0x7FFFFFFF;
    s32 m_drawnTop = 0x7FFFFFFF;
    s32 m_drawnRight = -0x7FFFFFFF;
    s32 m_drawnBottom = -0x7FFFFFFF;
};
} // namespace Vellum
