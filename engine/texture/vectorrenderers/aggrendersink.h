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
// count premultiplied B, G, R, A pixels from pixels on to straight alpha, in place; transparent and opaque
// pixels stay as they are.
void DemultiplyPixels(u8* pixels, u32 count);

// Drawing blends straight-alpha colours into a premultiplied buffer (no division per blended pixel); the
// finished image is turned back to straight alpha once (AggRenderSink::FinishImage).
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

    // What the renderer's buffer holds before drawing: zero, or anything (the sink then writes every pixel:
    // zero before its first paint, unless opaque paint covers it whole first, and zero at FinishImage where
    // nothing was drawn).
    enum class Buffer
    {
        Cleared,
        Unwritten,
    };
    AggRenderSink(AggBaseRenderer& renderer, AggRasterizer& rasterizer, AggScanline& scanline,
                  Buffer buffer = Buffer::Cleared);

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

    // Zeroes what was never drawn on (over an unwritten buffer), then turns the drawn image from
    // premultiplied to straight alpha where paint may have left a pixel between transparent and opaque
    // (transparent and opaque pixels stay as they are).
    void FinishImage();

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
    // opaquePaint: every pixel of a fully covered span comes out opaque.
    template <class PaintSpan>
    void SweepSpans(u32 pixelWork, u32 partialPixelWork, bool opaquePaint, PaintSpan paintSpan);
    // Notes that the run of length pixels from (x, y), inside the image, may have been left translucent.
    void MarkTranslucent(int x, int y, unsigned length);
    // Over an unwritten buffer, before the run of length pixels from (x, y) is painted: zeroes the blocks of
    // the run not written yet, except those the run paints whole when overwritten (opaque over full cover).
    void PrepareRun(int x, int y, unsigned length, bool overwritten);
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
    // Writes an opaque colour over a fully covered run inside the image.
    void FillOpaqueRun(int x, int y, unsigned length, const agg::rgba8& colour);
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
    // A radial gradient span's points and values, kept across shapes.
    std::vector<int> m_gradientXs;
    std::vector<int> m_gradientYs;
    std::vector<int> m_gradientValues;
    Vector2 m_subpathStart{0.0f, 0.0f};
    bool m_subpathClosed = false;
    mutable bool m_reportedOversize = false;
    u64 m_work = 0; // drawing done so far, in the budget's units
    u32 m_shapeNumber = 0;
    bool m_budgetSpent = false;
    // One bit for each block of kMarkBlock pixels of each row that paint may have left translucent:
    // m_markWords words a row. Fully covered runs of opaque paint leave no mark, so the image's straight
    // alpha is made again only around edges and translucent paint.
    static constexpr u32 kMarkBlock = 16;
    std::vector<u64> m_marks;
    u32 m_markWords = 0;
    // Over an unwritten buffer: the blocks written so far (zeroed or painted whole), laid out as m_marks.
    bool m_unwritten = false;
    std::vector<u64> m_written;
};
} // namespace Vellum
