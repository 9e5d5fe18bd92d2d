// A baked line of TrueType text: the glyphs of one font and size fetched once, laid out on a straight line
// and turned into textured triangles grouped by glyph-atlas page, so that drawing it costs one draw call per
// page. The HUD's and the UI's TrueType text is drawn through it.
//
//   BakedStringTTF title(font, "Pulpstrike", 24.0f, Colour::White, 0, MakeStrokeEffect(2.0f));
//   title.Draw(Vector3(0, 100, 0), Vector2(1, 1), 0.0f, BakedStringTTF::ALIGN_CENTRE, nullptr);
//
// Text space: x to the right, y upwards, the pen starting at the origin with the baseline on y = 0. Lengths
// are in the font's logical units (pixels at glyph scale 1).
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/font/bakedstringttf_surface.h"
#include "engine/font/glypheffect.h"
#include "engine/font/glyphttf.h"
#include "engine/font/iglyphuser.h"
#include "engine/types/basictypes.h"

#include <memory>
#include <string>
#include <vector>

struct Colour;

namespace Vellum
{
class FontCacheObjectTTF;
class FontInterface;

// Registered with its font's manager (the one whose atlas holds the glyphs) from construction to
// destruction; that manager must outlive the string. The font is not owned and must outlive it too. When
// the manager recreates its atlas the string drops its glyphs and surfaces and bakes again at its next
// draw. Main thread only.
class BakedStringTTF : public IGlyphUser
{
public:
    // Alignment flags (the low four bits of Draw's flags), applied to the rectangle given to Draw or to the
    // string's own bounds: horizontal in bits 0-1, vertical in bits 2-3.
    enum Alignment : s32
    {
        ALIGN_LEFT = 0,     // no horizontal offset (so is 1)
        ALIGN_RIGHT = 2,    // offset x = -width
        ALIGN_HCENTRE = 3,  // offset x = -(width / 2)
        ALIGN_BASELINE = 0, // no vertical offset (so is 8)
        ALIGN_TOP = 4,      // offset y = -top
        ALIGN_VCENTRE = 12, // offset y = (bottom - top) / 2 - bottom
        ALIGN_CENTRE = 3 | 12,
    };

    // Bakes text (UTF-8, may be null) in font at size x the manager's size multiplier, in colour, with
    // letterSpacing extra pixels (plus the manager's letter-spacing offset) after every glyph, every glyph
    // rendered with effect (stroke, shadow and glow sizes taken to whole pixels at the font's scale), and
    // registers with the font's manager. Character indices count from firstCharacterIndex. A null font is
    // reported; the string then has no glyphs and draws nothing.
    BakedStringTTF(FontCacheObjectTTF* font, const char* text, float size, const Colour& colour,
                   s32 letterSpacing, const GlyphEffect& effect, s32 firstCharacterIndex = 0);
    // Unregisters and frees the glyphs and surfaces.
    ~BakedStringTTF();
    BakedStringTTF(const BakedStringTTF&) = delete;
    BakedStringTTF& operator=(const BakedStringTTF&) = delete;

    // Keeps a copy of text (null: empty); the old glyphs and surfaces stay until the next Bake.
    void SetText(const char* text);
    const char* GetText() const { return m_text.c_str(); }
    // FetchGlyphs, LayOut and BuildSurfaces, in that order.
    void Bake();
    // Drops glyphs and surfaces and has the font set its size again at the next request; the next draw
    // bakes anew. The manager calls it (InvalidateGlyphs) when it recreates its atlas.
    void ReleaseGlyphs();
    void InvalidateGlyphs() override { ReleaseGlyphs(); }

    // Draws at position, scaled, turned by rotationDegrees about z, aligned by alignment (Alignment flags)
    // on rectangle (null: the string's own bounds). Bakes first when needed; nothing when there are no
    // glyphs. Resets the world stack and applies it (world only); inside a Simple2DSystem block the draws
    // go into the 2D batch.
    void Draw(const Vector3& position, const Vector2& scale, float rotationDegrees, s32 alignment,
              const VellumRectangleT<s32>* rectangle);
    // The same under matrix, multiplied onto the aligned world stack.
    void Draw(const Matrix44& matrix, s32 alignment, const VellumRectangleT<s32>* rectangle);

    // Turns every vertex about the origin by radians and recomputes the bounds; nothing before the surfaces
    // are built.
    void Rotate(float radians);
    // The index of glyph in the glyph list, -1 when it is not there.
    s32 FindGlyph(const GlyphTTF* glyph) const;
    // Every surface draws its vertex array again rather than a clip buffer.
    void ResetClip();

    // The offset that alignment gives for rectangle (integer arithmetic, truncating toward zero).
    static Vector3 ComputeAlignmentOffset(s32 alignment, const VellumRectangleT<s32>& rectangle);

    // Union of the surface bounds (left = smallest x, top = largest y, right = largest x, bottom = smallest
    // y), the right edge widened to the pen advance rounded to the nearest integer.
    const VellumRectangleT<s32>& GetBounds() const { return m_bounds; }
    bool AreGlyphsFetched() const { return m_glyphsFetched; }
    bool AreSurfacesBuilt() const { return m_surfacesBuilt; }
    // The pen advance of the line.
    float GetTotalWidth() const { return m_totalWidth; }
    float GetSize() const { return m_size; }
    float GetLetterSpacing() const { return m_letterSpacing; }
    const GlyphEffect& GetGlyphEffect() const { return m_glyphEffect; }
    u32 GetColour() const { return m_colour; }
    FontCacheObjectTTF* GetFont() const { return m_font; }
    const std::vector<std::unique_ptr<GlyphTTF>>& GetGlyphs() const { return m_glyphs; }
    // In order of the first appearance of their page in the text.
    const std::vector<std::unique_ptr<BakedStringTTF_Surface>>& GetSurfaces() const { return m_surfaces; }

private:
    // One glyph per code point of the text, each with its character index; a code point for which the font
    // gives no image keeps its place with its measured advance, and is left out only when the font cannot
    // even measure it.
    void FetchGlyphs();
    // Pen positions: every glyph advances by its kerned step to the next glyph, the last one by its image
    // width (plus its advance for a space), each then by letter spacing + 1.
    void LayOut();
    // Groups the glyphs by atlas page and writes their quads; then the string's bounds.
    void BuildSurfaces();
    void ComputeBounds();
    // Bakes when needed, updates the atlas and sets the world stack to the alignment offset; false when
    // there is nothing to draw.
    bool PrepareDraw(s32 alignment, const VellumRectangleT<s32>* rectangle);
    void DrawSurfaces() const;
    FontInterface& Manager() const;

    VellumRectangleT<s32> m_bounds;
    u32 m_colour;                 // 0xAARRGGBB of every vertex
    float m_letterSpacing = 0.0f; // logical units
    GlyphEffect m_glyphEffect;
    float m_size = 12.0f;
    FontCacheObjectTTF* m_font; // not owned
    FontInterface* m_manager;   // the font's manager, where the string is registered; not owned
    std::vector<std::unique_ptr<GlyphTTF>> m_glyphs;
    std::vector<std::unique_ptr<BakedStringTTF_Surface>> m_surfaces;
    std::string m_text;
    bool m_glyphsFetched = false;
    bool m_surfacesBuilt = false;
    float m_totalWidth = 0.0f;
    s32 m_firstCharacterIndex = 0;
};
} // namespace Vellum
