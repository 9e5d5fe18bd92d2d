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
#include "engine/containers/plane2d.h"
#include "engine/containers/vector4.h"
#include "engine/font/glypheffect.h"
#include "engine/font/gradientpoint.h"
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
class FontColouriser;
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
    // registers with the font's manager. Character indices count from firstCharacterIndex; colouriser (not
    // owned, may be null, must outlive the string) gives the colours of tagged characters by those indices.
    // A null font is reported; the string then has no glyphs and draws nothing.
    BakedStringTTF(FontCacheObjectTTF* font, const char* text, float size, const Colour& colour,
                   s32 letterSpacing, const GlyphEffect& effect, FontColouriser* colouriser = nullptr,
                   s32 firstCharacterIndex = 0);
    // Unregisters and frees the glyphs and surfaces.
    ~BakedStringTTF();
    BakedStringTTF(const BakedStringTTF&) = delete;
    BakedStringTTF& operator=(const BakedStringTTF&) = delete;

    // Keeps a copy of text (null: empty); the old glyphs and surfaces stay until the next Bake.
    void SetText(const char* text);
    // The size of the next bake (x the manager's size multiplier, as at construction); the old glyphs and
    // surfaces stay until then.
    void SetSize(float size);
    // Where the character indices of the next bake count from (the colouriser's indices).
    void SetFirstCharacterIndex(s32 index) { m_firstCharacterIndex = index; }
    const char* GetText() const { return m_text.c_str(); }
    // FetchGlyphs, LayOut, BuildSurfaces and ApplyEffects (arc, gradient, gradient points, alpha), in that
    // order.
    void Bake();
    // Drops glyphs and surfaces and has the font set its size again at the next request; the next draw
    // bakes anew. The manager calls it (InvalidateGlyphs) when it recreates its atlas.
    void ReleaseGlyphs();
    void InvalidateGlyphs() override { ReleaseGlyphs(); }

    // Draws at position, scaled, turned by rotationDegrees about z, aligned by alignment (Alignment flags)
    // on rectangle (null: the string's own bounds; an arced string is not aligned). Bakes first when needed;
    // nothing when there are no glyphs. Resets the world stack and applies it (world only); inside a Simple2DSystem block the draws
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
    // Clips every surface further by planes (x, y, z, w; inside where x px + y py + z pz + w > 0), in text
    // space. Owners reset the clip before clipping a new frame.
    void ClipToPlanes(const Vector4* planes, s32 count);
    // Clips every surface further by a hull in the UI frame (y downwards), its planes moved by offset.
    void ClipToHull(const std::vector<Plane2D>& hull, const Vector2& offset);

    // Bends the line onto a circle of radius (logical units) centred on the origin, the line's middle at the
    // top, each glyph turned to follow it; 0 is straight text. Applied at once when the glyphs are fetched
    // and by every bake.
    void SetArc(float radius);
    float GetArcRadius() const { return m_arcRadius; }
    bool IsArcApplied() const { return m_arcApplied; }
    // A vertical gradient from first on the top edge to second on the bottom edge; drops every other
    // gradient point. first is the base colour of later bakes.
    void SetGradientColours(const Colour& first, const Colour& second);
    // A line of colour across the text at position (0 bottom to 1 top of the bounds), blending into its
    // neighbours. With only the base colour before it the point is applied as a line now, and a later bake
    // takes the two points as a two-colour gradient.
    void AddGradientPoint(const Colour& colour, float position);
    const std::vector<GradientPoint>& GetGradientPoints() const { return m_gradientPoints; }
    // Writes alpha into every vertex (replacing, not multiplying), now and after every bake.
    void SetAlpha(u8 alpha);

    // Cuts the longest first line that fits maxWidth (logical units, -1: no limit) off line, at a break
    // opportunity, measuring with font at size with letterSpacing extra pixels per glyph. line keeps the
    // first line and rest gets the remaining text; a break space, U+200B or newline at the cut is dropped.
    // A text that fits is kept whole (rest empty, consumed untouched); a word longer than the width is cut
    // before its first character that does not fit (forcedBreak true); a first character alone wider than
    // the width keeps the whole text on the line (width and consumed untouched). width gets the line's
    // width and consumed the characters taken from the text (the line's plus a dropped break character).
    // Any of the outputs may be null. A null font keeps the whole text on the line.
    static void SplitLine(FontCacheObjectTTF* font, std::string& line, std::string& rest, float size,
                          s32 letterSpacing, s32 maxWidth, float* width, bool* forcedBreak, s32* consumed);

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
    // The base colour (the first gradient point), 0xAARRGGBB.
    u32 GetColour() const { return m_gradientPoints.front().colour.GetRGBA(); }
    FontColouriser* GetColouriser() const { return m_colouriser; }
    FontCacheObjectTTF* GetFont() const { return m_font; }
    const std::vector<GlyphTTF>& GetGlyphs() const { return m_glyphs; }
    // In order of the first appearance of their page in the text.
    const std::vector<std::unique_ptr<BakedStringTTF_Surface>>& GetSurfaces() const { return m_surfaces; }

private:
    // One glyph per code point of the text, each with its character index, as the font's GetGlyph gives it
    // (the glyphs already in the atlas from this thread's GlyphImageCache, without the atlas lock); a code
    // point for which the font gives no image keeps its place with its measured advance, and is left out
    // only when the font cannot even measure it.
    void FetchGlyphs();
    // Pen positions: every glyph advances by its kerned step to the next glyph, the last one by its image
    // width (plus its advance for a space), each then by letter spacing + 1.
    void LayOut();
    // Groups the glyphs by atlas page and writes their quads; then the string's bounds.
    void BuildSurfaces();
    // Moves every surface to the spares.
    void RecycleSurfaces();
    void ComputeBounds();
    void ApplyEffects();
    // Lays the glyphs out straight again and places them on the circle, turned along it; rebuilds the
    // surfaces from the base colour.
    void ApplyArc(float radius);
    void ApplyGradient(const Colour& first, const Colour& second);
    void ApplyGradientPoint(const Colour& colour, float position);
    void ApplyAlpha(u8 alpha);
    // Bakes when needed, updates the atlas and sets the world stack to the alignment offset; false when
    // there is nothing to draw.
    bool PrepareDraw(s32 alignment, const VellumRectangleT<s32>* rectangle);
    void DrawSurfaces() const;
    FontInterface& Manager() const;

    VellumRectangleT<s32> m_bounds;
    u8 m_alphaOverride = 0;
    bool m_alphaOverrideSet = false;
    std::vector<GradientPoint> m_gradientPoints; // never empty: the first is the base colour
    float m_arcRadius = 0.0f;
    float m_letterSpacing = 0.0f; // logical units
    GlyphEffect m_glyphEffect;
    float m_size = 12.0f;
    FontCacheObjectTTF* m_font; // not owned
    FontInterface* m_manager;   // the font's manager, where the string is registered; not owned
    std::vector<GlyphTTF> m_glyphs; // keeps its memory from one bake to the next
    std::vector<std::unique_ptr<BakedStringTTF_Surface>> m_surfaces;
    // The surfaces of earlier bakes, emptied and waiting for the next one: a string whose text changes
    // often keeps its memory rather than allocating its surfaces and their quads anew.
    std::vector<std::unique_ptr<BakedStringTTF_Surface>> m_spareSurfaces;
    std::string m_text;
    bool m_glyphsFetched = false;
    bool m_surfacesBuilt = false;
    bool m_arcApplied = false;
    float m_totalWidth = 0.0f;
    FontColouriser* m_colouriser = nullptr; // not owned
    s32 m_firstCharacterIndex = 0;
};
} // namespace Vellum
