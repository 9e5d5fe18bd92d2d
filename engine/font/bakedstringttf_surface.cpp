// One atlas page's share of a baked string: writing its glyph quads, its bounds and its draw call.
#include "engine/font/bakedstringttf_surface.h"

#include "engine/containers/colour.h"
#include "engine/font/fontcolouriser.h"
#include "engine/font/glyphttf.h"
#include "engine/font/quadtriangleclipper.h"
#include "engine/mesh/gles2/immediateprimitives.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// Turns the placed glyphs of one atlas page into textured triangles, keeps integer bounds around
// them and submits them in one call. BuildQuads fills the vertex array; turning, bending and
// splitting rewrite that array, while clipping works on copies in two buffers that swap roles at
// each cut. The clip index picks what is drawn: 0 or 1 names a buffer, -1 means the vertex array.
// Recolouring reaches the array and the buffer in use, but geometry changes reach the array alone,
// so they belong before clipping. Clipping tests planes against the bounds, which therefore have
// to match the array by then.
constexpr s32 kNoBoundLow = 999999;
// The empty rectangle is inverted: its low edges start high and its high edges start low, so the
// first real coordinate replaces them in a min or max.
constexpr s32 kNoBoundHigh = -999999;
constexpr u32 kLineFeed = 0x0Au;
constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;

// Both passes of BuildQuads rely on this one test. If they disagreed, the second pass could write
// past the array that the first pass sized.
bool IsVisible(const GlyphTTF& glyph)
{
    return glyph.m_pixelSize.x >= 1.0f && glyph.m_pixelSize.y >= 1.0f && glyph.m_codePoint != kLineFeed;
}

// The integer bounds of vertices whose extremes are these: rounding outwards keeps the order of the
// coordinates, so the extremes are rounded once.
VellumRectangleT<s32> RoundedOutwards(float left, float right, float bottom, float top)
{
    VellumRectangleT<s32> bounds(kNoBoundLow, kNoBoundHigh, kNoBoundHigh, kNoBoundLow);
    // floor and ceil rather than a plain cast, which rounds towards zero: a left of -0.5 has to
    // become -1, not 0, and a right of 10.2 becomes 11.
    bounds.left = std::min(bounds.left, s32(std::floor(left)));
    bounds.right = std::max(bounds.right, s32(std::ceil(right)));
    bounds.bottom = std::min(bounds.bottom, s32(std::floor(bottom)));
    bounds.top = std::max(bounds.top, s32(std::ceil(top)));
    return bounds;
}

QUADCUSTOMVERTEX MakeVertex(const Vector2& position, float u, float v, u32 colour)
{
    // Position, normal (0, 0, 1), four colour channels that SetColour fills on the next line, then
    // the texture coordinates.
    QUADCUSTOMVERTEX vertex{position.x, position.y, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, u, v};
    vertex.SetColour(colour);
    return vertex;
}
} // namespace

BakedStringTTF_Surface::BakedStringTTF_Surface(TextureAtlasPage* page, const ITextureAtlasRecord* pageRecord)
    : m_page(page), m_pageRecord(pageRecord)
{
}

void BakedStringTTF_Surface::Reset(TextureAtlasPage* page, const ITextureAtlasRecord* pageRecord)
{
    m_page = page;
    m_pageRecord = pageRecord;
    m_baseColour = 0xFFFFFFFFu;
    m_alpha = 255;
    // The colouriser belongs to the string that used the surface before, so the pointer must not
    // be carried over to the next one.
    m_colouriser = nullptr;
    ResetClip();
    // Old vertices stay in the array, but the loops here stop at m_vertexCount and so do not read
    // them.
    m_vertexCount = 0;
    m_bounds = VellumRectangleT<s32>(kNoBoundLow, kNoBoundHigh, kNoBoundHigh, kNoBoundLow);
}

// Counts first, then writes through a raw pointer, so the array is resized at most once per build.
// The clip state is not touched: while the clip index is 0 or 1, the triangles of the earlier clip
// go on being drawn until ResetClip.
void BakedStringTTF_Surface::BuildQuads(const GlyphTTF* glyphs, size_t count, s32 quadWinding)
{
    m_vertexCount = 0;
    size_t visible = 0;
    for (size_t i = 0; i < count; ++i)
    {
        visible += glyphs[i].m_pageTexture == m_page && IsVisible(glyphs[i]) ? 1 : 0;
    }
    // Three visible glyphs need 18 vertices. A longer array is left at its length, so size() may
    // exceed m_vertexCount and must not be used as the count.
    if (m_vertices.size() < visible * 6)
    {
        m_vertices.resize(visible * 6);
    }
    // The extremes of the corners, rounded outwards at the end as ComputeBounds rounds them.
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    // Taken after the resize, which may move the array.
    QUADCUSTOMVERTEX* out = m_vertices.data();
    for (size_t i = 0; i < count; ++i)
    {
        const GlyphTTF& glyph = glyphs[i];
        if (glyph.m_pageTexture != m_page || !IsVisible(glyph))
        {
            continue;
        }
        const float w = glyph.m_pixelSize.x;
        const float h = glyph.m_pixelSize.y;
        // Most strings are straight: no rotation to compute.
        const bool turned = glyph.m_rotation != 0.0f;
        const float c = turned ? std::cos(glyph.m_rotation) : 1.0f;
        const float s = turned ? std::sin(glyph.m_rotation) : 0.0f;
        // Corner minus the image's margin, turned by the glyph's rotation, placed at its pen position.
        const auto place = [&](float x, float y)
        {
            // The pen position is the pivot. With offset (2, 3), position (100, 50) and w = 10,
            // the bottom-right corner has lx = 8 and ly = -3: it lands at (108, 47) unturned and
            // at (103, 58) after a quarter turn.
            const float lx = x - glyph.m_offset.x;
            const float ly = y - glyph.m_offset.y;
            return Vector2(glyph.m_position.x + lx * c - ly * s, glyph.m_position.y + lx * s + ly * c);
        };
        const float ul = glyph.m_uvTopLeft.x;
        const float vt = glyph.m_uvTopLeft.y;
        const float ur = glyph.m_uvBottomRight.x;
        const float vb = glyph.m_uvBottomRight.y;
        u32 colour = m_baseColour;
        Colour tagged;
        if (m_colouriser != nullptr && m_colouriser->GetColour(glyph.m_characterIndex, tagged))
        {
            // The tag supplies red, green and blue; its own alpha is dropped for the surface's. A
            // tag of 0x80FF0000 with m_alpha 255 gives 0xFFFF0000. Glyphs without a tag keep the
            // base colour, alpha included.
            colour = (tagged.GetRGBA() & 0x00FFFFFFu) | (u32(m_alpha) << 24);
        }
        // The image's top row lies at local y = h.
        const QUADCUSTOMVERTEX a = MakeVertex(place(w, 0.0f), ur, vb, colour);
        const QUADCUSTOMVERTEX b = MakeVertex(place(0.0f, h), ul, vt, colour);
        const QUADCUSTOMVERTEX cc = MakeVertex(place(0.0f, 0.0f), ul, vb, colour);
        const QUADCUSTOMVERTEX d = MakeVertex(place(w, h), ur, vt, colour);
        // With y upwards, the first order runs counter-clockwise in both triangles and the second
        // clockwise. Both share the diagonal from A to B, so the two triangles cover the quad
        // without overlapping.
        if (quadWinding == 1)
        {
            out[0] = a, out[1] = b, out[2] = cc, out[3] = d, out[4] = b, out[5] = a;
        }
        else
        {
            out[0] = a, out[1] = cc, out[2] = b, out[3] = d, out[4] = a, out[5] = b;
        }
        // The first corner seeds the extremes. Starting from the zeros above would stretch the
        // bounds to the origin for text that lies away from it.
        if (m_vertexCount == 0)
        {
            left = right = a.x;
            bottom = top = a.y;
        }
        for (const QUADCUSTOMVERTEX* corner : {&a, &b, &cc, &d})
        {
            left = std::min(left, corner->x);
            right = std::max(right, corner->x);
            bottom = std::min(bottom, corner->y);
            top = std::max(top, corner->y);
        }
        out += 6;
        m_vertexCount += 6;
    }
    // Without a visible glyph the extremes are still 0, which would read as a real point at the
    // origin, so the inverted rectangle is stored instead.
    m_bounds = m_vertexCount > 0 ? RoundedOutwards(left, right, bottom, top)
                                 : VellumRectangleT<s32>(kNoBoundLow, kNoBoundHigh, kNoBoundHigh, kNoBoundLow);
}

// Measures the vertices afresh instead of transforming the old rectangle, whose turned corners
// would give a looser box. Anything that moves vertices in the array has to call this afterwards.
void BakedStringTTF_Surface::ComputeBounds()
{
    m_bounds = VellumRectangleT<s32>(kNoBoundLow, kNoBoundHigh, kNoBoundHigh, kNoBoundLow);
    if (m_vertexCount <= 0)
    {
        return;
    }
    float left = m_vertices[0].x;
    float right = left;
    float bottom = m_vertices[0].y;
    float top = bottom;
    for (s32 i = 1; i < m_vertexCount; ++i)
    {
        const QUADCUSTOMVERTEX& v = m_vertices[size_t(i)];
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    m_bounds = RoundedOutwards(left, right, bottom, top);
}

void BakedStringTTF_Surface::Rotate(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (s32 i = 0; i < m_vertexCount; ++i)
    {
        QUADCUSTOMVERTEX& v = m_vertices[size_t(i)];
        // Both coordinates are copied first, because v.x is overwritten before v.y is worked out
        // from the old x.
        const float x = v.x;
        const float y = v.y;
        v.x = x * c - y * s;
        v.y = x * s + y * c;
    }
    ComputeBounds();
}

void BakedStringTTF_Surface::BendOntoArc(float radius, float width)
{
    // c is the number of degrees one unit of text covers on the circle, and d is half the line in
    // degrees. For radius 100 and width 200, c is about 0.573 and d about 57.3. The radius is a
    // divisor and must not be 0.
    const float c = 360.0f / (2.0f * kPi * radius);
    const float d = (width / 2.0f) * c;
    for (s32 i = 0; i < m_vertexCount; ++i)
    {
        QUADCUSTOMVERTEX& v = m_vertices[size_t(i)];
        const float e = radius + v.y;
        // The middle of the line gets angle 0, which is the point (radius + y, 0). The minus sign
        // makes the text run clockwise: in the example above x = 0 goes to +1 radian and x = 200
        // to -1 radian.
        const float phi = -(c * v.x - d) * kDegreesToRadians;
        v.x = e * std::cos(phi);
        v.y = e * std::sin(phi);
    }
    ComputeBounds();
}

void BakedStringTTF_Surface::ApplyGradient(const Colour& first, const Colour& second, float bottom, float top)
{
    // At least 1, so that a string without height does not divide by zero.
    const float height = std::max(top - bottom, 1.0f);
    // t is the weight of a, the first colour. Mixing 255 into 0 at t = 0.25 gives 63.75, stored as
    // 63.
    const auto mix = [](u8 a, u8 b, float t)
    { return float(s32(255.0f * ((float(b) / 255.0f) * (1.0f - t) + (float(a) / 255.0f) * t))); };
    // Clip buffers are kept in the same y-up frame as the vertex array, so one formula suits both,
    // and a vertex made by a cut gets its colour from its own height.
    PaintVertices([&](QUADCUSTOMVERTEX& v) {
        const float t = (v.y - bottom) / height;
        v.r = mix(first.r, second.r, t);
        v.g = mix(first.g, second.g, t);
        v.b = mix(first.b, second.b, t);
        v.a = mix(first.a, second.a, t);
    });
}

// Colours are blended between vertices, so a colour in the middle of a glyph needs vertices on
// that line to hold it. Call this after ApplyGradient, which repaints every vertex and would wipe
// the point out.
void BakedStringTTF_Surface::ApplyGradientPoint(const Colour& colour, float lineY)
{
    std::vector<u32> onLine;
    // The plane is y - lineY = 0. The indices returned stay right because SplitAtPlane copies its
    // result into the vertex array in the same order.
    SplitAtPlane(Vector4(0.0f, 1.0f, 0.0f, -lineY), &onLine);
    for (u32 index : onLine)
    {
        m_vertices[index].SetColour(colour.GetRGBA());
    }
}

// Alpha is replaced, not multiplied, so repeated calls do not add up.
void BakedStringTTF_Surface::ApplyAlpha(u8 alpha)
{
    PaintVertices([alpha](QUADCUSTOMVERTEX& v) {
        v.r = float(u8(v.r));
        v.g = float(u8(v.g));
        v.b = float(u8(v.b));
        v.a = float(alpha);
    });
}

void BakedStringTTF_Surface::SplitAtPlane(const Vector4& plane, std::vector<u32>* newIndices)
{
    std::vector<QUADCUSTOMVERTEX> split;
    // A triangle that is cut leaves a triangle on one side and a quad on the other, three
    // triangles in all, so three times the count is enough room.
    split.reserve(size_t(m_vertexCount) * 3);
    for (s32 i = 0; i + 2 < m_vertexCount; i += 3)
    {
        ClipTriangleAgainstPlane(m_vertices.data() + i, split, newIndices, plane.x, plane.y, plane.z, plane.w,
                                 false);
    }
    m_vertices.assign(split.begin(), split.end());
    m_vertexCount = s32(m_vertices.size());
}

void BakedStringTTF_Surface::ResetClip()
{
    m_clipIndex = -1;
    m_clipBuffers[0].clear();
    m_clipBuffers[1].clear();
}

void BakedStringTTF_Surface::StartClip(bool flipY)
{
    for (std::vector<QUADCUSTOMVERTEX>& buffer : m_clipBuffers)
    {
        buffer.clear();
        buffer.reserve(size_t(m_vertexCount) * 3);
    }
    // Copies m_vertexCount vertices rather than the whole array, whose tail may hold leftovers of
    // a longer build.
    m_clipBuffers[0].assign(m_vertices.data(), m_vertices.data() + m_vertexCount);
    m_clipIndex = 0;
    if (flipY)
    {
        NegateClipY();
    }
}

void BakedStringTTF_Surface::NegateClipY()
{
    for (QUADCUSTOMVERTEX& v : m_clipBuffers[m_clipIndex])
    {
        v.y = -v.y;
    }
}

// Reads one buffer and writes the other, so input is not overwritten while it is being cut. The
// clip index must already be 0 or 1, since it is used as an array index; callers run StartClip
// first when it is -1.
void BakedStringTTF_Surface::ClipCurrent(float x, float y, float z, float w)
{
    const std::vector<QUADCUSTOMVERTEX>& from = m_clipBuffers[m_clipIndex];
    std::vector<QUADCUSTOMVERTEX>& to = m_clipBuffers[1 - m_clipIndex];
    // The other buffer still holds the triangles from before the previous cut.
    to.clear();
    for (size_t i = 0; i + 2 < from.size(); i += 3)
    {
        ClipTriangleAgainstPlane(from.data() + i, to, nullptr, x, y, z, w, true);
    }
    m_clipIndex = 1 - m_clipIndex;
}

void BakedStringTTF_Surface::ClipToPlanes(const Vector4* planes, s32 count)
{
    if (m_clipIndex == -1)
    {
        StartClip(false);
    }
    // A plane's value over a rectangle is smallest at a corner, so four corners decide. z is left
    // out because the quads lie at z 0.
    const float corners[4][2] = {{float(m_bounds.left), float(m_bounds.top)},
                                 {float(m_bounds.left), float(m_bounds.bottom)},
                                 {float(m_bounds.right), float(m_bounds.top)},
                                 {float(m_bounds.right), float(m_bounds.bottom)}};
    for (s32 p = 0; p < count; ++p)
    {
        const Vector4& plane = planes[p];
        // For bounds from x = 0 to 100, plane (1, 0, 0, -50) gives -50 at the left corners and
        // cuts, while (1, 0, 0, 5) gives 5 or more and is skipped. The small tolerance keeps a
        // plane running exactly along an edge from causing a needless cut.
        const bool cuts = std::any_of(std::begin(corners), std::end(corners), [&](const float* c)
                                      { return plane.x * c[0] + plane.y * c[1] + plane.w + 1e-6f < 0.0f; });
        if (cuts)
        {
            ClipCurrent(plane.x, plane.y, plane.z, plane.w);
        }
    }
}

void BakedStringTTF_Surface::ClipToHull(const std::vector<Plane2D>& hull, const Vector2& offset)
{
    // The bounds in the UI frame, where y grows downwards.
    const Vector2 corners[4] = {Vector2(float(m_bounds.left), -float(m_bounds.top)),
                                Vector2(float(m_bounds.left), -float(m_bounds.bottom)),
                                Vector2(float(m_bounds.right), -float(m_bounds.top)),
                                Vector2(float(m_bounds.right), -float(m_bounds.bottom))};
    // Moves a point of the plane by offset and measures it along the normal. Normal (1, 0),
    // distance 10 and offset (5, 0) give 15. The normal must have unit length, or the distance is
    // scaled.
    const auto moved = [&](const Plane2D& plane)
    { return plane.normal.Dot(plane.normal * plane.distance + offset); };
    bool allInside = true;
    bool allOutside = false;
    for (const Plane2D& plane : hull)
    {
        const float distance = moved(plane);
        const int inside = int(std::count_if(std::begin(corners), std::end(corners), [&](const Vector2& c)
                                             { return plane.normal.Dot(c) - distance >= 0.0f; }));
        // One plane with all four corners outside is enough to put the whole rectangle outside the
        // hull.
        if (inside == 0)
        {
            allOutside = true;
            break;
        }
        if (inside < 4)
        {
            allInside = false;
        }
    }
    if (allOutside)
    {
        m_clipBuffers[0].clear();
        m_clipBuffers[1].clear();
        // Index 0 with an empty buffer draws nothing, whereas -1 would draw the full text. Later
        // cuts start from this empty buffer until the index returns to -1.
        m_clipIndex = 0;
        return;
    }
    if (allInside)
    {
        // An empty hull also ends here, since the loop above did not run. Any earlier clip is
        // dropped along with the index.
        m_clipIndex = -1;
        return;
    }
    if (m_clipIndex == -1)
    {
        StartClip(true);
    }
    else
    {
        // The buffer in use was left with y upwards, and the hull planes expect y downwards.
        NegateClipY();
    }
    for (const Plane2D& plane : hull)
    {
        // The clipper keeps points with normal . p + w > 0, so the distance enters negated.
        ClipCurrent(plane.normal.x, plane.normal.y, 0.0f, -moved(plane));
    }
    // Back to y upwards, which drawing and the gradient expect.
    NegateClipY();
}

bool BakedStringTTF_Surface::IsTriangleBehindPlane(const QUADCUSTOMVERTEX* triangle, const Vector3& normal,
                                                   float distance)
{
    for (int i = 0; i < 3; ++i)
    {
        const QUADCUSTOMVERTEX& v = triangle[i];
        // Here the distance is added, the opposite sign from the hull planes. A vertex lying on
        // the plane, or within a millionth in front of it, counts as behind.
        if (normal.x * v.x + normal.y * v.y + normal.z * v.z + (distance - 0.000001f) > 0.0f)
        {
            return false;
        }
    }
    return true;
}

// Chooses by the same test as GetDrawnVertexCount and Draw; the three have to change together. The
// pointer lasts until the array or buffer is next resized.
const QUADCUSTOMVERTEX* BakedStringTTF_Surface::GetDrawnVertices() const
{
    return m_clipIndex == 0 || m_clipIndex == 1 ? m_clipBuffers[m_clipIndex].data() : m_vertices.data();
}

s32 BakedStringTTF_Surface::GetDrawnVertexCount() const
{
    return m_clipIndex == 0 || m_clipIndex == 1 ? s32(m_clipBuffers[m_clipIndex].size()) : m_vertexCount;
}

void BakedStringTTF_Surface::Draw() const
{
    // The 2D vertex and the immediate vertex are the same 48 bytes (checked where the immediate vertex is
    // declared).
    if (m_clipIndex == 0 || m_clipIndex == 1)
    {
        const std::vector<QUADCUSTOMVERTEX>& clipped = m_clipBuffers[m_clipIndex];
        if (!clipped.empty())
        {
            DrawImmediateAtlasTriangles(reinterpret_cast<const ImmediateVertex*>(clipped.data()),
                                        u32(clipped.size()), m_pageRecord, false, nullptr);
        }
        // Returns even when the buffer is empty, so text that was clipped away entirely does not
        // fall through to the unclipped array.
        return;
    }
    if (m_vertexCount > 0)
    {
        DrawImmediateAtlasTriangles(reinterpret_cast<const ImmediateVertex*>(m_vertices.data()),
                                    u32(m_vertexCount), m_pageRecord, true, nullptr);
    }
}
} // namespace Vellum
