// The HUD's vertical scroll bar.
#include "game/hud/verticalscroller.h"

#include "engine/debug/debugreport.h"
#include "game/hud/widgetparts.h"

#include <algorithm>

namespace Pulpstrike
{
Vellum::SmartPtr<Vellum::Texture> VerticalScroller::s_box;
Vellum::SmartPtr<Vellum::Texture> VerticalScroller::s_slider;
Vellum::SmartPtr<Vellum::Texture> VerticalScroller::s_arrow;

VerticalScroller::VerticalScroller(const Vector3& position, const Vector3& scale, int min, int max,
                                   Vellum::u16 stepping, int value, bool inverted, Vellum::u8 size,
                                   Vellum::u16 barWidth, Vellum::u16 barHeight)
    : m_min(min), m_max(max), m_stepping(stepping), m_value(value), m_size(size),
      m_barWidth(barWidth == 0 ? 21 : barWidth), m_barHeight(barHeight), m_inverted(inverted)
{
    m_position = position;
    m_scale = scale;
    m_layerMask = 2048;
    m_width = float(m_barWidth) * scale.y;
    m_height = float(m_barHeight) * scale.y;
    DEBUG_ASSERT_MSG(m_size > 1, "m_size > 1");
    CheckWidgetRange(m_min, m_max, m_stepping);
    DEBUG_ASSERT_MSG(m_max - m_min > int(m_stepping) - 1, "max - min > stepping - 1");
    DEBUG_ASSERT_MSG((m_max % int(m_stepping)) == 0, "(max % stepping) == 0");
}

void VerticalScroller::LoadTextures()
{
    LoadWidgetTexture(s_box, "vbar.tex", "VerticalScroller");
    LoadWidgetTexture(s_slider, "vslider.tex", "VerticalScroller");
    LoadWidgetTexture(s_arrow, "arrow.tex", "VerticalScroller");
}

void VerticalScroller::UnloadTextures()
{
    s_box = nullptr;
    s_slider = nullptr;
    s_arrow = nullptr;
}

float VerticalScroller::GetArrowHeight() const
{
    return TextureHeight(s_arrow) * m_scale.y;
}

float VerticalScroller::GetThumbHeight() const
{
    return TextureHeight(s_slider) * m_scale.y;
}

float VerticalScroller::GetTravelTop() const
{
    return m_position.y + m_height / 2.0f - GetArrowHeight() - GetThumbHeight() / 2.0f;
}

float VerticalScroller::GetTravelBottom() const
{
    return m_position.y - m_height / 2.0f + GetArrowHeight() + GetThumbHeight() / 2.0f;
}

void VerticalScroller::Update(float dt)
{
    (void)dt;
    const Vector3& p = m_position;
    const float top = p.y + m_height / 2.0f;
    const float bottom = p.y - m_height / 2.0f;
    const float arrow = GetArrowHeight();
    switch (m_touch.Poll(p.x - m_width / 2.0f, p.x + m_width / 2.0f, bottom, top))
    {
    case TouchFollower::STEP_NONE:
        break;
    case TouchFollower::STEP_PRESSED:
    {
        const float y = m_touch.position.y;
        if (y >= top - arrow)
        {
            m_action = m_inverted ? ACTION_DOWN : ACTION_UP;
        }
        else if (y <= bottom + arrow)
        {
            m_action = m_inverted ? ACTION_UP : ACTION_DOWN;
        }
        else
        {
            m_action = m_size >= m_thumbMinSize ? ACTION_DRAG : ACTION_NONE;
        }
        DragStep();
        break;
    }
    case TouchFollower::STEP_HELD:
        DragStep();
        break;
    case TouchFollower::STEP_RELEASED:
        if (m_action == ACTION_UP)
        {
            m_value = std::min(m_value + int(m_stepping), m_max);
        }
        else if (m_action == ACTION_DOWN)
        {
            m_value = std::max(m_value - int(m_stepping), m_min);
        }
        m_action = ACTION_NONE;
        break;
    }
}

void VerticalScroller::DragStep()
{
    if (m_action != ACTION_DRAG)
    {
        return;
    }
    const float ty = m_touch.position.y;
    const float top = GetTravelTop();
    const float bottom = GetTravelBottom();
    int value = m_min;
    if (ty > top)
    {
        value = m_min;
    }
    else if (ty < bottom)
    {
        value = m_max;
    }
    else if (top > bottom)
    {
        value = std::clamp(m_min + int((top - ty) / (top - bottom) * float(m_max - m_min)), m_min, m_max);
    }
    m_value = m_inverted ? value : m_min + m_max - value;
}

float VerticalScroller::GetThumbY() const
{
    const float bottom = GetTravelBottom();
    const float along = float(m_value - m_min) / float(m_max - m_min);
    const float y = bottom + along * (GetTravelTop() - bottom);
    return m_inverted ? 2.0f * m_position.y - y : y;
}

void VerticalScroller::Draw(const Vector3* tint)
{
    (void)tint;
    const Colour white(255, 255, 255, 255);
    const Vector3& p = m_position;
    const float arrow = GetArrowHeight();
    if (s_box)
    {
        DrawTextureQuad(s_box.Get(), p, Vector2(m_width, m_height), white);
    }
    if (s_arrow)
    {
        DrawTextureQuad(s_arrow.Get(), Vector3(p.x, p.y + m_height / 2.0f - arrow / 2.0f, p.z),
                        Vector2(m_width, arrow), white);
        DrawTextureQuad(s_arrow.Get(), Vector3(p.x, p.y - m_height / 2.0f + arrow / 2.0f, p.z),
                        Vector2(m_width, arrow), white, 1.0f, 0.0f, 1.0f, 0.0f);
    }
    if (s_slider && m_size >= m_thumbMinSize)
    {
        DrawTextureQuad(s_slider.Get(), Vector3(p.x, GetThumbY(), p.z), Vector2(m_width, GetThumbHeight()), white);
    }
}
} // namespace Pulpstrike
