// A bitmap font: page textures holding the letter images and a text descriptor saying where each letter is
// and how it is placed. HUD controls, list widgets, screens and the news renderer print and measure text
// through it.
//
// Units: the descriptor's pixel metrics are divided by its line height when loaded, so inside the font one
// line is 1 unit high; a print's scale is the height of one line in pixels. Texture coordinates are divided
// by the page size. Screen coordinates have y growing upwards; a letter's box extends downwards from its
// top.
//
// The descriptor (text, one record a line, lines ended by CR LF or LF, the last line included):
//
//   info face="Sans" size=32 bold=0 padding=0,0,0,0 spacing=1,1
//   common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1
//   page id=0 file="sans_0.png"
//   chars count=95
//   char id=65 x=10 y=0 width=20 height=24 xoffset=0 yoffset=4 xadvance=21 page=0 chnl=15
//   kernings count=1
//   kerning first=65 second=86 amount=-2
//
// A line starting with "page", "chars", "char", "kernings" or "kerning" is that record; any other line is
// read for its "pages", "scaleW", "scaleH", "lineHeight" and "base" keys. Tokens are key=value separated by
// spaces; a value is a decimal integer (a value with any other character, such as a list, is ignored) or a
// quoted string. A quoted page file name ends at its first "." and loads as that name with ".tex" through
// the texture manager ("sans_0.png" loads "sans_0.tex"); a name without a dot loads unchanged.
//
// A descriptor is refused (Load returns false, the font stays empty, one log line says why) when it has no
// positive lineHeight, scaleW or scaleH; declares no pages or no letters, or declares a count twice; holds a
// record before the line that declares its kind, more or fewer records than declared, a page line without a
// quoted file, or a letter whose page is outside the pages; has a string without its closing quote, a number
// too large for 32 bits or a zero byte; or ends without the line end of its last line (a file cut short).
// The kerning lines are optional.
//
// Main thread only. The batched letter queue and the page vertex buffers are shared by all prints and not
// locked.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/containers/colour.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"
#include "engine/types/utf8string.h"

#include <string>
#include <vector>

namespace Vellum
{
// One letter. After loading x and y are texture coordinates; width, height, the offsets and the advance
// are in line heights.
struct FontChar
{
    s32 id = 0; // the code point
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float xoffset = 0;
    float yoffset = 0;
    float xadvance = 0;
    s32 page = 0; // index of the page texture
};

// One kerning pair as the descriptor gives it (loaded, not applied).
struct FontKerning
{
    u32 first = 0;
    u32 second = 0;
    s32 amount = 0;
};

struct FontPage
{
    std::string fileName;      // the texture name loaded (".tex"); empty until its page line is read
    SmartPtr<Texture> texture; // empty when the texture manager had no such texture
};

// One letter of the batched queue, in pixels.
struct FontLetter
{
    float uLeft, uRight, vTop, vBottom;
    Vector2 size;
    Vector2 centre;
    s32 page;      // the letter's page texture
    Colour colour; // the colour in force when it was queued
};

// Print flags.
enum FontPrintFlags : s32
{
    FONT_ALIGN_LEFT = 1,   // 0 also aligns left
    FONT_ALIGN_RIGHT = 2,  // relative to the box width; with width 0 the text ends at the position
    FONT_ALIGN_CENTRE = 3, // with width 0 the text is centred on the position
    FONT_ALIGN_HMASK = 3,
    FONT_VALIGN_CENTRE = 4, // 4 or 12: centred in the box height
    FONT_VALIGN_BOTTOM = 8, // the last line ends at the bottom of the box
    FONT_VALIGN_MASK = 12,
    FONT_JUSTIFY = 0x10, // a wrapped line filling more than three quarters of the width is stretched to it
};

// The arguments of a print in one block (vertical scale 1).
struct FontPrintParams
{
    const char* text = nullptr;
    Vector3 position;
    Colour colour = Colour::White;
    float scale = 1.0f;
    float width = 0.0f;  // pixels; 0 or less: no wrapping
    float height = 0.0f; // pixels, for vertical alignment
    s32 flags = 0;
    const VellumRectangleT<float>* clip = nullptr;
    float rotation = 0.0f; // degrees
};

class Font
{
public:
    // Letters one batched print queues before they are handed to the 2D renderer.
    static constexpr int MAX_LETTERS = 1000;
    // Vertices of each page's buffer for immediate drawing: six per letter, so 256 letters per draw.
    static constexpr int kPageVertexCount = 1536;
    static constexpr int kLettersPerPageDraw = kPageVertexCount / 6;

    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the descriptor through the engine's files and loads its page textures. False, with the font left
    // empty and one log line "Font::Load> ...", when the file cannot be read or the descriptor is refused
    // (see the top of this file). A page texture the texture manager does not have is logged by it and the
    // font still loads (its letters then draw untextured).
    bool Load(const char* path);
    // Parses descriptor text of size bytes (no terminator needed) and loads the pages; name is for the logs.
    bool LoadFromMemory(const char* data, u32 size, const char* name);

    // The letter of a code point, or null. A negative value has 256 added (a signed byte becomes 128 to 255).
    const FontChar* FindChar(s32 codePoint) const;
    // Always 0: the kerning pairs are loaded but not applied.
    float GetKerning(u32 first, u32 second) const;

    // The width of the text up to its first newline, in line heights.
    float MeasureTextWidth(const char* text) const;
    // The width of the line that starts at text, in line heights, wrapped at width (line heights; 0 or less:
    // up to the newline or the end). With extra given: when the line wraps after n spacing units (a space
    // counts 3, any other letter 1) and fills more than three quarters of the width, *extra receives the
    // spacing per unit that stretches it to the full width, and the result is the width; otherwise 0.
    // Colour tags are not measured; a character without a letter measures nothing.
    float MeasureLineWidth(Utf8StringIterator text, float width, float* extra) const;
    // The height in pixels of the text printed at pixelSize (the scale) wrapped at width pixels (0 or less:
    // only newlines break).
    float MeasureTextHeight(const char* text, float pixelSize, float width) const;

    // Prints the text with its top-left at position (pixels), one line scale pixels high, wrapped and
    // aligned in a box of size pixels (see FontPrintFlags); verticalScale stretches lines and letters
    // vertically. Colour tags "<font color=RRGGBB>" (the alpha stays) or "<font color=AARRGGBB>" change the
    // colour, "</font>" returns to colour; tags do not nest. A '<' without a later '>' is drawn as text.
    // clip (pixels, y up, top the larger y; may be null) cuts the letters; rotation (degrees, counter-
    // clockwise) turns the text about position. Inside an open 2D block the letters are recorded as quads of
    // the 2D renderer; otherwise each page's letters are drawn at once as one triangle strip under the
    // world stack (pushed and restored). Nothing happens for an empty text or an unloaded font.
    void Print(const char* text, const Vector3& position, Colour colour, float scale, const Vector2& size,
               s32 flags, float verticalScale, const VellumRectangleT<float>* clip, float rotation);
    void Print(const FontPrintParams& params);

    // The page entry; an index outside the pages is reported and gives an empty entry.
    const FontPage& GetPage(u32 pageIdx) const;
    int GetPageCount() const { return m_pageCnt; }
    int GetLetterCount() const { return m_letterCount; }
    const std::vector<FontChar>& GetLetters() const { return m_letters; }
    const std::vector<FontKerning>& GetKerningPairs() const { return m_kerning; }
    int GetScaleW() const { return m_scaleW; }
    int GetScaleH() const { return m_scaleH; }
    float GetLineHeight() const { return m_lineHeight; } // pixels
    float GetBase() const { return m_base; }             // line heights from the top of a line
    bool IsLoaded() const { return m_lineHeight > 0.0f; }

    // Draws of page strips and 2D quads the last Print issued, and how many letters it laid out (for tests).
    struct PrintStats
    {
        u32 stripDraws = 0;
        u32 quadsRecorded = 0;
        u32 lettersDrawn = 0;
        u32 lines = 0;
    };
    const PrintStats& GetLastPrintStats() const { return m_lastPrint; }

private:
    struct Layout;
    class LetterSink;
    class ImmediateSink;
    class BatchedSink;

    void Clear();
    // Past the '>' of a "<font ...>" or "</font...>" tag at text (letter case ignored); null when text holds
    // no such tag or the tag is never closed (it is then text).
    static const char* TagEnd(const char* text);
    // The position of the word at it when the line must break before it, else null (see the source).
    const char* FindWrapPosition(const Utf8StringIterator& it, float penX, float width, float scale,
                                 float extra) const;
    // Lays the text out and hands every letter box to sink; returns the number of lines.
    u32 LayOut(const char* text, const Layout& layout, LetterSink* sink) const;

    std::vector<FontChar> m_letters; // in descriptor order
    const FontChar* m_idTable[256] = {};
    int m_letterCount = 0;
    std::vector<FontPage> m_pages;
    int m_pageCnt = 0;
    std::vector<FontKerning> m_kerning;
    int m_kerningCount = 0;
    int m_scaleW = 0;
    int m_scaleH = 0;
    float m_lineHeight = 0.0f;
    float m_base = 0.0f;
    // One buffer of kPageVertexCount vertices per page, overwritten by every immediate print.
    std::vector<std::vector<QUADCUSTOMVERTEX>> m_pageVertices;
    // The letters waiting in each page's buffer during an immediate print; sized with the buffers, so that a
    // print allocates nothing.
    std::vector<int> m_pageLetterCounts;
    PrintStats m_lastPrint;
};
} // namespace Vellum
