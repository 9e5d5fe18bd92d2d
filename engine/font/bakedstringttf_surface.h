// The triangles of one baked string's glyphs that live on the same glyph-atlas page: two textured triangles
// per visible glyph, drawn with one call per page.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/containers/plane2d.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/types/basictypes.h"

#include <vector>

struct Colour;

namespace Vellum
{
class FontColouriser;
class ITextureAtlasRecord;
class TextureAtlasPage;
struct GlyphTTF;

// Owned by its BakedStringTTF. The page and the page record belong to the font manager's atlas and stay
// valid until the atlas is recreated, at which point the string drops its surfaces. Main thread only.
class BakedStringTTF_Surface
{
public:
    // An empty surface of page: no vertices, clip index -1, base colour 0xFFFFFFFF, alpha 255. pageRecord is
    // any image of that page; the draw asks it for the page texture when the draw happens.
    BakedStringTTF_Surface(TextureAtlasPage* page, const ITextureAtlasRecord* pageRecord);
    BakedStringTTF_Surface(const BakedStringTTF_Surface&) = delete;
    BakedStringTTF_Surface& operator=(const BakedStringTTF_Surface&) = delete;

    // Empties the surface and gives it to page, as the constructor leaves a new one, keeping the memory of
    // its arrays (and the vertex array's length) for the quads it will hold next.
    void Reset(TextureAtlasPage* page, const ITextureAtlasRecord* pageRecord);

    // Replaces the vertex array with six vertices per visible glyph (pixel size at least 1 in both directions
    // and not a line feed) among the count glyphs that lie on this surface's page, in their order, in the
    // corner order of quadWinding (1: A B C D B A, else A C B D A B, where A is the image's bottom-right
    // corner, B its top-left, C its bottom-left and D its top-right), coloured with the base colour (or the
    // colouriser's colour of the glyph's character, with the surface's alpha), z 0 and normal (0, 0, 1);
    // the bounds (as ComputeBounds gives them) are taken in the same pass.
    void BuildQuads(const GlyphTTF* glyphs, size_t count, s32 quadWinding);
    // Integer bounds of the vertices: left = floor of the smallest x, right = ceil of the largest x, bottom
    // = floor of the smallest y, top = ceil of the largest y; without vertices left = bottom = 999999 and
    // right = top = -999999.
    void ComputeBounds();
    // Turns every vertex about the origin by radians (counter-clockwise) and recomputes the bounds.
    void Rotate(float radians);

    // One triangle-list draw with the page texture: the clip buffer the clip index names (when it is 0 or 1
    // and holds vertices, not blended on request), else the vertex array (when it holds vertices, blended).
    // Inside a Simple2DSystem block the draw goes into the 2D batch.
    void Draw() const;
    // Bends the vertices onto a circle of radius centred on the origin, the middle of a line of width at
    // the top: (x, y) goes to angle -(c x - d) degrees at distance radius + y, with c = 360 / (2 pi radius)
    // and d = c width / 2.
    void BendOntoArc(float radius, float width);

    // Vertical gradient over the string's extent from bottom to top (largest y): second at the bottom,
    // first at the top, each channel truncated to a whole value. The clip buffer in use is recoloured too,
    // so a clipped string shows its new colours without being clipped again.
    void ApplyGradient(const Colour& first, const Colour& second, float bottom, float top);
    // Splits the triangles along the horizontal line at lineY and gives the vertices on it colour.
    void ApplyGradientPoint(const Colour& colour, float lineY);
    // Every vertex colour truncated to whole values with its alpha replaced by alpha (in the clip buffer in
    // use as well).
    void ApplyAlpha(u8 alpha);
    // Replaces the vertex array by its triangles split along plane (x, y, z, w), both sides kept; the
    // indices of the vertices made on the plane go to newIndices when given.
    void SplitAtPlane(const Vector4& plane, std::vector<u32>* newIndices);

    // Draw the vertex array again rather than a clip buffer; both clip buffers are emptied.
    void ResetClip();
    // Cuts the current triangles (the vertex array, or the clip buffer already in use) by every plane
    // (x, y, z, w; inside where x px + y py + z pz + w > 0) that does not hold the whole of the bounds; the
    // result is drawn instead of the vertex array until ResetClip. An empty list on an unclipped surface
    // draws a full copy.
    void ClipToPlanes(const Vector4* planes, s32 count);
    // Cuts the triangles by a hull in the UI frame (y downwards; inside where normal . p - distance >= 0),
    // every plane moved by offset. A hull holding the whole bounds draws the vertex array, one excluding
    // them draws nothing; an empty hull draws the vertex array.
    void ClipToHull(const std::vector<Plane2D>& hull, const Vector2& offset);
    // False as soon as one of the three vertices has normal . v + distance - 1e-6 > 0.
    static bool IsTriangleBehindPlane(const QUADCUSTOMVERTEX* triangle, const Vector3& normal, float distance);

    // What Draw draws: the clip buffer in use, or the vertex array.
    const QUADCUSTOMVERTEX* GetDrawnVertices() const;
    s32 GetDrawnVertexCount() const;

    TextureAtlasPage* GetPage() const { return m_page; }
    const QUADCUSTOMVERTEX* GetVertices() const { return m_vertices.data(); }
    s32 GetVertexCount() const { return m_vertexCount; }
    const VellumRectangleT<s32>& GetBounds() const { return m_bounds; }

    // 0xAARRGGBB of every vertex, and the alpha that per-character colours are given.
    u32 m_baseColour = 0xFFFFFFFFu;
    u8 m_alpha = 255;
    // Per-character colours of the string (not owned; may be null).
    FontColouriser* m_colouriser = nullptr;
    // Ping-pong buffers of the clipper, and which one to draw (-1: the vertex array).
    std::vector<QUADCUSTOMVERTEX> m_clipBuffers[2];
    s32 m_clipIndex = -1;

private:
    // Calls paint on every vertex of the vertex array and of the clip buffer in use.
    template <typename Paint> void PaintVertices(Paint paint)
    {
        for (s32 i = 0; i < m_vertexCount; ++i)
        {
            paint(m_vertices[size_t(i)]);
        }
        if (m_clipIndex == 0 || m_clipIndex == 1)
        {
            for (QUADCUSTOMVERTEX& v : m_clipBuffers[m_clipIndex])
            {
                paint(v);
            }
        }
    }
    // Clip buffer 0 becomes a copy of the vertex array (y negated when flipY) and the one in use.
    void StartClip(bool flipY);
    // Clips the buffer in use against plane into the other buffer, which becomes the one in use.
    void ClipCurrent(float x, float y, float z, float w);
    void NegateClipY();

    TextureAtlasPage* m_page;                 // the key of the surface
    const ITextureAtlasRecord* m_pageRecord;  // answers the page texture at draw time
    // The first m_vertexCount are the quads; it only grows from one build to the next, so a build writes
    // into memory already there, set once.
    std::vector<QUADCUSTOMVERTEX> m_vertices;
    s32 m_vertexCount = 0;
    VellumRectangleT<s32> m_bounds{999999, -999999, -999999, 999999};
};
} // namespace Vellum
