// The news panel's drawing: background, scrollbar, text and the link button, straight into the logical
// screen through the matrix stacks and the unit quad.
#include "engine/network/newsrenderer.h"

#include "engine/display/matrixstack.h"
#include "engine/font/font.h"
#include "engine/mesh/gles2/immediateprimitives.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// The matrix slot the panel saves the view and projection in while it draws.
constexpr u8 kSavedSlot = 4;
} // namespace

// Scales the unit quad to size and moves it to centre, so centre is the middle of the quad, not a
// corner. The world stack is overwritten on each call, and view and projection must already be set
// up by the caller.
void NewsRenderer::DrawQuad(Texture& texture, const Vector3& centre, const Vector2& size, Colour colour,
                            float u0, float u1, float v0, float v1)
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    // Without the reset, the scale and position of the previous quad would carry over into this
    // one.
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(size.x, size.y, 0.0f), MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(centre.x, centre.y, 0.0f), MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    // The quad unsets the texture after drawing, so it is set again for every quad.
    texture.Set();
    DrawImmediateQuad(colour, u0, u1, v0, v1, nullptr);
}

// The height is measured once and kept. A value of -1 marks it as unmeasured, so a change of text,
// font, line height or width needs -1 put back before a new height is taken. Without a font the
// mark stays and a later call tries again.
void NewsRenderer::MeasureText()
{
    if (m_textHeight == -1.0f && m_settings.font != nullptr)
    {
        m_textHeight =
            m_settings.font->MeasureTextHeight(m_text, float(m_settings.lineHeight), float(m_settings.width));
    }
}

// Draws background, scrollbar, text and link button in that order. It also steps the scrollbar's
// fade, so the fade's speed follows the number of Draw calls, not the time passed.
void NewsRenderer::Draw()
{
    NewsRendererSettings& s = m_settings;
    if (!s.background || s.font == nullptr)
    {
        return;
    }
    const float lineHeight = float(s.lineHeight);
    MeasureText();
    // The view rectangle is given for the panel at its shown position, so it is shifted by the
    // panel's distance from there. With the panel at x = -50 and a shown x of 0, a left edge of 10
    // becomes -40.
    const Vector3 offset = m_position - s.shownPosition;
    const VellumRectangleT<float> moved{s.view.left + offset.x, s.view.top + offset.y,
                                        s.view.right + offset.x, s.view.bottom + offset.y};
    const float h = moved.top - moved.bottom;
    const float viewHeight = std::fabs(h);
    const float maxScroll = MaxScroll();

    // A text of no height has nothing to scroll through: no bar (its length would divide by zero).
    const bool wanted = s.scrollbar && m_textHeight > 0.0f &&
                        ((m_state == STATE_DRAGGING && m_dragDistance > 4.0f) || m_velocity != 0.0f ||
                         m_scroll.y < 0.0f || m_scroll.y > maxScroll);
    // The bar is wanted during a drag of more than 4 units, while the text glides, or while the
    // scroll lies outside 0 to maxScroll.
    if (wanted)
    {
        // The sum is made in int because a u8 would wrap: 240 + 32 is 272 and is cut to 255
        // instead of becoming 16. A full fade takes eight draws either way.
        m_scrollbarAlpha = u8(std::min(int(m_scrollbarAlpha) + 32, 255));
    }
    else
    {
        m_scrollbarAlpha = u8(std::max(int(m_scrollbarAlpha) - 32, 0));
    }

    MatrixStack& stacks = MatrixStack::GetInstance();
    // View and projection are replaced below, so both are saved here and loaded again at the end
    // for whatever draws next.
    stacks.StoreMatrix(kSavedSlot, MatrixStack::STACK_VIEW);
    stacks.StoreMatrix(kSavedSlot, MatrixStack::STACK_PROJECTION);
    stacks.LookAt(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // The projection spans 320 by 480 units around the origin, so positions count from the middle
    // of the screen.
    stacks.Ortho(160.0f, -160.0f, -240.0f, 240.0f, -1.0f, 1000.0f);

    const TextureInfo& backInfo = s.background->GetInfo();
    DrawQuad(*s.background, m_position,
             Vector2(float(backInfo.GetWidth()) * s.scale, float(backInfo.GetHeight()) * s.scale),
             Colour(255, 255, 255, 255), 0.0f, 1.0f, 0.0f, 1.0f);
    s.background->Unset(1);

    if (s.scrollbar && m_scrollbarAlpha > 0 && m_textHeight > 0.0f)
    {
        // f is the scroll as a share of the text that does not fit: a text of 500 in a view of
        // 200, scrolled by 150, gives 150 / 300 = 0.5. Equal heights leave nothing to divide by
        // and give 0.
        const float divisor = m_textHeight - viewHeight;
        const float f = divisor != 0.0f ? m_scroll.y / divisor : 0.0f;
        // The bar's share of the view is the visible share of the text, here 200 / 500 = 0.4.
        float size = std::min(viewHeight / m_textHeight, 1.0f);
        // Scrolling beyond either end shortens the bar: f = 1.25 turns 0.4 into 0.32, and f =
        // -0.25 halves it to 0.2. Both divisors are 1 at the ends themselves, so the length does
        // not jump there.
        if (f > 1.0f)
        {
            size = size / f;
        }
        else if (f < 0.0f)
        {
            size = size / (1.0f + std::fabs(4.0f * f));
        }
        // The 12 leaves room for two caps of 6 at scale 1: 200 * 0.4 is 80, so the body is 68
        // long.
        const float length = std::max(viewHeight * size - 12.0f, 0.0f);
        // Limiting the share to 0..1 keeps the bar inside the view when the scroll overshoots.
        // With a size of 0.4 and a view of 200 the centre runs from +60 to -60 around the middle,
        // which puts the ends of an 80-unit bar at the view's edges.
        const float along = std::min(std::max(f, 0.0f), 1.0f);
        const Vector3 centre(moved.right + 3.0f,
                             (moved.top + moved.bottom) / 2.0f + (1.0f - size) * viewHeight * -(along - 0.5f),
                             0.0f);
        // At least 1, so that the divisions by w stay defined for a texture without width.
        const float w = float(std::max<u32>(s.scrollbar->GetInfo().GetWidth(), 1u));
        const Colour colour(255, 255, 255, m_scrollbarAlpha);
        const float capOffset = 3.0f + length / 2.0f;
        DrawQuad(*s.scrollbar, centre, Vector2(6.0f * s.scale, length), colour, 0.0f, 0.5f, 6.0f / w,
                 7.0f / w);
        DrawQuad(*s.scrollbar, Vector3(centre.x, centre.y + capOffset, 0.0f),
                 Vector2(6.0f * s.scale, 6.0f * s.scale), colour, 0.0f, 0.5f, 0.0f, 6.0f / w);
        DrawQuad(*s.scrollbar, Vector3(centre.x, centre.y - capOffset, 0.0f),
                 Vector2(6.0f * s.scale, 6.0f * s.scale), colour, 0.0f, 0.5f, 25.0f / w, 1.0f);
        s.scrollbar->Unset(1);
    }

    // The scroll moves the text but not the rectangle passed with it, so the text slides behind a
    // fixed window.
    const Vector3 textAt(m_position.x + s.textOffset.x + m_scroll.x,
                         m_position.y + s.textOffset.y + m_scroll.y, 0.0f);
    s.font->Print(m_text, textAt, s.textColour, lineHeight, Vector2(float(s.width), 0.0f), 0x11, 1.0f, &moved,
                  0.0f);
    DrawLinkButton(&moved);

    stacks.LoadMatrix(kSavedSlot, MatrixStack::STACK_PROJECTION);
    stacks.LoadMatrix(kSavedSlot, MatrixStack::STACK_VIEW);
    stacks.Apply(false);
}

void NewsRenderer::DrawLinkButton(const VellumRectangleT<float>* clip)
{
    const NewsRendererSettings& s = m_settings;
    if (!HasLink() || !s.linkButton)
    {
        return;
    }
    Vector3 centre;
    Vector2 size;
    GetLinkButtonRect(centre, size);
    // The pressed look is the second half of the texture in v, the normal look the first.
    float t0 = m_linkPressed ? 0.5f : 0.0f;
    float t1 = m_linkPressed ? 1.0f : 0.5f;
    // The clipping works on copies because the label below is placed from the unclipped centre and
    // size.
    Vector3 clippedCentre = centre;
    Vector2 clippedSize = size;
    if (ClipQuadToRect(clippedCentre, clippedSize, t0, t1, clip))
    {
        const Colour white(255, 255, 255, 255);
        // The end caps are centred on the ends of the unclipped width, half of it to each side.
        const float capX = m_linkWidth / 2.0f;
        DrawQuad(*s.linkButton, clippedCentre, clippedSize, white, 0.5f, 1.0f, t0, t1);
        DrawQuad(*s.linkButton, Vector3(clippedCentre.x - capX, clippedCentre.y, 0.0f),
                 Vector2(16.0f, clippedSize.y), white, 0.0f, 0.5f, t0, t1);
        // The u range runs backwards, so the right cap is the left one mirrored.
        DrawQuad(*s.linkButton, Vector3(clippedCentre.x + capX, clippedCentre.y, 0.0f),
                 Vector2(16.0f, clippedSize.y), white, 0.5f, 0.0f, t0, t1);
        s.linkButton->Unset(1);
    }
    // Tested only after the quads, so a missing font costs the label but not the button.
    if (s.font == nullptr)
    {
        return;
    }
    const float width = float(s.width);
    const Vector2 box(width, 0.0f);
    // The label is printed twice, white first and one unit off in y, so the black copy on top gets
    // a light edge. Starting half the box width left of the centre puts the box in the middle of
    // the button.
    s.font->Print(m_linkLabel, Vector3(centre.x - width / 2.0f, centre.y + size.y / 3.0f - 1.0f, 0.0f),
                  Colour(255, 255, 255, 255), m_linkTextScale, box, 3, 1.0f, clip, 0.0f);
    s.font->Print(m_linkLabel, Vector3(centre.x - width / 2.0f, centre.y + size.y / 3.0f, 0.0f),
                  Colour(0, 0, 0, 255), m_linkTextScale, box, 3, 1.0f, clip, 0.0f);
}
} // namespace Vellum
