// A word-wrapped text box: placing its lines by the alignment, clipping them to the box, a rectangle or a
// hull, drawing them and reporting the bounds of the drawn text.
#include "engine/font/bakedstringbox.h"

#include "engine/display/matrixstack.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/fontinterface.h"
#include "engine/font/glyphttf.h"
#include "engine/mesh/gles2/immediateprimitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Vellum
{
namespace
{
// The line's offsets are the whole placement: no alignment on top (left | baseline).
constexpr s32 kLineDrawAlignment = 9;
constexpr float kPi = 3.1415927f;
// Placed by the line step, a line has the size above its baseline and its descenders below the step. Arabic's
// deepest letters (the bowls of ج ع, the tails of ر و) hang a quarter of the size below the baseline, twice as
// deep as Latin's: a right-to-left line sits an eighth of the size higher, its descenders then no deeper below
// the step than Latin's (its tallest letters, lam-alef and alef with hamza, reach above Latin's capitals).
constexpr float kRightToLeftBaselineRise = 0.125f;

// A line feed keeps a place in its line but draws nothing.
bool Drawn(const GlyphTTF& glyph)
{
    return glyph.m_pixelSize.x >= 1.0f && glyph.m_pixelSize.y >= 1.0f && glyph.m_codePoint != u32('\n');
}

// The least distance between the baselines of two lines, the upper one's left end at upperX and the lower
// one's at lowerX, at which no glyph of the lower line reaches into a glyph of the upper one above it (their
// images less their margins, where they share columns).
s32 StepBetween(const FancyBakedString& upper, float upperX, const FancyBakedString& lower, float lowerX)
{
    const BakedStringTTF* above = upper.GetMainText();
    const BakedStringTTF* below = lower.GetMainText();
    if (above == nullptr || below == nullptr)
    {
        return 0;
    }
    float step = 0.0f;
    for (const GlyphTTF& a : above->GetGlyphs())
    {
        const float aLeft = upperX + a.m_position.x;
        const float aRight = aLeft + a.m_pixelSize.x - 2.0f * a.m_offset.x;
        const float aBottom = a.m_position.y;
        for (const GlyphTTF& b : below->GetGlyphs())
        {
            const float bLeft = lowerX + b.m_position.x;
            const float bRight = bLeft + b.m_pixelSize.x - 2.0f * b.m_offset.x;
            const float bTop = b.m_position.y + b.m_pixelSize.y - 2.0f * b.m_offset.y;
            if (Drawn(a) && Drawn(b) && aLeft < bRight && bLeft < aRight)
            {
                step = std::max(step, bTop - aBottom);
            }
        }
    }
    return s32(std::ceil(step));
}

// The main layer's bounds, baked first when a font reload dropped them; all zero for a line that drew no
// glyph (a lone newline), whose unset bounds would otherwise throw every placement off.
VellumRectangleT<s32> MainBounds(FancyBakedString& line)
{
    BakedStringTTF* main = line.GetMainText();
    if (main == nullptr)
    {
        return VellumRectangleT<s32>(0, 0, 0, 0);
    }
    if (!main->AreSurfacesBuilt())
    {
        main->Bake();
    }
    const VellumRectangleT<s32>& b = main->GetBounds();
    if (main->GetSurfaces().empty() || b.left > b.right || b.bottom > b.top)
    {
        return VellumRectangleT<s32>(0, 0, 0, 0);
    }
    return b;
}

// Bakes every layer a font reload left without glyphs; true when one was baked (its clip is gone with them).
bool BakeDroppedLayers(FancyBakedString& line)
{
    bool baked = false;
    for (BakedStringTTF* layer :
         {line.HasDropShadow() ? line.GetDropShadowText() : nullptr, line.GetStrokeText(), line.GetMainText(),
          line.GetInnerGlowText(), line.GetBevelTextA(), line.GetBevelTextB()})
    {
        if (layer != nullptr && !layer->AreSurfacesBuilt())
        {
            layer->Bake();
            baked = true;
        }
    }
    return baked;
}

// Bounds of a layer as they stand (unset bounds count as none).
bool LayerBounds(const BakedStringTTF* layer, VellumRectangleT<s32>& out)
{
    if (layer == nullptr || layer->GetSurfaces().empty())
    {
        return false;
    }
    out = layer->GetBounds();
    return out.left <= out.right && out.bottom <= out.top;
}

// The union of the layers' bounds moved by their line offsets, y mirrored by verticalSign; zero without any.
template <typename LayerOf>
VellumRectangleT<float> PlacedBounds(const std::vector<std::unique_ptr<FancyBakedString>>& lines,
                                     float verticalSign, LayerOf layerOf)
{
    VellumRectangleT<float> result(99999.0f, -99999.0f, -99999.0f, 99999.0f);
    bool any = false;
    for (const std::unique_ptr<FancyBakedString>& line : lines)
    {
        VellumRectangleT<s32> b;
        if (!LayerBounds(layerOf(*line), b))
        {
            continue;
        }
        any = true;
        const Vector3& offset = line->m_lineOffset;
        result.left = std::min(result.left, float(b.left) + offset.x);
        result.right = std::max(result.right, float(b.right) + offset.x);
        result.top = std::max(result.top, float(b.top) + offset.y);
        result.bottom = std::min(result.bottom, float(b.bottom) + offset.y);
    }
    if (!any)
    {
        return VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (verticalSign < 0.0f)
    {
        result.top = -result.top;
        result.bottom = -result.bottom;
    }
    return result;
}
} // namespace

s32 BakedStringBox::GetLineHeight() const
{
    return std::max(s32(float(m_lineSpacing) - (m_fontSize - m_fittedFontSize) / 2.0f + m_fittedFontSize),
                    m_glyphsHeight);
}

void BakedStringBox::LayOutLines()
{
    const s32 count = s32(m_lines.size());
    if (count == 0)
    {
        return;
    }
    // The line bounds and heights live in members that keep their capacity: laying the lines out again (a
    // moved or resized box) allocates nothing.
    std::vector<VellumRectangleT<s32>>& bounds = m_layoutBounds;
    bounds.clear();
    s32 maxHeight = 0;
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        bounds.push_back(MainBounds(*line));
        maxHeight = std::max(maxHeight, std::abs(bounds.back().bottom - bounds.back().top));
    }
    const FontInterface& manager = Manager();
    const bool verticalCentre = (m_alignment & kAlignVCentre) == kAlignVCentre;
    const bool textInput = (m_alignment & kAlignTextInput) != 0;
    // Right-to-left text starts at the right: what is aligned to the left for other text is aligned to the
    // right for it.
    s32 horizontal = m_alignment & kAlignHCentre;
    if (m_rightToLeft && (m_alignment & kAlignKeepSide) == 0 && (horizontal == 0 || horizontal == kAlignLeft))
    {
        horizontal = kAlignRight;
    }
    const auto lineX = [&](const VellumRectangleT<s32>& b)
    {
        float x = 0.0f;
        const s32 lineWidth = std::abs(b.right - b.left);
        if (horizontal == kAlignHCentre)
        {
            x = float(m_width) / 2.0f - float(lineWidth) / 2.0f;
        }
        else if (horizontal == kAlignRight)
        {
            x = float(m_width - lineWidth);
        }
        if (textInput)
        {
            x = (b.right - b.left) < m_width ? 0.0f : float(m_width - lineWidth);
        }
        return x;
    };
    // The step at which no line's glyphs reach into the line above: a bottom-aligned box stacks its lines
    // upwards, and a top-aligned one centres each line in its band by its own bounds.
    const bool stacksUp = (m_alignment & kAlignStep) == 0 && !verticalCentre && !textInput &&
                          (m_alignment & kAlignBottom) != 0;
    const bool banded = (m_alignment & kAlignStep) == 0 && !verticalCentre && !textInput && !stacksUp;
    m_glyphsHeight = 0;
    for (s32 k = 0; m_lineSpacing >= 0 && k + 1 < count; ++k)
    {
        const size_t a = size_t(stacksUp ? k + 1 : k);
        const size_t b = size_t(stacksUp ? k : k + 1);
        s32 needed = StepBetween(*m_lines[a], lineX(bounds[a]), *m_lines[b], lineX(bounds[b]));
        if (banded)
        {
            // Each line's baseline sits half its height above its band's middle, less its bottom.
            const s32 upperRise = std::abs(bounds[a].bottom - bounds[a].top) / 2 + bounds[a].bottom;
            const s32 lowerRise = std::abs(bounds[b].bottom - bounds[b].top) / 2 + bounds[b].bottom;
            needed += upperRise - lowerRise + 1;
        }
        m_glyphsHeight = std::max(m_glyphsHeight, needed);
    }
    const s32 step = GetLineHeight();

    std::vector<float>& ys = m_layoutYs;
    ys.assign(size_t(count), 0.0f);
    s32 bandTop = 0; // top alignment: the top of the next line's band
    for (s32 k = 0; k < count; ++k)
    {
        const VellumRectangleT<s32>& b = bounds[size_t(k)];
        const s32 lineHeight = std::abs(b.bottom - b.top);
        float y = 0.0f;
        if ((m_alignment & kAlignStep) != 0)
        {
            y = float(-(k + 1) * step);
            if (m_rightToLeft)
            {
                y += std::round(m_fittedFontSize * kRightToLeftBaselineRise);
            }
        }
        else if ((verticalCentre || textInput) && count == 1)
        {
            if (manager.m_simpleVerticalCentring)
            {
                y = -float(m_height) / 2.0f - (m_fittedFontSize + 4.0f) / 2.0f;
            }
            else
            {
                y = -float(b.top) - (float(m_height) - float(lineHeight)) / 2.0f + float(b.bottom) / 2.0f;
            }
        }
        else if (verticalCentre || textInput)
        {
            const s32 start = (count * step) / 2 - m_height / 2;
            y = float(start - k * step - step / 2 - maxHeight / 2);
        }
        else if ((m_alignment & kAlignBottom) != 0)
        {
            y = float(-m_height - bounds[0].bottom + k * step);
        }
        else
        {
            if (k == 0 && m_firstLineFlush)
            {
                y = float(-b.top);
            }
            else
            {
                y = float(bandTop - step / 2 - lineHeight / 2 - b.bottom);
            }
            bandTop -= step;
        }

        const float x = lineX(b);
        FancyBakedString& line = *m_lines[size_t(k)];
        // Whole pixels.
        line.m_lineOffset.x = std::trunc(x + m_layoutOffset.x);
        ys[size_t(k)] = std::trunc(y + m_layoutOffset.y);
    }
    for (s32 k = 0; k < count; ++k)
    {
        m_lines[size_t(k)]->m_lineOffset.y = ys[size_t(manager.m_reverseLineOrder ? count - 1 - k : k)];
    }
}

void BakedStringBox::UpdateLayout()
{
    if (!m_layoutDirty)
    {
        return;
    }
    m_layoutDirty = false;
    LayOutLines();
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->ResetClip();
    }
    if (m_clipToBox)
    {
        ClipLinesToRect(0, 0, m_width, m_height);
    }
    if (m_clipToRect)
    {
        ClipLinesToRect(s32(float(m_clipX) - m_position.x), s32(float(m_clipY) - m_position.y), m_clipWidth,
                        m_clipHeight);
    }
    if (m_clipToHull && m_clipHull != nullptr)
    {
        for (const std::unique_ptr<FancyBakedString>& line : m_lines)
        {
            line->ClipToHull(*m_clipHull);
        }
        const std::vector<Plane2D>& shadowHull =
            m_dropShadowClipHull != nullptr ? *m_dropShadowClipHull : *m_clipHull;
        for (const std::unique_ptr<FancyBakedString>& line : m_lines)
        {
            line->ClipShadowToHull(shadowHull);
        }
    }
}

void BakedStringBox::ClipLinesToRect(s32 x, s32 y, s32 width, s32 height)
{
    struct Edge
    {
        Vector3 normal;
        float px, py; // a point of the edge, box coordinates
    };
    const Edge edges[4] = {
        {Vector3(1.0f, 0.0f, 0.0f), float(x), float(y)},
        {Vector3(0.0f, -1.0f, 0.0f), float(x), float(y)},
        {Vector3(0.0f, 1.0f, 0.0f), float(x), float(y - height)},
        {Vector3(-1.0f, 0.0f, 0.0f), float(x + width), float(y)},
    };
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        Vector4 planes[4];
        for (int i = 0; i < 4; ++i)
        {
            const Edge& e = edges[i];
            // The point in the line's own coordinates.
            const float px = e.px - line->m_lineOffset.x;
            const float py = e.py - line->m_lineOffset.y;
            const float pz = -line->m_lineOffset.z;
            const float d = e.normal.x * px + e.normal.y * py + e.normal.z * pz;
            planes[i] = Vector4(e.normal.x, e.normal.y, e.normal.z, -d);
        }
        line->ClipToPlanes(planes, 4);
    }
}

void BakedStringBox::ClipLinesToPlanes(const Vector4* planes, s32 count)
{
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        line->ClipToPlanes(planes, count);
    }
}

void BakedStringBox::SetPosition(const Vector3& position, bool centre)
{
    Vector3 p = position;
    if (centre)
    {
        p.x -= float(m_width / 2);
        p.y += float(m_height / 2);
    }
    if (p != m_position)
    {
        m_position = p;
        if (m_clipToRect)
        {
            m_layoutDirty = true;
        }
    }
}

void BakedStringBox::SetLayoutOffset(const Vector2& offset)
{
    if (offset != m_layoutOffset)
    {
        m_layoutOffset = offset;
        m_layoutDirty = true;
    }
}

void BakedStringBox::SetClipToBox(bool clip)
{
    if (clip != m_clipToBox)
    {
        m_clipToBox = clip;
        MarkRestyled();
    }
}

void BakedStringBox::SetClipRect(s32 x, s32 y, s32 width, s32 height)
{
    m_clipToRect = true;
    m_clipToBox = false;
    m_clipToHull = false;
    m_clipX = x;
    m_clipY = Manager().GetVerticalSign() == -1.0f ? -y : y;
    m_clipWidth = width;
    m_clipHeight = height;
    m_layoutDirty = true;
}

void BakedStringBox::SetClipHull(const std::vector<Plane2D>* hull, const std::vector<Plane2D>* dropShadowHull)
{
    m_clipToHull = hull != nullptr;
    if (m_clipToHull)
    {
        m_clipToRect = false;
        m_clipToBox = false;
    }
    m_clipHull = hull;
    m_dropShadowClipHull = dropShadowHull;
    m_layoutDirty = true;
}

void BakedStringBox::BakeDroppedLines()
{
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        if (BakeDroppedLayers(*line))
        {
            m_layoutDirty = true;
        }
    }
}

void BakedStringBox::PrepareDraw()
{
    Rebuild();
    // After a font reload the lines bake again here rather than in their draw, so that they are clipped
    // again.
    BakeDroppedLines();
    UpdateLayout();
}

void BakedStringBox::Draw(const Vector2& scale, float rotationDegrees, bool scaleAboutCentre)
{
    PrepareDraw();
    Vector3 p = m_position;
    if (scaleAboutCentre)
    {
        p.x += float(m_width) * 0.5f - float(m_width) * scale.x * 0.5f;
        p.y -= float(m_height) * 0.5f - float(m_height) * scale.y * 0.5f;
    }
    const float angle = rotationDegrees / 180.0f * kPi;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        const Vector3& offset = line->m_lineOffset;
        Vector3 o(offset.x * scale.x, offset.y * scale.y, offset.z * scale.x);
        if (rotationDegrees != 0.0f)
        {
            o = Vector3(o.x * c - o.y * s, o.x * s + o.y * c, o.z);
        }
        line->Draw(p + o, scale, rotationDegrees, kLineDrawAlignment);
    }
    if (s_drawOutlines)
    {
        DrawOutline(p);
    }
}

void BakedStringBox::Draw(float scale, float rotationDegrees, bool scaleAboutCentre)
{
    Draw(Vector2(scale, scale), rotationDegrees, scaleAboutCentre);
}

void BakedStringBox::Draw(const Matrix44& matrix)
{
    PrepareDraw();
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        Matrix44 placed = matrix;
        placed.m[12] += m_position.x;
        placed.m[13] += m_position.y;
        placed.m[14] += m_position.z;
        const Vector3& o = line->m_lineOffset;
        for (int column = 0; column < 3; ++column)
        {
            placed.m[12 + column] +=
                o.x * matrix.m[0 + column] + o.y * matrix.m[4 + column] + o.z * matrix.m[8 + column];
        }
        line->Draw(placed, kLineDrawAlignment);
    }
    if (s_drawOutlines)
    {
        DrawOutline(m_position);
    }
}

void BakedStringBox::DrawOutline(const Vector3& position) const
{
    // Mirrored as the lines are while the UI draws with y downwards.
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(1.0f, Manager().GetVerticalSign(), 1.0f), MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    const float corners[5][2] = {{0.0f, 0.0f},
                                 {float(m_width + 1), 0.0f},
                                 {float(m_width + 1), -float(m_height + 1)},
                                 {0.0f, -float(m_height + 1)},
                                 {0.0f, 0.0f}};
    ImmediateVertex vertices[5] = {};
    for (int i = 0; i < 5; ++i)
    {
        vertices[i].x = position.x + corners[i][0];
        vertices[i].y = position.y + corners[i][1];
        vertices[i].z = position.z;
        vertices[i].r = vertices[i].g = vertices[i].b = vertices[i].a = 255.0f;
    }
    DrawImmediatePrimitives(vertices, 5, IMMEDIATE_LINE_STRIP, false, nullptr, SmartPtr<Texture>());
}

VellumRectangleT<s32> BakedStringBox::GetTextBounds() const
{
    VellumRectangleT<s32> result(0, 0, 0, 0);
    bool any = false;
    for (const std::unique_ptr<FancyBakedString>& line : m_lines)
    {
        VellumRectangleT<s32> b;
        if (!LayerBounds(line->GetMainText(), b))
        {
            continue;
        }
        if (!any)
        {
            result = b;
            any = true;
            continue;
        }
        result.left = std::min(result.left, b.left);
        result.top = std::max(result.top, b.top);
        result.right = std::max(result.right, b.right);
        result.bottom = std::min(result.bottom, b.bottom);
    }
    return result;
}

VellumRectangleT<float> BakedStringBox::GetBounds() const
{
    return PlacedBounds(m_lines, Manager().GetVerticalSign(),
                        [](const FancyBakedString& line) { return line.GetMainText(); });
}

VellumRectangleT<float> BakedStringBox::GetDropShadowBounds() const
{
    return PlacedBounds(m_lines, Manager().GetVerticalSign(),
                        [](const FancyBakedString& line)
                        { return line.HasDropShadow() ? line.GetDropShadowText() : nullptr; });
}
} // namespace Vellum
