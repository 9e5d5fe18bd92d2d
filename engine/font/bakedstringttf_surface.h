// The triangles of one baked string's glyphs that live on the same glyph-atlas page: two textured triangles
// per visible glyph, drawn with one call per page.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/containers/rectangle.h"
#include "engine/types/basictypes.h"

#include <memory>
#include <vector>

namespace Vellum
{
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

    // A glyph whose quads the next BuildQuads writes (not owned; dropped by BuildQuads).
    void AddGlyph(GlyphTTF* glyph) { m_glyphs.push_back(glyph); }

    // Replaces the vertex array with six vertices per visible glyph (pixel size at least 1 in both directions
    // and not a line feed), in the corner order of quadWinding (1: A B C D B A, else A C B D A B, where A is
    // the image's bottom-right corner, B its top-left, C its bottom-left and D its top-right), coloured with
    // the base colour, z 0 and normal (0, 0, 1); then recomputes the bounds and forgets the glyphs.
    void BuildQuads(s32 quadWinding);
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
    // Draw the vertex array again rather than a clip buffer.
    void ResetClip() { m_clipIndex = -1; }

    TextureAtlasPage* GetPage() const { return m_page; }
    const QUADCUSTOMVERTEX* GetVertices() const { return m_vertices.get(); }
    s32 GetVertexCount() const { return m_vertexCount; }
    const VellumRectangleT<s32>& GetBounds() const { return m_bounds; }
    u32 GetGlyphCount() const { return u32(m_glyphs.size()); }

    // 0xAARRGGBB of every vertex, and the alpha that per-character colours are given.
    u32 m_baseColour = 0xFFFFFFFFu;
    u8 m_alpha = 255;
    // Ping-pong buffers of the clipper, and which one to draw (-1: the vertex array).
    std::vector<QUADCUSTOMVERTEX> m_clipBuffers[2];
    s32 m_clipIndex = -1;

private:
    TextureAtlasPage* m_page;                // the key of the surface
    const ITextureAtlasRecord* m_pageRecord; // answers the page texture at draw time
    std::unique_ptr<QUADCUSTOMVERTEX[]> m_vertices;
    s32 m_vertexCount = 0;
    VellumRectangleT<s32> m_bounds{999999, -999999, -999999, 999999};
    std::vector<GlyphTTF*> m_glyphs; // not owned; only between the grouping and BuildQuads
};
} // namespace Vellum
