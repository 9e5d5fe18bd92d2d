// The HUD's slider.
#include "game/hud/slidercontrol.h"

#include "engine/debug/debugreport.h"
#include "game/hud/widgetparts.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// The part of the knob picture's width (of 128) that is the knob itself.
constexpr float kKnobPart = 74.0f / 128.0f;
} // namespace

// Both pictures are shared by all sliders; each slider takes its own scaled sizes from them when
// it is constructed.
Vellum::SmartPtr<Vellum::Texture> SliderControl::s_box;
Vellum::SmartPtr<Vellum::Texture> SliderControl::s_knob;

SliderControl::SliderControl(const Vector3& position, const Vector3& scale, const char* label, int min, int max,
                             Vellum::u16 stepping, int value)
    : m_min(min), m_max(max), m_stepping(stepping), m_value(value), m_label(label)
{
    m_position = position;
    m_scale = scale;
    m_layerMask = 1024;
    // Comes first because it corrects the range and a stepping of 0, by which the remainder below
    // could not be taken.
    CheckWidgetRange(m_min, m_max, m_stepping);
    DEBUG_ASSERT_MSG(m_max >= int(m_stepping), "max >= stepping");
    DEBUG_ASSERT_MSG((m_max % int(m_stepping)) == 0, "(max % stepping) == 0");
    // The sizes are fixed here: a later change of m_scale alters the touch height in Update but
    // not the drawn track or knob.
    m_boxWidth = TextureWidth(s_box) * scale.x;
    m_boxHeight = TextureHeight(s_box) * scale.y;
    m_knobWidth = TextureWidth(s_knob) * scale.x;
    m_knobHeight = TextureHeight(s_knob) * scale.y;
}

void SliderControl::LoadTextures()
{
    LoadWidgetTexture(s_box, "box.tex", "SliderControl");
    LoadWidgetTexture(s_knob, "knob.tex", "SliderControl");
}

void SliderControl::ReleaseTextures()
{
    s_box = nullptr;
    s_knob = nullptr;
}

void SliderControl::Update(float dt)
{
    (void)dt;
    const float half = m_boxWidth / 2.0f;
    const float halfHeight = 30.0f * m_scale.y;
    const TouchFollower::Step step = m_touch.Poll(m_position.x - half, m_position.x + half,
                                                  m_position.y - halfHeight, m_position.y + halfHeight);
    if (step == TouchFollower::STEP_PRESSED || step == TouchFollower::STEP_HELD)
    {
        TrackTouch();
    }
}

void SliderControl::TrackTouch()
{
    // Kept so that m_onChanged runs only when the value differs, not on every update of a held
    // touch.
    const int before = m_value;
    const float left = m_position.x - m_boxWidth / 2.0f;
    const float x = m_touch.position.x;
    // A track of no width gives the minimum, which also keeps the division below from dividing by
    // zero.
    if (m_boxWidth <= 0.0f || x < left)
    {
        m_value = m_min;
    }
    else if (x > left + m_boxWidth)
    {
        m_value = m_max;
    }
    else
    {
        const float t = (x - left) / m_boxWidth;
        // With a range of 0 to 10 and a track 200 wide, a touch 57 from the left gives 2.85, plus
        // 0.5 is 3.35, cut to 3.
        m_value = std::clamp(m_min + int(t * float(m_max - m_min) + 0.5f), m_min, m_max);
    }
    if (m_value != before)
    {
        m_onChanged();
    }
}

float SliderControl::GetKnobX() const
{
    const float knob = m_knobWidth * kKnobPart;
    // Needs m_max above m_min, as the constructor leaves them; equal values would divide by zero.
    const float along = float(m_value - m_min) / float(m_max - m_min);
    // The knob's centre travels the track less one knob width, so the knob never overhangs the
    // ends. With a track of 200 and a knob of 74 it runs from 37 to 163 off the left end.
    return m_position.x - m_boxWidth / 2.0f + knob / 2.0f + along * (m_boxWidth - knob);
}

void SliderControl::Draw(const Vector3* tint)
{
    PrintWidgetLabel(m_label, Vector3(m_position.x + 15.0f + m_boxWidth / 2.0f, m_position.y + 14.0f, 0.0f), tint);
    const Colour white(255, 255, 255, 255);
    if (s_box)
    {
        DrawTextureQuad(s_box.Get(), m_position, Vector2(m_boxWidth, m_boxHeight), white);
    }
    if (s_knob)
    {
        DrawTextureQuad(s_knob.Get(), Vector3(GetKnobX(), m_position.y, m_position.z),
                        Vector2(m_knobWidth, m_knobHeight), white);
    }
}
} // namespace Pulpstrike
