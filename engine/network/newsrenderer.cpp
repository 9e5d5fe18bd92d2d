// The news panel's text layout with its link mark-up, its slide, scrolling and touches.
#include "engine/network/newsrenderer.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/font/font.h"
#include "engine/platform/platformutilities.h"

#include <cmath>
#include <cstring>
#include <string>

namespace Vellum
{
namespace
{
const char* EmptyNewsText()
{
    return "";
}

// Both hooks stay non-null because their setters swap null for the default, so the calls through
// them need no check.
NewsRenderer::UrlOpener g_urlOpener = &OpenURL;
NewsRenderer::NewsTextSource g_newsTextSource = &EmptyNewsText;

bool InRect(const VellumRectangleT<long>& r, const Vector2& p)
{
    // Y points upwards, so top is the larger value, unlike in a screen-pixel rectangle. A
    // rectangle with top below bottom matches no point.
    return p.x >= float(r.left) && p.x <= float(r.right) && p.y <= float(r.top) && p.y >= float(r.bottom);
}
} // namespace

NewsRenderer& NewsRenderer::GetInstance()
{
    static NewsRenderer s_instance;
    return s_instance;
}

NewsRenderer::NewsRenderer()
{
    // With the default settings this gives a view from x -180 to 180 and from y -23 down to -108,
    // a window 85 units high.
    NewsRendererSettings& s = m_settings;
    s.view.left = s.shownPosition.x - float(s.width) / 2.0f;
    s.view.right = s.view.left + float(s.width);
    s.view.top = s.shownPosition.y + 32.0f;
    s.view.bottom = s.view.top - 85.0f;
    m_linkTextScale = 20.0f * s.scale;
}

NewsRenderer::UrlOpener NewsRenderer::SetUrlOpener(UrlOpener opener)
{
    const UrlOpener previous = g_urlOpener;
    g_urlOpener = opener != nullptr ? opener : &OpenURL;
    return previous;
}

NewsRenderer::NewsTextSource NewsRenderer::SetNewsTextSource(NewsTextSource source)
{
    const NewsTextSource previous = g_newsTextSource;
    g_newsTextSource = source != nullptr ? source : &EmptyNewsText;
    return previous;
}

void NewsRenderer::Show(Texture* background, Font* font)
{
    // Both arguments are checked before any member changes, so a refused call leaves a panel that
    // is already showing as it was.
    if (background == nullptr || font == nullptr)
    {
        DEBUG_LOG("NewsRenderer::Show> refused: no %s", background == nullptr ? "background" : "font");
        return;
    }
    m_linkTextScale = 20.0f * m_settings.scale;
    m_textHeight = -1.0f;
    m_settings.background = background;
    m_settings.font = font;
    m_state = STATE_SLIDING_IN;
    // The slide starts one picture height below the resting place. StartSlideOut aims at the same
    // distance.
    m_slideStart = m_settings.shownPosition - Vector3(0.0f, float(background->GetInfo().GetHeight()), 0.0f);
    m_position = m_slideStart;
    m_slideTarget = m_settings.shownPosition;
    m_slideTime = 0.0f;
    m_scroll = Vector2(0.0f, 0.0f);
    m_linkPressed = false;
    m_velocity = 0.0f;
    m_scrollbarAlpha = 0;
    // This has to come last: the layout measures the link label with the font and m_linkTextScale
    // set above, and takes the space to reserve from the current settings.
    LoadDefaultText();
}

void NewsRenderer::ReleaseResources()
{
    // A null background also makes OnTouch stop after recording the position, so a panel without
    // its picture can neither scroll nor arm its link.
    m_settings.background = nullptr;
    m_settings.scrollbar = nullptr;
    m_settings.linkButton = nullptr;
    m_settings.font = nullptr;
}

void NewsRenderer::SetText(const char* text)
{
    // The cut comes before the layout, so a link whose closing tag lies beyond the limit is laid
    // out as ordinary text.
    StrCopyTruncate(m_text, kTextSize, text != nullptr ? text : "");
    LayoutText();
}

void NewsRenderer::LoadDefaultText()
{
    SetText(g_newsTextSource());
}

bool NewsRenderer::IsAllowedCharacter(char c) const
{
    // The signed cast turns bytes from 128 up negative, so they fail every range below whether or
    // not plain char is signed.
    const int v = static_cast<signed char>(c);
    if ((v >= '0' && v <= '9') || (v >= 'A' && v <= 'Z') || v == '\n')
    {
        return true;
    }
    if (v >= 'a' && v <= 'z')
    {
        // LayoutText raises small letters before it asks, so in upperCase mode this refusal costs
        // the news text no letters.
        return !m_settings.upperCase;
    }
    return (v >= 32 && v <= 42) || (v >= 44 && v <= 47) || v == 58 || v == 59 || v == 61 || v == 63 ||
           v == 64 || v == 91 || (v >= 93 && v <= 95) || v == 124 || v == 126;
}

// A small state machine that makes one pass over m_text without changing it. For "[url=a]b[/url]"
// at start 0 it returns 13, the index of the last bracket. Even an empty target and label give 11,
// so 0 can only mean failure.
int NewsRenderer::ParseLinkTag(int start, int end)
{
    static const char kOpenUpper[] = "[URL=";
    static const char kOpenLower[] = "[url=";
    static const char kCloseUpper[] = "[/URL]";
    static const char kCloseLower[] = "[/url]";
    enum Phase
    {
        OPENING,
        TARGET,
        LABEL,
        CLOSING
    };
    // A failed tag may have written part of a target or label: every attempt starts from clear buffers.
    std::memset(m_linkUrl, 0, sizeof(m_linkUrl));
    std::memset(m_linkLabel, 0, sizeof(m_linkLabel));
    Phase phase = OPENING;
    int j = 0;
    for (int i = start; i < end; ++i)
    {
        const char c = m_text[i];
        switch (phase)
        {
        case OPENING:
            // Each letter is compared with both spellings on its own, so mixed case such as
            // "[Url=" is accepted.
            if (c != kOpenUpper[j] && c != kOpenLower[j])
            {
                return 0;
            }
            if (++j == 5)
            {
                phase = TARGET;
                j = 0;
            }
            break;
        case TARGET:
            if (c == ']')
            {
                phase = LABEL;
                j = 0;
            }
            else if (j < kLinkSize - 1)
            {
                m_linkUrl[j++] = c;
            }
            break;
        case LABEL:
            if (c == '[')
            {
                phase = CLOSING;
                // The '[' just read is already the first character of the closing tag, so matching
                // goes on from index 1.
                j = 1;
            }
            else if (j < kLinkSize - 1)
            {
                m_linkLabel[j++] = c;
            }
            break;
        case CLOSING:
            if (c == kCloseUpper[j] || c == kCloseLower[j])
            {
                if (++j == 6)
                {
                    return i - start;
                }
            }
            break;
        }
    }
    return 0;
}

// Filters m_text into out and copies the result back. The first complete link tag is replaced by
// line breaks that leave room for the button, while its target and label go to their own buffers.
// The height is marked unmeasured because it belonged to the previous text.
void NewsRenderer::LayoutText()
{
    m_textHeight = -1.0f;
    m_linkOffset = -1.0f;
    std::memset(m_linkUrl, 0, sizeof(m_linkUrl));
    std::memset(m_linkLabel, 0, sizeof(m_linkLabel));
    const int n = int(std::strlen(m_text));
    const float lineHeight = float(m_settings.lineHeight);
    std::string out;
    out.reserve(size_t(n) + 1);
    bool linked = false;
    for (int p = 0; p < n; ++p)
    {
        char c = m_text[p];
        if (m_settings.upperCase && c >= 'a' && c <= 'z')
        {
            // Only the character at p is raised. ParseLinkTag reads ahead of p, so it still sees
            // the target and label in their original case.
            m_text[p] = char(c - 32);
        }
        else if (c == '\r' || c == '\t')
        {
            m_text[p] = ' ';
        }
        else if (c == '[' && !linked)
        {
            const int k = ParseLinkTag(p, n);
            if (k > 0)
            {
                linked = true;
                float reserveLines = 48.0f;
                if (m_settings.linkButton)
                {
                    reserveLines = float(m_settings.linkButton->GetInfo().GetHeight()) / 2.0f + 16.0f;
                }
                // Adding 0.99 before the floor rounds a partial line up. Without a button texture
                // and with a line height of 16, 48 / 16 + 0.99 gives 3 lines; a height of 20 also
                // gives 3, from 2.4.
                int reserve = lineHeight > 0.0f ? int(std::floor(reserveLines / lineHeight + 0.99f)) : 0;
                if (reserve > p + k)
                {
                    DEBUG_ASSERT_MSG(reserve <= p + k, "news button texture too large for this URL");
                    // Limits the reserve so that the new p below cannot become negative and index
                    // before the buffer.
                    reserve = p + k;
                }
                // Moves p so that the breaks end exactly on the tag's closing bracket. With the
                // tag at 0, k = 13 and reserve = 3, p becomes 10 and positions 10 to 13 are
                // overwritten. That is reserve + 1 breaks: the first is appended at the end of
                // this pass, the others by the following passes. The tag characters before p are
                // skipped and never reach out.
                p = p + k - reserve;
                for (int i = p; i <= p + reserve; ++i)
                {
                    m_text[i] = '\n';
                }
                const Font* font = m_settings.font;
                // At this point out holds just the text before the link, so its wrapped height
                // tells how far down the button belongs. A measured height of 32 with 16-unit
                // lines puts the button's centre at 32 + 16 + 8 = 56.
                const float above =
                    font != nullptr ? font->MeasureTextHeight(out.c_str(), lineHeight, float(m_settings.width)) : 0.0f;
                m_linkOffset = above + lineHeight + 8.0f;
                m_linkWidth = font != nullptr ? font->MeasureLineWidth(m_linkLabel, 0.0f, nullptr) * m_linkTextScale
                                              : 0.0f;
            }
            else
            {
                // Not a link: the bracket and everything after it stay text, and so do the buffers.
                std::memset(m_linkUrl, 0, sizeof(m_linkUrl));
                std::memset(m_linkLabel, 0, sizeof(m_linkLabel));
            }
        }
        if (IsAllowedCharacter(m_text[p]))
        {
            out.push_back(m_text[p]);
        }
    }
    StrCopyTruncate(m_text, kTextSize, out.c_str());
}

float NewsRenderer::ViewHeight() const
{
    return std::fabs(m_settings.view.top - m_settings.view.bottom);
}

float NewsRenderer::MaxScroll() const
{
    // An unmeasured height of -1 gives 0 here, as does text that fits the view. A height of 200 in
    // an 85-unit view gives 115.
    const float overflow = m_textHeight - ViewHeight();
    return overflow > 0.0f ? overflow : 0.0f;
}

bool NewsRenderer::Update(float dt)
{
    if (m_state == STATE_SLIDING_IN || m_state == STATE_SLIDING_OUT)
    {
        m_slideTime += dt;
        if (m_slideTime >= kSlideSeconds)
        {
            // Setting the target directly keeps a long last step from overshooting it.
            m_position = m_slideTarget;
            m_slideTime = kSlideSeconds;
            if (m_state == STATE_SLIDING_OUT)
            {
                // The state stays at sliding out, so another call with a dt of zero or more
                // returns false again until Show restarts the panel.
                ReleaseResources();
                return false;
            }
            m_state = STATE_SHOWN;
            return true;
        }
        m_position = m_slideStart + (m_slideTarget - m_slideStart) * (m_slideTime / kSlideSeconds);
        return true;
    }
    // While a finger is dragging, OnTouch sets the scroll itself, so momentum and spring-back wait
    // until the state is shown again.
    if (m_state != STATE_SHOWN)
    {
        return true;
    }
    m_stillCount = 0;
    const float h = ViewHeight();
    const float maxScroll = MaxScroll();
    if (m_velocity != 0.0f)
    {
        // Momentum moves and decays per call, not per second, so its speed follows the update
        // rate. It may carry the text past either end, up to the limits below; the spring-back
        // starts once the velocity is zero.
        m_scroll.y += m_velocity;
        const float lowest = -(float(m_settings.lineHeight) + h);
        if (m_scroll.y < lowest)
        {
            m_scroll.y = lowest;
        }
        else if (m_textHeight >= 0.0f && m_scroll.y > m_textHeight)
        {
            m_scroll.y = m_textHeight;
        }
        // The cut-off ends the decay, which would otherwise creep on. The fastest fling in an
        // 85-unit view, 21.25, stops after 20 updates.
        m_velocity *= 0.8f;
        if (std::fabs(m_velocity) <= 0.25f)
        {
            m_velocity = 0.0f;
        }
    }
    else if (m_textHeight >= 0.0f)
    {
        if (m_scroll.y < 0.0f)
        {
            if (m_scroll.y > -2.0f)
            {
                m_scroll.y = 0.0f;
            }
            else
            {
                // Takes away a tenth of the overshoot per update, so -50 becomes -45 and then
                // -40.5. Within 2 units the scroll snaps to the end instead.
                m_scroll.y -= m_scroll.y * 0.1f;
            }
        }
        if (m_scroll.y > maxScroll)
        {
            const float d = maxScroll - m_scroll.y;
            if (d > -2.0f)
            {
                m_scroll.y = maxScroll;
            }
            else
            {
                m_scroll.y += d * 0.1f;
            }
        }
    }
    return true;
}

Vector2 NewsRenderer::TouchToPanel(float x, float y)
{
    float w = 480.0f;
    float h = 320.0f;
    if (const DisplayManager* display = DisplayManager::GetInstance())
    {
        const VellumRectangleT<s32> rect = display->GetViewport();
        if (rect.right - rect.left > 0 && rect.bottom - rect.top > 0)
        {
            w = float(rect.right - rect.left);
            h = float(rect.bottom - rect.top);
        }
    }
    // Moves the origin to the centre and flips y. With the 480 x 320 fallback, (0, 0) becomes
    // (-240, 160) and (0.5, 0.5) becomes (0, 0).
    return Vector2(w * x - w / 2.0f, -(h * y - h / 2.0f));
}

bool NewsRenderer::InCloseZone(const Vector2& p) const
{
    return InRect(m_settings.closeZone1, p) || InRect(m_settings.closeZone2, p);
}

void NewsRenderer::GetLinkButtonRect(Vector3& centre, Vector2& size) const
{
    const Vector3 offset = m_position - m_settings.shownPosition;
    const float viewCentreX = (m_settings.view.left + m_settings.view.right) / 2.0f + offset.x;
    float b = 32.0f;
    if (m_settings.linkButton)
    {
        b = float(m_settings.linkButton->GetInfo().GetHeight()) / 2.0f;
    }
    // m_linkWidth already contains the scale through m_linkTextScale, so only the height is
    // multiplied here.
    size = Vector2(m_linkWidth, b * m_settings.scale);
    // Scroll is added because a larger scroll moves the text up. With the panel at y -55, a text
    // offset of 43, no scroll and a link offset of 56, the centre is at -68.
    centre = Vector3(viewCentreX, m_position.y + m_settings.textOffset.y + m_scroll.y - m_linkOffset, 0.0f);
}

void NewsRenderer::OnTouch(float x, float y)
{
    m_touch = TouchToPanel(x, y);
    m_linkPressed = false;
    if (!m_settings.background)
    {
        return;
    }
    const Vector3 offset = m_position - m_settings.shownPosition;
    const VellumRectangleT<float>& view = m_settings.view;
    if (HasLink())
    {
        Vector3 centre;
        Vector2 size;
        GetLinkButtonRect(centre, size);
        const float left = centre.x - size.x / 2.0f - 16.0f;
        const float right = centre.x + size.x / 2.0f + 16.0f;
        const float top = centre.y + size.y / 2.0f;
        const float bottom = centre.y - size.y / 2.0f;
        const bool inside = m_touch.x >= left && m_touch.x <= right && m_touch.y <= top && m_touch.y >= bottom;
        const bool overlapsView = left <= view.right + offset.x && right >= view.left + offset.x &&
                                  bottom <= view.top + offset.y && top >= view.bottom + offset.y;
        // The press is judged afresh at each touch event. Once the gesture has scrolled more than
        // 16 units it counts as a drag, and lifting the finger no longer opens the link.
        m_linkPressed = std::fabs(m_dragDistance) <= 16.0f && inside && overlapsView;
    }
    if (m_state == STATE_SHOWN)
    {
        // The close zones win over the view. The default closeZone1 covers the whole logical
        // screen, so dragging starts only where the owner has narrowed it.
        if (InCloseZone(m_touch))
        {
            return;
        }
        const bool inView = m_touch.x >= view.left && m_touch.x <= view.right && m_touch.y <= view.top &&
                            m_touch.y >= view.bottom;
        if (inView)
        {
            m_state = STATE_DRAGGING;
            // The anchor is the touch minus the scroll, so the block below computes the same
            // scroll for this first event and the text does not jump.
            m_dragAnchor = Vector2(m_touch.x - m_scroll.x, m_touch.y - m_scroll.y);
        }
    }
    if (m_state == STATE_DRAGGING)
    {
        const float old = m_scroll.y;
        m_scroll.y = m_touch.y - m_dragAnchor.y;
        m_dragDistance += std::fabs(old - m_scroll.y);
        const float delta = m_scroll.y - old;
        if (delta != 0.0f)
        {
            const float limit = ViewHeight() / 4.0f;
            // The last movement becomes the fling speed, limited to a quarter of the view height
            // per update.
            m_velocity = delta > limit ? limit : (delta < -limit ? -limit : delta);
            m_stillCount = 0;
        }
        else
        {
            ++m_stillCount;
        }
        // Nine events in a row without movement cancel the fling, so text held still stays put on
        // release.
        if (m_stillCount > 8)
        {
            m_velocity = 0.0f;
        }
        if (m_scroll.y < 0.0f || m_scroll.y > MaxScroll())
        {
            // Past either end the text follows at half speed: a move from 0 to -10 ends at -5. The
            // anchor shifts by the same half, or the next event would restore the full distance.
            const float d = old - m_scroll.y;
            m_scroll.y += d / 2.0f;
            m_dragAnchor.y -= d / 2.0f;
        }
    }
}

void NewsRenderer::OnTouchEnded(float x, float y)
{
    // The decisions here use the flag and m_touch left by the last OnTouch; the release position
    // is stored only at the end.
    if (m_linkPressed)
    {
        if (IsOpenableURL(m_linkUrl))
        {
            g_urlOpener(m_linkUrl);
        }
        else
        {
            DEBUG_LOG("NewsRenderer::OnTouchEnded> not opening a link that is not http or https");
        }
        m_linkPressed = false;
    }
    if (m_state == STATE_SHOWN)
    {
        // A tap in the view but outside the close zones has already switched to dragging, so it
        // does not reach this test and cannot close the panel.
        bool outside = true;
        if (m_settings.background)
        {
            const TextureInfo& info = m_settings.background->GetInfo();
            const float halfW = float(info.GetWidth()) * m_settings.scale / 2.0f;
            const float halfH = float(info.GetHeight()) * m_settings.scale / 2.0f;
            outside = m_touch.x < m_position.x - halfW || m_touch.x > m_position.x + halfW ||
                      m_touch.y < m_position.y - halfH || m_touch.y > m_position.y + halfH;
        }
        if (InCloseZone(m_touch) || outside)
        {
            StartSlideOut();
        }
    }
    else if (m_state == STATE_DRAGGING)
    {
        // The velocity is kept, so the next Update carries on the movement as a fling.
        m_state = STATE_SHOWN;
    }
    m_touch = TouchToPanel(x, y);
    m_dragDistance = 0.0f;
}

void NewsRenderer::StartSlideOut()
{
    m_state = STATE_SLIDING_OUT;
    m_slideStart = m_position;
    const float height = m_settings.background ? float(m_settings.background->GetInfo().GetHeight()) : 0.0f;
    m_slideTarget = m_settings.shownPosition - Vector3(0.0f, height, 0.0f);
    m_slideTime = 0.0f;
}

bool NewsRenderer::ClipQuadToRect(Vector3& centre, Vector2& size, float& t0, float& t1,
                                  const VellumRectangleT<float>* clip)
{
    if (clip == nullptr)
    {
        return true;
    }
    const float left = centre.x - size.x / 2.0f;
    const float right = left + size.x;
    float top = centre.y + size.y / 2.0f;
    float bottom = top - size.y;
    // The comparisons are strict, so a quad that only touches the clip's edge is kept.
    // Horizontally a quad is rejected or left whole, never cut.
    if (clip->left > right || left > clip->right || clip->bottom > top || bottom > clip->top)
    {
        return false;
    }
    if (top > clip->top && size.y != 0.0f)
    {
        top = clip->top;
        const float height = std::fabs(top - bottom);
        // t0 belongs to the top edge and is moved in proportion to the height cut away. A 40-unit
        // quad centred on 0 with range 0..1, under a clip top of 10, keeps 30 units: t0 becomes
        // 0.25 and the centre -5.
        t0 = t1 - (t1 - t0) * height / size.y;
        centre.y = (top + bottom) / 2.0f;
        size.y = height;
    }
    if (clip->bottom > bottom && size.y != 0.0f)
    {
        bottom = clip->bottom;
        const float height = std::fabs(top - bottom);
        // Works from the size and t0 already reduced by the top cut. Continuing that example with
        // a clip bottom of -10, 20 of the 30 units remain, t1 becomes 0.75 and the centre returns
        // to 0.
        t1 = t0 + (t1 - t0) * height / size.y;
        centre.y = (top + bottom) / 2.0f;
        size.y = height;
    }
    return true;
}
} // namespace Vellum
