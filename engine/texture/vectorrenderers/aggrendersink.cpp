// Shapes to pixels: AGG's curve flattener, stroker and transform over the sink's path, solid and gradient
// paints.
#include "engine/texture/vectorrenderers/aggrendersink.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/vectorrenderers/gradientcolourtable.h"
#include "engine/texture/vectorrenderers/vectorimagedom_gradient.h"

#include <agg_array.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_ellipse.h>
#include <agg_renderer_scanline.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// AGG's rasterizer reads a vertex's coordinates only for drawing commands, which always set them; GCC cannot
// see that through the inlined ellipse source and warns about the stop command's unset ones.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace Vellum
{
namespace
{
using namespace VectorImageDOM;

constexpr double kHairlineWidth = 0.6; // pixels
constexpr double kMiterLimit = 4.0;    // the format's default
constexpr double kGradientScale = 256.0; // gradient space units per gradient length: one per table entry

agg::trans_affine ToAgg(const Matrix32& m)
{
    return agg::trans_affine(m.a, m.b, m.c, m.d, m.e, m.f);
}

agg::rgba8 ToAgg(Colour colour)
{
    return agg::rgba8(colour.r, colour.g, colour.b, colour.a);
}

bool IsFinite(const agg::trans_affine& m)
{
    return std::isfinite(m.sx) && std::isfinite(m.shy) && std::isfinite(m.shx) && std::isfinite(m.sy) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Inverts m in place; false when it has no usable inverse (singular or not finite).
bool Invert(agg::trans_affine& m)
{
    const double determinant = m.determinant();
    if (!IsFinite(m) || !std::isfinite(determinant) || determinant == 0.0)
        return false;
    m.invert();
    return IsFinite(m);
}

template <class Stroke> void SetStrokeStyle(Stroke& stroke, double width, double approximationScale)
{
    stroke.width(width);
    stroke.line_join(agg::miter_join);
    stroke.line_cap(agg::butt_cap);
    stroke.inner_join(agg::inner_round);
    stroke.miter_limit(kMiterLimit);
    stroke.approximation_scale(approximationScale);
}

// AGG's rasteriser holds pixel coordinates as 24.8 fixed point, and its curve flattener subdivides a curve
// as often as its size asks: geometry must stay well inside that range to be drawn in finite time.
constexpr double kMaxDeviceCoordinate = 4.0e6; // pixels from the image's corner

// 255 / alpha in 16.16 fixed point, rounded: a division per channel becomes a multiplication.
struct ReciprocalTable
{
    u32 values[256];
    ReciprocalTable()
    {
        values[0] = 0;
        for (u32 alpha = 1; alpha < 256; ++alpha)
            values[alpha] = (255u * 65536u + alpha / 2) / alpha;
    }
};

// One premultiplied pixel with an alpha strictly between 0 and 255 to straight alpha.
inline void DemultiplyPixel(u8* pixel, const ReciprocalTable& reciprocals)
{
    const u32 reciprocal = reciprocals.values[pixel[3]];
    for (int c = 0; c < 3; ++c)
    {
        const u32 value = (u32(pixel[c]) * reciprocal + 32768u) >> 16;
        pixel[c] = u8(value < 255 ? value : 255);
    }
}

// The least scale curves are flattened for. A transform that shrinks more than this flattens finer than its
// pixels need, which stays cheap: at this scale the whole float range spans about seven million tolerances.
constexpr double kMinFlatteningScale = 1e-32;

// How far a transform stretches a length at most (its larger singular value), floored at kMinFlatteningScale:
// curves flattened to within half a pixel over this scale stay within half a pixel of their exact line in the
// image, and a drawing shrunk ever so far still flattens into few segments. The floor stands in for a
// transform that is not finite (such a shape is not drawn).
double FlatteningScale(const agg::trans_affine& m)
{
    const double sum = m.sx * m.sx + m.shy * m.shy + m.shx * m.shx + m.sy * m.sy;
    const double determinant = m.sx * m.sy - m.shx * m.shy;
    const double spread = std::sqrt(std::max(0.0, sum * sum - 4.0 * determinant * determinant));
    const double stretch = std::sqrt((sum + spread) * 0.5);
    return std::isfinite(stretch) && stretch > kMinFlatteningScale ? stretch : kMinFlatteningScale;
}

// What drawing costs, charged to the image's budget (AggRenderSink::kMaxDrawingWork) in units of about half a
// nanosecond, as measured on a 4096 x 4096 image: each vertex the rasteriser takes (flattened, stroked,
// transformed and clipped), each span it gives, and each pixel by how its paint is blended.
constexpr u64 kVertexWork = 160;
constexpr u64 kSpanWork = 400;
constexpr u32 kOpaquePixelWork = 3;  // a solid colour written over a fully covered run
constexpr u32 kBlendedPixelWork = 5; // a solid colour blended (translucent paint or partial cover)
constexpr u32 kLinearPixelWork = 5;
constexpr u32 kTranslucentLinearPixelWork = 6;
constexpr u32 kRadialPixelWork = 12;
constexpr u32 kTranslucentRadialPixelWork = 28;

// An AGG vertex source that charges each vertex read from it to a work counter the caller owns.
template <class Source> class CountedVertices
{
public:
    CountedVertices(Source& source, u64& work) : m_source(source), m_work(work) {}

    void rewind(unsigned pathId) { m_source.rewind(pathId); }
    unsigned vertex(double* x, double* y)
    {
        m_work += kVertexWork;
        return m_source.vertex(x, y);
    }

private:
    Source& m_source;
    u64& m_work;
};

// Gradient space as the span generators see it: kGradientScale table entries of gradient_subpixel_scale steps.
constexpr int kEntryShift = int(agg::gradient_subpixel_shift);
constexpr int kGradientLength = int(kGradientScale) << kEntryShift; // one whole gradient, a power of two
using SpanInterpolator = agg::span_interpolator_linear<>;
constexpr int kDownscaleShift = int(SpanInterpolator::subpixel_shift) - int(agg::gradient_subpixel_shift);
constexpr double kSubpixelScale = double(SpanInterpolator::subpixel_scale);

// Spread methods over a gradient value: masks where AGG's adaptors divide (the length is a power of two).
struct PadSpread
{
    static int Apply(int d) { return d; }
};
struct RepeatSpread
{
    static int Apply(int d) { return d & (kGradientLength - 1); }
};
struct ReflectSpread
{
    static int Apply(int d)
    {
        d &= 2 * kGradientLength - 1;
        return d >= kGradientLength ? 2 * kGradientLength - d : d;
    }
};

// The colour table entry of a gradient value.
inline u16 TableEntry(int d)
{
    d >>= kEntryShift;
    return u16(d < 0 ? 0 : (d > 255 ? 255 : d));
}

// The values of AGG's radial gradient functions at the points (xs[i], ys[i]) (gradient subpixel units), n of
// them, two at a time in double precision: the operations of AGG's calculate, in its order and with its
// rounding, so the values are AGG's own.
void RadialValues(const agg::gradient_radial_d& function, const int* xs, const int* ys, int* out, unsigned n)
{
    unsigned i = 0;
#if defined(__SSE2__)
    const __m128d half = _mm_set1_pd(0.5);
    for (; i + 2 <= n; i += 2)
    {
        const __m128d x = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(xs + i)));
        const __m128d y = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ys + i)));
        const __m128d d = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_cvttpd_epi32(_mm_add_pd(d, half)));
    }
#endif
    for (; i < n; ++i)
        out[i] = function.calculate(xs[i], ys[i], kGradientLength);
}

void RadialValues(const agg::gradient_radial_focus& function, const int* xs, const int* ys, int* out,
                  unsigned n)
{
    unsigned i = 0;
#if defined(__SSE2__)
    // The function's invariants as it keeps them: its radius and focus in whole subpixel units (the focus
    // already moved off the circle where it lay on it).
    const int r = agg::iround(function.radius() * double(agg::gradient_subpixel_scale));
    const int fx = agg::iround(function.focus_x() * double(agg::gradient_subpixel_scale));
    const int fy = agg::iround(function.focus_y() * double(agg::gradient_subpixel_scale));
    const double r2 = double(r) * double(r);
    const double mul = r / (r2 - (double(fx) * double(fx) + double(fy) * double(fy)));
    const __m128i focusX = _mm_set1_epi32(fx);
    const __m128i focusY = _mm_set1_epi32(fy);
    const __m128d fxd = _mm_set1_pd(double(fx));
    const __m128d fyd = _mm_set1_pd(double(fy));
    const __m128d r2d = _mm_set1_pd(r2);
    const __m128d muld = _mm_set1_pd(mul);
    const __m128d zero = _mm_setzero_pd();
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d minusHalf = _mm_set1_pd(-0.5);
    const __m128d noSign = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFll));
    for (; i + 2 <= n; i += 2)
    {
        const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(xs + i));
        const __m128i y = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(ys + i));
        const __m128d dx = _mm_cvtepi32_pd(_mm_sub_epi32(x, focusX));
        const __m128d dy = _mm_cvtepi32_pd(_mm_sub_epi32(y, focusY));
        const __m128d d2 = _mm_sub_pd(_mm_mul_pd(dx, fyd), _mm_mul_pd(dy, fxd));
        const __m128d d3 =
            _mm_sub_pd(_mm_mul_pd(r2d, _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy))), _mm_mul_pd(d2, d2));
        const __m128d v = _mm_mul_pd(
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, fxd), _mm_mul_pd(dy, fyd)), _mm_sqrt_pd(_mm_and_pd(d3, noSign))),
            muld);
        // AGG's iround: half away from zero, then towards zero.
        const __m128d negative = _mm_cmplt_pd(v, zero);
        const __m128d offset = _mm_or_pd(_mm_and_pd(negative, minusHalf), _mm_andnot_pd(negative, half));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_cvttpd_epi32(_mm_add_pd(v, offset)));
    }
#endif
    for (; i < n; ++i)
        out[i] = function.calculate(xs[i], ys[i], kGradientLength);
}

// A radial gradient function through AGG's span interpolator: the points of a span first, then their values
// two at a time (RadialValues); the table entry of a value is found with a shift where AGG's own generator
// divides per pixel. The three arrays are the sink's, kept across spans.
template <class GradientFunction, class Spread> class GradientSpans
{
public:
    GradientSpans(const agg::trans_affine& toGradient, const GradientFunction& function, std::vector<int>& xs,
                  std::vector<int>& ys, std::vector<int>& values)
        : m_toGradient(toGradient), m_function(function), m_xs(xs), m_ys(ys), m_values(values)
    {
    }

    // Fills span with the table entries of len pixels; true when they are all one (then only span[0] is set).
    bool Generate(u16* span, int x, int y, unsigned len)
    {
        if (m_xs.size() < len)
        {
            m_xs.resize(len);
            m_ys.resize(len);
            m_values.resize(len);
        }
        // A local interpolator: its steps stay in registers, where stores into the point arrays (ints, like
        // its own fields) would otherwise send them through memory at every pixel.
        SpanInterpolator interpolator(m_toGradient);
        interpolator.begin(x + 0.5, y + 0.5, len);
        int* const xs = m_xs.data();
        int* const ys = m_ys.data();
        for (unsigned i = 0; i < len; ++i)
        {
            int px = 0;
            int py = 0;
            interpolator.coordinates(&px, &py);
            xs[i] = px >> kDownscaleShift;
            ys[i] = py >> kDownscaleShift;
            ++interpolator;
        }
        RadialValues(m_function, xs, ys, m_values.data(), len);
        for (unsigned i = 0; i < len; ++i)
            span[i] = TableEntry(Spread::Apply(m_values[i]));
        return false;
    }

private:
    agg::trans_affine m_toGradient;
    const GradientFunction& m_function;
    std::vector<int>& m_xs;
    std::vector<int>& m_ys;
    std::vector<int>& m_values;
};

// A linear gradient (the value is gradient space x): the same steps as AGG's interpolator along x alone, and
// a span across which the value does not change (a gradient running down the image) is one colour. When the
// value does not depend on y (a gradient running across the image), a span at the place and length of the one
// before has its entries.
template <class Spread> class LinearGradientSpans
{
public:
    explicit LinearGradientSpans(const agg::trans_affine& toGradient)
        : m_toGradient(toGradient), m_acrossOnly(toGradient.shx == 0.0)
    {
    }

    bool Generate(u16* span, int x, int y, unsigned len)
    {
        if (m_acrossOnly && x == m_lastX && len == m_lastLength)
        {
            std::memcpy(span, m_last.data(), (m_lastAllOne ? 1 : len) * sizeof(u16));
            return m_lastAllOne;
        }
        const bool allOne = Compute(span, x, y, len);
        if (m_acrossOnly)
        {
            m_last.assign(span, span + (allOne ? 1 : len));
            m_lastX = x;
            m_lastLength = len;
            m_lastAllOne = allOne;
        }
        return allOne;
    }

private:
    bool Compute(u16* span, int x, int y, unsigned len) const
    {
        const double startX = x + 0.5;
        const double startY = y + 0.5;
        const double endX = startX + len;
        const agg::trans_affine& m = m_toGradient;
        const int x1 = agg::iround((startX * m.sx + startY * m.shx + m.tx) * kSubpixelScale);
        const int x2 = agg::iround((endX * m.sx + startY * m.shx + m.tx) * kSubpixelScale);
        if (x1 == x2)
        {
            span[0] = TableEntry(Spread::Apply(x1 >> kDownscaleShift));
            return true;
        }
        agg::dda2_line_interpolator dda(x1, x2, int(len));
        do
        {
            *span++ = TableEntry(Spread::Apply(dda.y() >> kDownscaleShift));
            ++dda;
        } while (--len);
        return false;
    }

    const agg::trans_affine& m_toGradient;
    const bool m_acrossOnly; // the value has no y term
    std::vector<u16> m_last;  // the entries of the span before
    int m_lastX = -1;
    unsigned m_lastLength = 0;
    bool m_lastAllOne = false;
};

} // namespace

namespace
{
// f(first bit, count) for each run of set bits of bits, lowest first.
template <class F> void ForEachBitRun(u64 bits, F f)
{
    while (bits != 0)
    {
        const u32 first = u32(__builtin_ctzll(bits));
        const u64 from = bits >> first;
        const u32 count = ~from == 0 ? 64 - first : u32(__builtin_ctzll(~from));
        f(first, count);
        bits = first + count >= 64 ? 0 : bits & ~(((u64(1) << count) - 1) << first);
    }
}
} // namespace

void DemultiplyPixels(u8* pixel, u32 count)
{
    u8* const end = pixel + size_t(count) * 4;
    static const ReciprocalTable s_reciprocals;
    // Most pixels are transparent or opaque: sixteen at a time are skipped when their alphas agree on 0 or 255,
    // and only the rest (edges, translucent paint) divide. Translucent paint mostly repeats one value along a
    // row, so the last pixel's answer is kept.
    using Block = u32 __attribute__((vector_size(16))); // four B, G, R, A pixels, alpha in the top byte
    constexpr u32 kAlpha = 0xFF000000u;
    u8 lastIn[4] = {0, 0, 0, 0};
    u8 lastOut[4] = {0, 0, 0, 0};
    while (pixel < end)
    {
        if (end - pixel >= 64)
        {
            Block blocks[4];
            std::memcpy(blocks, pixel, 64);
            const Block any = (blocks[0] | blocks[1] | blocks[2] | blocks[3]) & kAlpha;
            const Block all = (blocks[0] & blocks[1] & blocks[2] & blocks[3]) & kAlpha;
            u64 halves[4];
            std::memcpy(&halves[0], &any, 16);
            std::memcpy(&halves[2], &all, 16);
            constexpr u64 kBothAlphas = (u64(kAlpha) << 32) | kAlpha;
            if ((halves[0] | halves[1]) == 0 || (halves[2] & halves[3]) == kBothAlphas)
            {
                pixel += 64;
                continue;
            }
        }
        for (u8* const stop = std::min(pixel + 64, end); pixel < stop; pixel += 4)
        {
            const u8 alpha = pixel[3];
            if (alpha == 0 || alpha == 255)
                continue;
            if (std::memcmp(pixel, lastIn, 4) == 0)
            {
                std::memcpy(pixel, lastOut, 4);
                continue;
            }
            std::memcpy(lastIn, pixel, 4);
            DemultiplyPixel(pixel, s_reciprocals);
            std::memcpy(lastOut, pixel, 4);
        }
    }
}

AggRenderSink::AggRenderSink(AggBaseRenderer& renderer, AggRasterizer& rasterizer, AggScanline& scanline,
                             Buffer buffer)
    : m_renderer(renderer), m_rasterizer(rasterizer), m_scanline(scanline),
      m_markWords((renderer.width() + kMarkBlock * 64 - 1) / (kMarkBlock * 64)),
      m_unwritten(buffer == Buffer::Unwritten)
{
    m_marks.assign(size_t(m_markWords) * renderer.height(), 0);
    if (m_unwritten)
        m_written.assign(m_marks.size(), 0);
}

void AggRenderSink::PrepareRun(int x, int y, unsigned length, bool overwritten)
{
    u64* const written = m_written.data() + size_t(y) * m_markWords;
    u8* const row = m_renderer.ren().row_ptr(y);
    const u32 runStart = u32(x);
    const u32 runEnd = runStart + length;
    const u32 width = m_renderer.width();
    const u32 first = runStart / kMarkBlock;
    const u32 last = (runEnd - 1) / kMarkBlock;
    // Opaque paint over full cover writes the blocks the run holds whole: only its end blocks may need zero.
    const bool firstWhole = runStart % kMarkBlock == 0;
    const bool lastWhole = runEnd % kMarkBlock == 0 || runEnd == width;
    for (u32 word = first / 64; word <= last / 64; ++word)
    {
        const u32 low = word == first / 64 ? first % 64 : 0;
        const u32 high = word == last / 64 ? last % 64 : 63;
        const u64 inRun = (~u64(0) >> (63 - high)) & (~u64(0) << low);
        u64 missing = inRun & ~written[word];
        if (missing == 0)
            continue;
        written[word] |= missing;
        if (overwritten)
        {
            u64 ends = 0;
            if (!firstWhole && word == first / 64)
                ends |= u64(1) << low;
            if (!lastWhole && word == last / 64)
                ends |= u64(1) << high;
            missing &= ends;
        }
        ForEachBitRun(missing,
                      [&](u32 bit, u32 count)
                      {
                          const u32 start = (word * 64 + bit) * kMarkBlock;
                          const u32 end = std::min(start + count * kMarkBlock, width);
                          std::memset(row + size_t(start) * 4, 0, size_t(end - start) * 4);
                      });
    }
}

void AggRenderSink::MarkTranslucent(int x, int y, unsigned length)
{
    u64* row = m_marks.data() + size_t(y) * m_markWords;
    const u32 first = u32(x) / kMarkBlock;
    const u32 last = (u32(x) + length - 1) / kMarkBlock;
    for (u32 block = first; block <= last; ++block)
        row[block / 64] |= u64(1) << (block % 64);
}

void AggRenderSink::FinishImage()
{
    const u32 width = m_renderer.width();
    const u32 blocks = (width + kMarkBlock - 1) / kMarkBlock;
    for (u32 y = 0; y < m_renderer.height(); ++y)
    {
        const u64* marks = m_marks.data() + size_t(y) * m_markWords;
        const u64* written = m_unwritten ? m_written.data() + size_t(y) * m_markWords : nullptr;
        u8* const row = m_renderer.ren().row_ptr(int(y));
        for (u32 word = 0; word < m_markWords; ++word)
        {
            const auto pixels = [&](u32 bit, u32 count, u32& start)
            {
                start = (word * 64 + bit) * kMarkBlock;
                return std::min(start + count * kMarkBlock, width) - start;
            };
            // Blocks nothing was drawn on become transparent black (the bits past the row's last block count as
            // written).
            if (written != nullptr)
            {
                const u32 inRow = std::min(blocks - word * 64, 64u);
                const u64 row64 = inRow == 64 ? ~u64(0) : (u64(1) << inRow) - 1;
                ForEachBitRun(~written[word] & row64,
                              [&](u32 bit, u32 count)
                              {
                                  u32 start = 0;
                                  const u32 n = pixels(bit, count, start);
                                  std::memset(row + size_t(start) * 4, 0, size_t(n) * 4);
                              });
            }
            ForEachBitRun(marks[word],
                          [&](u32 bit, u32 count)
                          {
                              u32 start = 0;
                              const u32 n = pixels(bit, count, start);
                              DemultiplyPixels(row + size_t(start) * 4, n);
                          });
        }
    }
}

void AggRenderSink::EnsureCurrentPoint()
{
    if (m_path.total_vertices() == 0 || m_subpathClosed)
    {
        m_path.move_to(m_subpathStart.x, m_subpathStart.y);
        m_subpathClosed = false;
    }
}

void AggRenderSink::MoveTo(Vector2 point)
{
    m_path.move_to(point.x, point.y);
    m_subpathStart = point;
    m_subpathClosed = false;
}

void AggRenderSink::LineTo(Vector2 point)
{
    EnsureCurrentPoint();
    m_path.line_to(point.x, point.y);
}

void AggRenderSink::CubicTo(Vector2 control1, Vector2 control2, Vector2 end)
{
    EnsureCurrentPoint();
    m_path.curve4(control1.x, control1.y, control2.x, control2.y, end.x, end.y);
}

void AggRenderSink::QuadTo(Vector2 control, Vector2 end)
{
    EnsureCurrentPoint();
    m_path.curve3(control.x, control.y, end.x, end.y);
}

void AggRenderSink::ArcTo(Vector2 radii, float rotation, bool largeArc, bool sweep, Vector2 end)
{
    EnsureCurrentPoint();
    // Radii too small to reach the end point grow until they just do, as the format says (AGG would draw a
    // straight line instead).
    double rx = std::fabs(double(radii.x));
    double ry = std::fabs(double(radii.y));
    double x0 = 0.0;
    double y0 = 0.0;
    m_path.last_vertex(&x0, &y0);
    if (rx > 0.0 && ry > 0.0)
    {
        const double cosine = std::cos(double(rotation));
        const double sine = std::sin(double(rotation));
        const double hx = (x0 - end.x) * 0.5;
        const double hy = (y0 - end.y) * 0.5;
        const double x1 = cosine * hx + sine * hy;
        const double y1 = -sine * hx + cosine * hy;
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1.0 && std::isfinite(lambda))
        {
            const double grow = std::sqrt(lambda) * (1.0 + 1e-9);
            rx *= grow;
            ry *= grow;
        }
    }
    m_path.arc_to(rx, ry, rotation, largeArc, sweep, end.x, end.y);
}

void AggRenderSink::ClosePath()
{
    if (m_path.total_vertices() > 1)
    {
        m_path.close_polygon();
    }
    m_subpathClosed = true;
}

void AggRenderSink::BeginShape(const RenderContext& context, VellumRectangleT<float> bounds)
{
    m_bounds = bounds;
    m_context = context;
    m_transform = ToAgg(context.transform);
    m_path.remove_all();
    m_subpathStart = Vector2(0.0f, 0.0f);
    m_subpathClosed = false;
}

bool AggRenderSink::FitsTheRasteriser(double minX, double minY, double maxX, double maxY) const
{
    // The shape lies inside the hull of these points; a stroke reaches half its width beyond them.
    const double reach = m_context.stroke.type != PT_NONE && m_context.strokeWidth > 0.0f
                             ? double(m_context.strokeWidth) * FlatteningScale(m_transform)
                             : 1.0;
    const double xs[4] = {minX, maxX, minX, maxX};
    const double ys[4] = {minY, minY, maxY, maxY};
    for (int i = 0; i < 4; ++i)
    {
        double x = xs[i];
        double y = ys[i];
        m_transform.transform(&x, &y);
        if (!(std::fabs(x) + reach < kMaxDeviceCoordinate) || !(std::fabs(y) + reach < kMaxDeviceCoordinate))
        {
            if (!m_reportedOversize)
            {
                DEBUG_WARNING("AggRenderSink> A shape reaching beyond %g pixels from the image is not drawn",
                              kMaxDeviceCoordinate);
                m_reportedOversize = true;
            }
            return false;
        }
    }
    return true;
}

void AggRenderSink::RenderShape()
{
    if (m_path.total_vertices() < 2 || !HasDrawingBudget())
        return;
    // The box of every stored point, curve control points included, holds the whole path.
    double minX = HUGE_VAL;
    double minY = HUGE_VAL;
    double maxX = -HUGE_VAL;
    double maxY = -HUGE_VAL;
    for (unsigned i = 0; i < m_path.total_vertices(); ++i)
    {
        double x = 0.0;
        double y = 0.0;
        if (agg::is_vertex(m_path.vertex(i, &x, &y)))
        {
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    if (!FitsTheRasteriser(minX, minY, maxX, maxY))
        return;
    agg::conv_curve<agg::path_storage> curves(m_path);
    curves.approximation_scale(FlatteningScale(m_transform));
    FillAndStroke(curves);
}

void AggRenderSink::DrawEllipse(const RenderContext& context, float cx, float cy, float rx, float ry)
{
    m_context = context;
    m_transform = ToAgg(context.transform);
    m_bounds = VellumRectangleT<float>(cx - rx, cy - ry, cx + rx, cy + ry);
    m_path.remove_all();
    m_subpathStart = Vector2(0.0f, 0.0f);
    m_subpathClosed = false;
    if (!HasDrawingBudget() ||
        !FitsTheRasteriser(double(cx) - rx, double(cy) - ry, double(cx) + rx, double(cy) + ry))
        return;
    agg::ellipse ellipse(cx, cy, rx, ry);
    ellipse.approximation_scale(FlatteningScale(m_transform));
    FillAndStroke(ellipse);
}

template <class VertexSource> void AggRenderSink::FillAndStroke(VertexSource& source)
{
    if (!IsFinite(m_transform))
        return;
    const double scale = FlatteningScale(m_transform);
    if (m_context.fill.type != PT_NONE)
    {
        m_rasterizer.reset();
        m_rasterizer.filling_rule(m_context.fillRule == FR_EVENODD ? agg::fill_even_odd : agg::fill_non_zero);
        source.rewind(0);
        agg::conv_transform<VertexSource> transformed(source, m_transform);
        AddPath(transformed);
        DrawPaint(m_context.fill, m_context.fillOpacity);
    }
    if (m_context.stroke.type != PT_NONE)
    {
        m_rasterizer.reset();
        m_rasterizer.filling_rule(agg::fill_non_zero);
        source.rewind(0);
        if (m_context.strokeWidth > 0.0f)
        {
            agg::conv_stroke<VertexSource> stroke(source);
            SetStrokeStyle(stroke, m_context.strokeWidth, scale);
            agg::conv_transform<agg::conv_stroke<VertexSource>> transformed(stroke, m_transform);
            AddPath(transformed);
        }
        else
        {
            agg::conv_transform<VertexSource> transformed(source, m_transform);
            agg::conv_stroke<agg::conv_transform<VertexSource>> stroke(transformed);
            SetStrokeStyle(stroke, kHairlineWidth, 1.0);
            AddPath(stroke);
        }
        DrawPaint(m_context.stroke, 1.0f);
    }
}

template <class VertexSource> void AggRenderSink::AddPath(VertexSource& source)
{
    CountedVertices<VertexSource> counted(source, m_work);
    m_rasterizer.add_path(counted);
}

bool AggRenderSink::HasDrawingBudget()
{
    ++m_shapeNumber;
    if (m_work <= kMaxDrawingWork)
        return true;
    if (!m_budgetSpent)
    {
        DEBUG_WARNING(
            "AggRenderSink> The image takes more drawing than one image may: it is returned as drawn "
            "so far, shape %u on is not drawn",
            m_shapeNumber);
        m_budgetSpent = true;
    }
    return false;
}

template <class PaintSpan>
void AggRenderSink::SweepSpans(u32 pixelWork, u32 partialPixelWork, bool opaquePaint, PaintSpan paintSpan)
{
    if (!m_rasterizer.rewind_scanlines())
        return;
    m_scanline.reset(m_rasterizer.min_x(), m_rasterizer.max_x());
    while (m_rasterizer.sweep_scanline(m_scanline))
    {
        const int y = m_scanline.y();
        unsigned spanCount = m_scanline.num_spans();
        typename AggScanline::const_iterator span = m_scanline.begin();
        for (;; ++span)
        {
            const bool fullyCovered = span->len < 0 && *span->covers == agg::cover_full;
            const unsigned length = unsigned(span->len < 0 ? -span->len : span->len);
            m_work += kSpanWork + u64(length) * (fullyCovered ? pixelWork : partialPixelWork);
            if (m_unwritten)
                PrepareRun(span->x, y, length, fullyCovered && opaquePaint);
            if (!(fullyCovered && opaquePaint))
                MarkTranslucent(span->x, y, length);
            paintSpan(*span, y, length);
            if (--spanCount == 0)
                break;
        }
    }
}

void AggRenderSink::FillSolid(Colour colour)
{
    const agg::rgba8 paint = ToAgg(colour);
    if (paint.a == 0)
        return; // blending it changes nothing
    const bool opaque = paint.a == 255;
    // Translucent paint blends fully covered runs through BlendCoveredRun.
    ++m_paintNumber;
    auto paintSpan = [&](const AggScanline::span& span, int y, unsigned length)
    {
        const int x = span.x;
        if (span.len > 0)
            m_renderer.blend_solid_hspan(x, y, span.len, paint, span.covers);
        else if (*span.covers == agg::cover_full && IsInside(x, y, length))
        {
            if (opaque)
                FillOpaqueRun(x, y, length, paint);
            else
                BlendCoveredRun(x, y, length, &paint, [](unsigned) { return 0; });
        }
        else
            m_renderer.blend_hline(x, y, x + int(length) - 1, paint, *span.covers);
    };
    SweepSpans(opaque ? kOpaquePixelWork : kBlendedPixelWork, kBlendedPixelWork, opaque, paintSpan);
}

void AggRenderSink::FillOpaqueRun(int x, int y, unsigned length, const agg::rgba8& colour)
{
    // What AGG's blender writes for an opaque colour over a fully covered pixel, four pixels a store rather
    // than a byte or two at a time.
    const u8 bgra[4] = {colour.b, colour.g, colour.r, 255};
    u32 pixels[4];
    for (u32& pixel : pixels)
        std::memcpy(&pixel, bgra, 4);
    u8* row = m_renderer.ren().row_ptr(y) + size_t(x) * 4;
    unsigned i = 0;
    for (; i + 4 <= length; i += 4)
        std::memcpy(row + size_t(i) * 4, pixels, 16);
    for (; i < length; ++i)
        std::memcpy(row + size_t(i) * 4, pixels, 4);
}

bool AggRenderSink::IsInside(int x, int y, unsigned length) const
{
    return x >= 0 && y >= 0 && x + int(length) <= int(m_renderer.width()) && y < int(m_renderer.height());
}

template <class EntryAt>
void AggRenderSink::BlendCoveredRun(int x, int y, unsigned length, const agg::rgba8* colours, EntryAt entryAt)
{
    // Paint over a run mostly meets the same background again (empty, or evenly painted): each colour keeps
    // the background it last blended over and the answer, which a pixel equal to that background takes.
    u8* pixel = m_renderer.ren().row_ptr(y) + size_t(x) * 4;
    for (unsigned i = 0; i < length; ++i, pixel += 4)
    {
        const unsigned entry = unsigned(entryAt(i));
        u32 background;
        std::memcpy(&background, pixel, 4);
        BlendMemo& memo = m_blendMemo[entry];
        if (memo.paint == m_paintNumber && memo.background == background)
        {
            std::memcpy(pixel, &memo.result, 4);
            continue;
        }
        m_renderer.ren().blend_pixel(x + int(i), y, colours[entry], agg::cover_full);
        memo.paint = m_paintNumber;
        memo.background = background;
        std::memcpy(&memo.result, pixel, 4);
    }
}

bool AggRenderSink::GradientFitsTheSpans(const agg::trans_affine& toGradient) const
{
    // AGG's span interpolator works in 24.8 fixed point: every pixel of the image must map inside that range.
    const double width = double(m_renderer.width());
    const double height = double(m_renderer.height());
    const double corners[4][2] = {{0.0, 0.0}, {width, 0.0}, {0.0, height}, {width, height}};
    for (const auto& corner : corners)
    {
        double x = corner[0];
        double y = corner[1];
        toGradient.transform(&x, &y);
        if (!(std::fabs(x) < kMaxDeviceCoordinate) || !(std::fabs(y) < kMaxDeviceCoordinate))
            return false;
    }
    return true;
}

void AggRenderSink::DrawPaint(const PaintMethod& paint, float opacity)
{
    if (paint.type == PT_COLOUR)
    {
        const float clamped = opacity >= 1.0f ? 1.0f : (opacity > 0.0f ? opacity : 0.0f);
        Colour colour = paint.colour;
        colour.a = u8(int(float(colour.a) * clamped));
        FillSolid(colour);
    }
    else if (paint.type == PT_COMPLEX && paint.complex != nullptr)
    {
        DrawGradient(*paint.complex);
    }
}

void AggRenderSink::DrawGradient(const ComplexPaintMethod& gradient)
{
    // No stops paints nothing and one stop paints its colour, as the format says.
    if (gradient.stops.empty())
        return;
    if (gradient.stops.size() == 1)
    {
        FillSolid(gradient.stops[0].colour);
        return;
    }
    const float* g = gradient.geometry;
    if (gradient.gradientType == GT_LINEAR)
    {
        // The gradient vector onto 0..1 along x.
        const double dx = double(g[2]) - g[0];
        const double dy = double(g[3]) - g[1];
        agg::trans_affine vector(dx, dy, -dy, dx, g[0], g[1]);
        if (!Invert(vector))
        {
            FillSolid(gradient.stops.back().colour); // a zero-length vector paints the last stop
            return;
        }
        const agg::gradient_x function;
        DrawSpread(function, gradient, vector);
    }
    else if (gradient.gradientType == GT_RADIAL)
    {
        const double cx = g[0];
        const double cy = g[1];
        const double r = g[2];
        if (!(r > 0.0) || !std::isfinite(r))
        {
            FillSolid(gradient.stops.back().colour); // a zero radius paints the last stop
            return;
        }
        // The circle onto the unit circle about the origin.
        agg::trans_affine circle = agg::trans_affine_translation(-cx, -cy);
        circle *= agg::trans_affine_scaling(1.0 / r);
        double fx = (double(g[3]) - cx) / r;
        double fy = (double(g[4]) - cy) / r;
        if (fx == 0.0 && fy == 0.0)
        {
            const agg::gradient_radial_d function;
            DrawSpread(function, gradient, circle);
            return;
        }
        // A focus on or outside the circle moves just inside it, as the format says.
        const double distance = std::sqrt(fx * fx + fy * fy);
        const double limit = 1.0 - 1.0 / 64.0;
        if (!(distance <= limit))
        {
            const double pull = std::isfinite(distance) ? limit / distance : 0.0;
            fx *= pull;
            fy *= pull;
        }
        const agg::gradient_radial_focus function(kGradientScale, fx * kGradientScale, fy * kGradientScale);
        DrawSpread(function, gradient, circle);
    }
}

template <class GradientFunction>
void AggRenderSink::DrawSpread(const GradientFunction& function, const ComplexPaintMethod& gradient,
                               const agg::trans_affine& gradientMatrix)
{
    switch (gradient.spreadMethod)
    {
    case SM_REFLECT:
        RenderGradient<GradientFunction, ReflectSpread>(function, gradient, gradientMatrix);
        break;
    case SM_REPEAT:
        RenderGradient<GradientFunction, RepeatSpread>(function, gradient, gradientMatrix);
        break;
    default:
        RenderGradient<GradientFunction, PadSpread>(function, gradient, gradientMatrix);
        break;
    }
}

template <class GradientFunction, class Spread>
void AggRenderSink::RenderGradient(const GradientFunction& function, const ComplexPaintMethod& gradient,
                                   const agg::trans_affine& gradientMatrix)
{
    // Device pixels to gradient space: back to the shape's user space, out of its bounding box (for
    // bounding-box units), out of the gradient's own transform, through the gradient's geometry, and onto the
    // table's 0..kGradientScale range.
    agg::trans_affine toGradient = m_transform;
    bool invertible = Invert(toGradient);
    if (gradient.gradientUnits == GU_OBJECT_BOUNDING_BOX)
    {
        const double width = double(m_bounds.right) - m_bounds.left;
        const double height = double(m_bounds.bottom) - m_bounds.top;
        agg::trans_affine box(width, 0.0, 0.0, height, m_bounds.left, m_bounds.top);
        invertible = invertible && Invert(box);
        toGradient *= box;
    }
    agg::trans_affine own = ToAgg(gradient.gradientTransform);
    invertible = invertible && Invert(own);
    toGradient *= own;
    toGradient *= gradientMatrix;
    toGradient *= agg::trans_affine_scaling(kGradientScale);
    if (!invertible || !IsFinite(toGradient) || !GradientFitsTheSpans(toGradient))
    {
        // A degenerate mapping, or one that packs thousands of gradient lengths into the image, paints the
        // last stop.
        FillSolid(gradient.stops.back().colour);
        return;
    }

    Colour colours[256];
    BuildGradientColourTable(gradient.stops, colours);
    GradientTable table;
    bool opaque = true;
    for (unsigned i = 0; i < 256; ++i)
    {
        table.colours[i] = ToAgg(colours[i]);
        const u8 bgra[4] = {colours[i].b, colours[i].g, colours[i].r, colours[i].a};
        std::memcpy(&table.pixels[i], bgra, 4);
        opaque = opaque && colours[i].a == 255;
    }
    table.opaque = opaque;
    ++m_paintNumber;
    if constexpr (std::is_same_v<GradientFunction, agg::gradient_x>)
    {
        LinearGradientSpans<Spread> spans(toGradient);
        RenderSpans(spans, table, opaque ? kLinearPixelWork : kTranslucentLinearPixelWork);
    }
    else
    {
        GradientSpans<GradientFunction, Spread> spans(toGradient, function, m_gradientXs, m_gradientYs,
                                                      m_gradientValues);
        RenderSpans(spans, table, opaque ? kRadialPixelWork : kTranslucentRadialPixelWork);
    }
}

template <class SpanGenerator>
void AggRenderSink::RenderSpans(SpanGenerator& spans, const GradientTable& table, u32 pixelWork)
{
    // A run of one entry is blended as a solid run, and fully covered runs of an opaque table are written
    // straight into the rows.
    auto paintSpan = [&](const AggScanline::span& span, int y, unsigned length)
    {
        const int x = span.x;
        const bool solidCover = span.len < 0;
        if (m_spanEntries.size() < length)
            m_spanEntries.resize(length);
        u16* entries = m_spanEntries.data();
        if (spans.Generate(entries, x, y, length))
        {
            const agg::rgba8& colour = table.colours[entries[0]];
            if (solidCover && colour.a == 255 && *span.covers == agg::cover_full && IsInside(x, y, length))
                FillOpaqueRun(x, y, length, colour);
            else if (solidCover)
                m_renderer.blend_hline(x, y, x + int(length) - 1, colour, *span.covers);
            else
                m_renderer.blend_solid_hspan(x, y, int(length), colour, span.covers);
        }
        else if (solidCover && *span.covers == agg::cover_full && IsInside(x, y, length))
        {
            if (table.opaque)
            {
                u8* row = m_renderer.ren().row_ptr(y) + size_t(x) * 4;
                for (unsigned i = 0; i < length; ++i)
                    std::memcpy(row + size_t(i) * 4, &table.pixels[entries[i]], 4);
            }
            else
            {
                BlendCoveredRun(x, y, length, table.colours,
                                [entries](unsigned i) { return int(entries[i]); });
            }
        }
        else
        {
            agg::rgba8* colours = m_spanColours.allocate(length);
            for (unsigned i = 0; i < length; ++i)
                colours[i] = table.colours[entries[i]];
            m_renderer.blend_color_hspan(x, y, int(length), colours, solidCover ? nullptr : span.covers,
                                         *span.covers);
        }
    };
    SweepSpans(pixelWork, pixelWork, table.opaque, paintSpan);
}
} // namespace Vellum
