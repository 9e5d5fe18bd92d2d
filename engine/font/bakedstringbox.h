// A word-wrapped text box: UTF-8 text laid out in a box of a given width and height, split into lines that
// fit the width, its font lowered until the text fits the allowed number of lines, one layered string per
// line in the box's style, each line placed by the box's alignment, clipped to the box, a rectangle or a
// hull, and drawn at the box position. Every text component of the UI and the game's text controls draw
// through it.
//
//   BakedStringBox box(font, 24.0f, 300, 80, BakedStringBox::kAlignCentre, 3, 0);
//   box.SetText("Slice three melons in one stroke");
//   box.SetStroke(2.0f, Colour::Black);
//   box.SetPosition(Vector3(100, 500, 0), false);   // the top-left corner, y upwards
//   box.Draw(1.0f, 0.0f, false);                    // rebuilds, places and clips only after a change
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/matrix.h"
#include "engine/containers/plane2d.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/font/fontcolouriser.h"
#include "engine/font/linesplitter.h"
#include "engine/types/basictypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Vellum
{
class FancyBakedString;
class FontCacheObjectTTF;
class FontInterface;

// Cuts text into the lines that fit width (logical units, -1: only at newlines) at size with letterSpacing,
// as BakedStringTTF::SplitLine cuts one line after the other. lines gets the lines and lineStarts the index
// of each line's first character in the whole text (either may be null; both are emptied first). True when
// some word was cut apart because it is wider than width. A right-to-left text (IsRightToLeftText) is held in
// visual order: its lines come from its right-hand end first, each in visual order, its paragraphs last
// first, and a line's start is the index of its leftmost character.
bool SplitTextIntoLines(FontCacheObjectTTF* font, float size, const char* text, s32 letterSpacing, s32 width,
                        std::vector<std::string>* lines, std::vector<s32>* lineStarts);
// The height of lineCount lines of size with lineSpacing pixels between them: 0 without lines.
float ComputeTextHeight(float size, s32 lineCount, s32 lineSpacing);
// The size a box of width and maxLines (below 1: no limit) would build text with: size lowered in steps of
// 1 until the text fits without a word cut apart, never below the first value <= 5.
float FitFontSizeToLines(FontCacheObjectTTF* font, float size, const char* text, s32 letterSpacing, s32 width,
                         s32 maxLines);

// Owns its lines, its text and its colouriser. The font (and its manager), the permitted sizes and the clip
// hulls are not owned and must outlive the box. Main thread only.
class BakedStringBox
{
public:
    // Alignment bits. Horizontal: left (1, or 0), right (2), centre (3). Vertical: top (4, or neither 4 nor
    // 8), bottom (8), centre (12).
    static constexpr s32 kAlignLeft = 1;
    static constexpr s32 kAlignRight = 2;
    static constexpr s32 kAlignHCentre = 3;
    static constexpr s32 kAlignTop = 4;
    static constexpr s32 kAlignBottom = 8;
    static constexpr s32 kAlignVCentre = 12;
    static constexpr s32 kAlignCentre = 3 | 12;
    // Text input: vertically centred; a line narrower than the box sits on its left edge, a wider one ends on
    // its right edge.
    static constexpr s32 kAlignTextInput = 0x20;
    // Lines at whole multiples of the line step below the top, glyph bounds ignored (a right-to-left line
    // raised by a quarter of the size, for Arabic's deep descenders); wins over every vertical bit.
    static constexpr s32 kAlignStep = 0x40;
    // Left and right as given whatever the text's direction: without it a right-to-left text aligned left
    // starts at the right, where its reader begins. For a label placed by a layout that is not mirrored.
    static constexpr s32 kAlignKeepSide = 0x80;

    // width and height in pixels (a width <= 0 is reported and kept); maxLines below 1 means no limit;
    // lineSpacing pixels are added to the line step. Nothing is built before the text is set.
    BakedStringBox(FontCacheObjectTTF* font, float size, s32 width, s32 height, s32 alignment, s32 maxLines,
                   s32 lineSpacing);
    // The same; permittedSizes (ascending, not owned, may be null) are the only sizes the box shrinks to.
    BakedStringBox(FontCacheObjectTTF* font, float size, s32 width, s32 height, s32 alignment, s32 maxLines,
                   s32 lineSpacing, const std::vector<float>* permittedSizes);
    ~BakedStringBox();
    BakedStringBox(const BakedStringBox&) = delete;
    BakedStringBox& operator=(const BakedStringBox&) = delete;

    // ---- content (each change marks the lines for a rebuild at the next Update or Draw) ----

    // Copies text (null is ignored; the same bytes again change nothing). With colourisation on, the colour
    // tags are stripped from the copy and their colours recorded. Right-to-left text (IsRightToLeftText: a
    // shaped Arabic text, in visual order) is wrapped from its right-hand end, and a left alignment places its
    // lines on the right.
    void SetText(const char* text);
    const char* GetText() const { return m_text; }
    void SetFontSize(float size);
    float GetFontSize() const { return m_fontSize; }
    void SetMaxLines(s32 maxLines);
    void SetLetterSpacing(s32 spacing);
    // No wrapping (only newlines break) and no shrinking.
    void SetSingleLine();
    // A top-aligned first line sits with its glyph top on the box top.
    void SetFirstLineFlush(bool flush) { m_firstLineFlush = flush; }
    // None drops the colouriser, any other mode makes one (its named colours are the caller's to fill).
    void SetColourisation(ColourisationMode mode);
    FontColouriser* GetColouriser() const { return m_colouriser.get(); }
    void SetDimensions(s32 width, s32 height, s32 maxLines, s32 lineSpacing);

    // Text colours. With applyNow the existing lines are recoloured in place (no rebuild).
    void SetColour(const Colour& colour, bool applyNow);
    void SetGradientColours(const Colour& top, const Colour& bottom, bool applyNow);
    void SetThreeColourGradient(const Colour& top, const Colour& middle, const Colour& bottom, bool applyNow);
    void SetMetallicGradient(const Colour& a, const Colour& b, const Colour& c, const Colour& d,
                             bool applyNow);
    // The alpha of all four text colours, and of every existing line at once.
    void SetAlpha(u8 alpha);

    // Effects, in pixels.
    void SetStroke(float size, const Colour& colour);
    void SetStrokeGradient(float size, const Colour& top, const Colour& bottom);
    void SetStrokeThreeColourGradient(float size, const Colour& top, const Colour& middle,
                                      const Colour& bottom);
    void SetInnerGlow(float size, const Colour& colour);
    // style: FancyBakedString::kSoftShadow or kHardShadow.
    void SetDropShadow(float size, const Colour& colour, const Vector3& offset, s32 style);
    // Moves the shadow of the existing lines at once.
    void SetDropShadowOffset(const Vector3& offset);
    void SetBevel(float size, float depth, float azimuth, float zenith, const Colour& colourA,
                  const Colour& colourB);

    // ---- placement and clipping (each change marks the layout for the next draw) ----

    // The box's top-left corner; with centre, position is the box's centre instead.
    void SetPosition(const Vector3& position, bool centre);
    const Vector3& GetPosition() const { return m_position; }
    // Added to every line's place after alignment.
    void SetLayoutOffset(const Vector2& offset);
    // Clips the text to the box's own rectangle.
    void SetClipToBox(bool clip);
    // Clips the text to a rectangle in draw coordinates (top-left corner x, y; y mirrored while the UI draws
    // with y downwards); turns the box and hull clipping off.
    void SetClipRect(s32 x, s32 y, s32 width, s32 height);
    // Clips the text layers to hull and the drop shadows to dropShadowHull (hull when null), both in the
    // box's UI frame (origin at the box's top-left corner, y downwards); turns the rectangle and box
    // clipping off. A null hull turns hull clipping off. Not owned: they must live while the box clips.
    void SetClipHull(const std::vector<Plane2D>* hull, const std::vector<Plane2D>* dropShadowHull);

    // ---- building ----

    // Rebuild, bake the lines a font reload dropped, then LayOutLines. Run it before reading the bounds or the
    // lines.
    void Update();
    // When the content changed: splits the text, fits the font size and bakes one layered string per line.
    void Rebuild();
    // The first permitted size below the requested one, walking down the list, at which the text fits.
    float FitFontSizeFromList();
    // Lowers the font size in steps of 1 until the text's lines fit the box height (not below 5).
    void ShrinkToFitHeight();

    // ---- layout, clipping and drawing ----

    // Places every line in the box by the alignment.
    void LayOutLines();
    // When the layout changed: places the lines and clips them again.
    void UpdateLayout();
    // Clips every line to the rectangle x to x + width and y down to y - height, in box coordinates.
    void ClipLinesToRect(s32 x, s32 y, s32 width, s32 height);
    void ClipLinesToPlanes(const Vector4* planes, s32 count);

    // Draws every line at the position plus its place, scaled (about the box's centre when scaleAboutCentre)
    // and turned by rotationDegrees about z. Rebuilds and lays out first when needed.
    void Draw(const Vector2& scale, float rotationDegrees, bool scaleAboutCentre);
    void Draw(float scale, float rotationDegrees, bool scaleAboutCentre);
    // Every line under matrix, moved by the position and the line's place in the matrix's frame.
    void Draw(const Matrix44& matrix);

    // The union of the lines' own bounds (places not applied): left, top (largest y), right, bottom
    // (smallest y). All zero without lines.
    VellumRectangleT<s32> GetTextBounds() const;
    // The text's bounds in box coordinates (places applied), top and bottom mirrored while the UI draws with
    // y downwards. All zero without lines.
    VellumRectangleT<float> GetBounds() const;
    // The same over the lines' drop-shadow layers; all zero when no line has one.
    VellumRectangleT<float> GetDropShadowBounds() const;

    // ---- state ----

    const std::vector<std::unique_ptr<FancyBakedString>>& GetLines() const { return m_lines; }
    const std::vector<std::string>& GetLineTexts() const { return m_lineTexts; }
    const std::vector<s32>& GetLineStarts() const { return m_lineStarts; }
    float GetFittedFontSize() const { return m_fittedFontSize; }
    // The distance from one line to the next: the line spacing plus the fitted font size, less half of what
    // the font was shrunk by; for several lines at least the distance at which no glyph of a line reaches
    // into one of the line above where they share columns (as the last layout placed them): a CJK or Arabic
    // font's letters are taller than its size. A negative line spacing asks for lines closer than that and is
    // kept.
    s32 GetLineHeight() const;
    bool IsContentDirty() const { return m_contentDirty; }
    bool IsLayoutDirty() const { return m_layoutDirty; }
    s32 GetWidth() const { return m_width; }
    s32 GetHeight() const { return m_height; }
    s32 GetAlignment() const { return m_alignment; }

    // Debugging aid: draws every box's outline after its lines.
    static inline bool s_drawOutlines = false;

private:
    void Init(FontCacheObjectTTF* font, float size, s32 width, s32 height, s32 alignment, s32 maxLines,
              s32 lineSpacing);
    void Release();
    FontInterface& Manager() const;
    // Splits the text at size (the box width, or no limit for a single line) into the line texts and starts.
    bool SplitAt(float size);
    // Whether the text fits at size: at most the line limit, no word cut apart (the line texts untouched
    // unless the text is right to left).
    bool FitsAt(float size);
    // The lines SplitAt would make at size, counted (the line texts untouched unless the text is right to
    // left); true when a word would be cut apart. The splitter holds the text.
    bool CountLinesAt(float size, size_t& count);
    s32 LineLimit() const { return m_maxLines < 1 ? 999999 : m_maxLines; }
    // Rebuild, bake what a font reload dropped, UpdateLayout.
    void PrepareDraw();
    // Bakes every layer of the lines that a font reload dropped (the layout is redone then).
    void BakeDroppedLines();
    void DrawOutline(const Vector3& position) const;

    // Marks the content for a rebuild that makes the lines anew (a change other than the text).
    void MarkRestyled();
    // A new layered string for line index of the line texts, in the box's style at the fitted size.
    std::unique_ptr<FancyBakedString> MakeLine(size_t index) const;

    bool m_contentDirty = true;
    bool m_layoutDirty = true;
    // Something besides the text changed since the lines were made: the next rebuild makes them anew. When
    // only the text changed and it splits into as many lines at the same size, the lines are baked again in
    // place, keeping their memory (a clock changes its text every second). So are they when the line count
    // or the size changes, as long as no colour or alpha went into the lines in place since they were made
    // (they are then as new ones would be): only the lines a longer text adds are made, and those a shorter
    // one leaves over dropped.
    bool m_restyled = true;
    bool m_linesRecoloured = false; // a colour or alpha applied to the lines in place since they were made
    float m_linesFontSize = 0.0f; // the size the lines were made at
    std::vector<std::unique_ptr<FancyBakedString>> m_lines;
    Vector2 m_layoutOffset{0.0f, 0.0f};
    Vector3 m_dropShadowOffset{0.0f, 0.0f, 0.0f};
    s32 m_width = 0;
    s32 m_height = 0;
    s32 m_maxLines = 0;
    bool m_singleLine = false;
    bool m_rightToLeft = false; // the text reads right to left (set with it)
    s32 m_alignment = 0;
    char* m_text = nullptr;    // owned (new[]), NUL-terminated UTF-8
    size_t m_textCapacity = 0; // bytes of m_text's buffer, kept when a shorter text replaces it
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    s32 m_letterSpacing = 0;
    s32 m_lineSpacing = 0;
    float m_fontSize = 0.0f;
    FontCacheObjectTTF* m_font = nullptr; // not owned
    float m_strokeSize = 0.0f;
    s32 m_strokeColourCount = 0;
    Colour m_strokeColours[3];
    float m_innerGlowSize = 0.0f;
    Colour m_innerGlowColour;
    float m_dropShadowSize = 0.0f;
    Colour m_dropShadowColour;
    s32 m_dropShadowStyle = 0;
    Colour m_textColours[4];
    s32 m_textColourCount = 1;
    bool m_metallic = false;
    s32 m_clipX = 0;
    s32 m_clipY = 0;
    s32 m_clipWidth = 0;
    s32 m_clipHeight = 0;
    bool m_clipToRect = false;
    bool m_clipToBox = false;
    bool m_clipToHull = false;
    const std::vector<Plane2D>* m_clipHull = nullptr;           // not owned
    const std::vector<Plane2D>* m_dropShadowClipHull = nullptr; // not owned
    float m_bevelSize = 0.0f;
    float m_bevelDepth = 0.0f;
    float m_bevelAzimuth = 0.0f;
    float m_bevelZenith = 0.0f;
    Colour m_bevelColourA;
    Colour m_bevelColourB;
    std::vector<std::string> m_lineTexts;
    float m_fittedFontSize = 0.0f;
    const std::vector<float>* m_permittedFontSizes = nullptr; // not owned
    bool m_firstLineFlush = false;
    std::unique_ptr<FontColouriser> m_colouriser;
    std::vector<s32> m_lineStarts;
    // The text read for splitting, and its glyph steps at the size last tried; kept between rebuilds.
    LineSplitter m_splitter;
    // LayOutLines' working lists, kept between layouts.
    std::vector<VellumRectangleT<s32>> m_layoutBounds;
    std::vector<float> m_layoutYs;
    s32 m_glyphsHeight = 0; // the least line step of the last layout's glyphs, 0 for fewer than two lines
};
} // namespace Vellum
