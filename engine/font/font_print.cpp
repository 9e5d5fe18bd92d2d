// Bitmap fonts: laying text out in lines and drawing its letters, batched through the 2D renderer inside a
// 2D block and as one triangle strip per page otherwise.
#include "engine/basicgraphics/simple2ddraw.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/font/font.h"
#include "engine/font/glyphaudit.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture2d.h"

#include <array>
#include <cmath>

namespace Vellum
{
// What a print lays out with: the box width in line heights (0 or less: no wrapping), the flags, the line
// advance in line heights and the colour given to the print.
struct Font::Layout
{
    float width;
    s32 flags;
    float verticalScale;
    Colour colour;
};

// Receives every letter a layout places: its box's left and top in line heights from the print's origin
// (y up), and the colour in force.
class Font::LetterSink
{
public:
    virtual ~LetterSink() = default;
    virtual void Letter(const FontChar& letter, float left, float top, Colour colour) = 0;
};

namespace
{
// The batched letter queue that every font shares; each batched print starts it empty.
std::array<FontLetter, Font::MAX_LETTERS>& LetterQueue()
{
    static std::array<FontLetter, Font::MAX_LETTERS> s_queue;
    return s_queue;
}

// A letter box in pixels with its texture rectangle, as placed, then clipped.
struct Box
{
    Vector2 centre;
    Vector2 size;
    float uLeft, uRight, vTop, vBottom;
};

// Turns letter boxes into pixels (origin + scale x box), clips them and hands them to the drawing of the
// mode. The print's vertical alignment is already in the origin.
class PixelSink
{
public:
    PixelSink(const Font& font, Vector2 origin, float scale, float verticalScale,
              const VellumRectangleT<float>* clip)
        : m_font(font), m_origin(origin), m_scale(scale), m_verticalScale(verticalScale), m_clip(clip)
    {
    }

    // False when the box has no area (a space) or lies wholly outside the clip rectangle.
    bool Place(const FontChar& letter, float left, float top, Box& box) const
    {
        if (!(letter.width > 0.0f) || !(letter.height > 0.0f))
        {
            return false;
        }
        box.size = Vector2(letter.width * m_scale, letter.height * m_verticalScale * m_scale);
        const Vector2 topLeft(m_origin.x + m_scale * left, m_origin.y + m_scale * top);
        box.centre = Vector2(topLeft.x + box.size.x * 0.5f, topLeft.y - box.size.y * 0.5f);
        box.uLeft = letter.x;
        box.uRight = letter.x + letter.width * m_font.GetLineHeight() / float(m_font.GetScaleW());
        box.vTop = letter.y;
        box.vBottom = letter.y + letter.height * m_font.GetLineHeight() / float(m_font.GetScaleH());
        return ClipQuadToRect(box.centre, box.size, box.uLeft, box.uRight, box.vTop, box.vBottom, m_clip);
    }

private:
    const Font& m_font;
    Vector2 m_origin;
    float m_scale;
    float m_verticalScale;
    const VellumRectangleT<float>* m_clip;
};
} // namespace

// Immediate mode: six vertices a letter in its page's buffer; a full buffer is drawn and started again.
class Font::ImmediateSink final : public Font::LetterSink
{
public:
    ImmediateSink(Font& font, const PixelSink& pixels)
        : m_font(font), m_pixels(pixels), m_counts(font.m_pageLetterCounts)
    {
        m_counts.assign(size_t(font.m_pageCnt), 0);
    }

    void Letter(const FontChar& letter, float left, float top, Colour colour) override
    {
        Box box;
        if (!m_pixels.Place(letter, left, top, box))
        {
            return;
        }
        const size_t page = size_t(letter.page);
        if (m_counts[page] == kLettersPerPageDraw)
        {
            Flush(page);
        }
        QUADCUSTOMVERTEX* v = m_font.m_pageVertices[page].data() + 6 * m_counts[page];
        const float l = box.centre.x - box.size.x * 0.5f;
        const float r = box.centre.x + box.size.x * 0.5f;
        const float t = box.centre.y + box.size.y * 0.5f;
        const float b = box.centre.y - box.size.y * 0.5f;
        const u32 argb = colour.GetRGBA();
        const auto corner = [&](QUADCUSTOMVERTEX& out, float x, float y, float u, float vv)
        {
            out = QUADCUSTOMVERTEX{x, y, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 0, u, vv};
            out.SetColour(argb);
        };
        corner(v[0], l, b, box.uLeft, box.vBottom);
        corner(v[1], l, t, box.uLeft, box.vTop);
        corner(v[2], r, b, box.uRight, box.vBottom);
        corner(v[3], r, t, box.uRight, box.vTop);
        v[4] = v[3];
        v[5] = v[0]; // the next letter's bottom-left replaces it: quads join through degenerate triangles
        if (m_counts[page] > 0)
        {
            v[-1] = v[0];
        }
        ++m_counts[page];
        ++m_font.m_lastPrint.lettersDrawn;
    }

    void FlushAll()
    {
        for (size_t page = 0; page < m_counts.size(); ++page)
        {
            Flush(page);
        }
    }

private:
    void Flush(size_t page)
    {
        if (m_counts[page] == 0)
        {
            return;
        }
        const auto* vertices = reinterpret_cast<const ImmediateVertex*>(m_font.m_pageVertices[page].data());
        DrawImmediateTriangleStrip(vertices, u32(6 * m_counts[page]), true, nullptr,
                                   m_font.m_pages[page].texture);
        ++m_font.m_lastPrint.stripDraws;
        m_counts[page] = 0;
    }

    Font& m_font;
    const PixelSink& m_pixels;
    std::vector<int>& m_counts; // letters in each page's buffer: the font's, reused by every print
};

// Batched mode: letters go to the shared queue; a full queue is recorded into the 2D renderer and emptied.
// Each quad is turned by the rotation about the print's position.
class Font::BatchedSink final : public Font::LetterSink
{
public:
    BatchedSink(Font& font, const PixelSink& pixels, Vector2 pivot, float rotation)
        : m_font(font), m_pixels(pixels), m_pivot(pivot), m_rotation(rotation),
          m_cos(std::cos(rotation * 3.14159265f / 180.0f)), m_sin(std::sin(rotation * 3.14159265f / 180.0f))
    {
    }

    void Letter(const FontChar& letter, float left, float top, Colour colour) override
    {
        Box box;
        if (!m_pixels.Place(letter, left, top, box))
        {
            return;
        }
        if (m_count == MAX_LETTERS)
        {
            Flush();
        }
        const Vector2 d(box.centre.x - m_pivot.x, box.centre.y - m_pivot.y);
        LetterQueue()[size_t(m_count++)] =
            FontLetter{box.uLeft,
                       box.uRight,
                       box.vTop,
                       box.vBottom,
                       box.size,
                       Vector2(m_pivot.x + d.x * m_cos - d.y * m_sin, m_pivot.y + d.x * m_sin + d.y * m_cos),
                       letter.page,
                       colour};
        ++m_font.m_lastPrint.lettersDrawn;
    }

    void Flush()
    {
        for (int i = 0; i < m_count; ++i)
        {
            const FontLetter& q = LetterQueue()[size_t(i)];
            Simple2DDrawQuad(Texture2D::Cast(m_font.m_pages[size_t(q.page)].texture), q.centre, q.size,
                             m_rotation, q.uLeft, q.uRight, q.vTop, q.vBottom, q.colour, nullptr, -1, -1, -1,
                             -1);
        }
        m_font.m_lastPrint.quadsRecorded += u32(m_count);
        m_count = 0;
    }

private:
    Font& m_font;
    const PixelSink& m_pixels;
    Vector2 m_pivot;
    float m_rotation;
    float m_cos;
    float m_sin;
    int m_count = 0;
};

u32 Font::LayOut(const char* text, const Layout& layout, LetterSink* sink) const
{
    const s32 horizontal = layout.flags & FONT_ALIGN_HMASK;
    const bool justify = (layout.flags & FONT_JUSTIFY) != 0;
    float penX = 0.0f;
    float penY = 0.0f;
    float alignX = 0.0f;
    float extra = 0.0f;
    Colour colour = layout.colour;
    u32 lines = 1;

    // Alignment of the line that starts at line.
    const auto alignLine = [&](const Utf8StringIterator& line)
    {
        if (horizontal == FONT_ALIGN_LEFT && justify)
        {
            MeasureLineWidth(line, layout.width, &extra);
        }
        else if (horizontal == FONT_ALIGN_RIGHT || horizontal == FONT_ALIGN_CENTRE)
        {
            const float w = MeasureLineWidth(line, layout.width, justify ? &extra : nullptr);
            alignX = layout.width - w;
            if (horizontal == FONT_ALIGN_CENTRE)
            {
                alignX *= 0.5f;
            }
        }
    };

    Utf8StringIterator it(text);
    alignLine(it);
    const char* wrapAt = nullptr;
    while (!it.IsAtEnd())
    {
        const u32 c = it.GetCodePoint();
        const char* here = it.GetPosition();
        if (c == '\n' || here == wrapAt)
        {
            if (c == '\n' || c == ' ')
            {
                it.Advance(); // the newline, or the space the line broke at
            }
            alignLine(it);
            penY -= layout.verticalScale;
            penX = 0.0f;
            wrapAt = nullptr;
            ++lines;
            continue;
        }
        if (c == '<')
        {
            if (const char* end = TagEnd(here))
            {
                if (StrCompareNoCaseN(here, "<font color=", 12) == 0)
                {
                    // Hex digits up to the '>': six or fewer are red, green and blue (the alpha stays); more
                    // are the whole 0xAARRGGBB value.
                    u32 value = 0;
                    int digits = 0;
                    for (const char* p = here + 12; p < end - 1; ++p)
                    {
                        const char d = *p;
                        const int nibble = d >= '0' && d <= '9'   ? d - '0'
                                           : d >= 'a' && d <= 'f' ? d - 'a' + 10
                                           : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                                  : -1;
                        if (nibble >= 0)
                        {
                            value = (value << 4) | u32(nibble);
                            ++digits;
                        }
                    }
                    colour =
                        Colour::FromRGBA(digits <= 6 ? (u32(colour.a) << 24) | (value & 0xFFFFFFu) : value);
                }
                else if (StrCompareNoCaseN(here, "</font", 6) == 0)
                {
                    colour = layout.colour;
                }
                while (!it.IsAtEnd() && it.GetPosition() < end)
                {
                    it.Advance();
                }
                continue;
            }
        }
        const FontChar* letter = FindChar(s32(c));
        if (wrapAt == nullptr)
        {
            wrapAt = FindWrapPosition(it, penX, layout.width, 1.0f, extra);
            if (wrapAt == here)
            {
                continue;
            }
        }
        it.Advance();
        if (letter == nullptr)
        {
            if (GlyphAudit::IsEnabled())
            {
                GlyphAudit::NoteMissingLetter(m_pageCnt > 0 ? m_pages[0].fileName.c_str() : "", c);
            }
            continue;
        }
        if (sink != nullptr)
        {
            sink->Letter(*letter, penX + letter->xoffset + alignX,
                         penY - layout.verticalScale * letter->yoffset, colour);
        }
        penX += GetKerning(0, c) + letter->xadvance + extra * (c == ' ' ? 3.0f : 1.0f);
    }
    return lines;
}

void Font::Print(const FontPrintParams& params)
{
    Print(params.text, params.position, params.colour, params.scale, Vector2(params.width, params.height),
          params.flags, 1.0f, params.clip, params.rotation);
}

void Font::Print(const char* text, const Vector3& position, Colour colour, float scale, const Vector2& size,
                 s32 flags, float verticalScale, const VellumRectangleT<float>* clip, float rotation)
{
    m_lastPrint = PrintStats();
    if (text == nullptr || *text == 0 || !IsLoaded())
    {
        return;
    }
    if (!(scale > 0.0f) || !std::isfinite(scale) || !std::isfinite(verticalScale))
    {
        DEBUG_LOG("Font::Print> scale %f and vertical scale %f draw nothing", double(scale),
                  double(verticalScale));
        return;
    }
    const Layout layout{size.x / scale, flags, verticalScale, colour};

    // Vertical alignment needs the number of lines first: the box's top moves by the room the lines leave.
    float dy = 0.0f;
    if ((flags & FONT_VALIGN_MASK) != 0)
    {
        m_lastPrint.lines = LayOut(text, layout, nullptr);
        const float boxHeight = verticalScale != 0.0f ? size.y / (verticalScale * scale) : 0.0f;
        const float penY = -float(m_lastPrint.lines) * verticalScale;
        dy = (-boxHeight - penY) * ((flags & FONT_VALIGN_CENTRE) != 0 ? 0.5f : 1.0f);
    }
    const PixelSink pixels(*this, Vector2(position.x, position.y + dy * scale), scale, verticalScale, clip);

    if (Simple2DIsInStartEndBlock())
    {
        BatchedSink sink(*this, pixels, Vector2(position.x, position.y), rotation);
        m_lastPrint.lines = LayOut(text, layout, &sink);
        sink.Flush();
        return;
    }

    // Immediate: the letters already carry position and scale; the world stack only turns them about the
    // position.
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Push(MatrixStack::STACK_WORLD);
    stacks.SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_WORLD);
    if (rotation != 0.0f)
    {
        stacks.Translate(Vector3(-position.x, -position.y, 0.0f), MatrixStack::STACK_WORLD);
        stacks.RotateZ(rotation, MatrixStack::STACK_WORLD);
        stacks.Translate(Vector3(position.x, position.y, 0.0f), MatrixStack::STACK_WORLD);
    }
    stacks.Apply(true);
    ImmediateSink sink(*this, pixels);
    m_lastPrint.lines = LayOut(text, layout, &sink);
    sink.FlushAll();
    stacks.Pop(1, MatrixStack::STACK_WORLD);
    stacks.Apply(true);
}
} // namespace Vellum
