// The time-sink figure's collecting, its flight into the clock and its text.
#include "game/controls/timesinkcontrol.h"

#include "engine/font/font.h"
#include "engine/types/stringhash.h"
#include "game/controls/timecontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/transitioncurve.h"
#include "game/hud/widgetparts.h"
#include "game/powerups/gamemodifier.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "game/powerups/timesinkmodifier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// The ending (seconds after the power ended): the pop from 50 to 80 units, the shrink to 32 and the flight.
constexpr float kCollectSize = 50.0f;
constexpr float kPopSize = 80.0f;
constexpr float kLandSize = 32.0f;
constexpr float kPopStart = 0.03f;
constexpr float kPopTime = 0.3f;
constexpr float kFlightStart = 0.63f;
constexpr float kFlightTime = 0.45f;
constexpr float kLandTime = kFlightStart + kFlightTime;
// The figure lands beside the clock: its box width times this, plus half the figure's width.
constexpr float kClockBoxShare = 0.6f;
// The clock is kept above this while the figure lives.
constexpr float kClockFloor = 1.0f;
// The shown figure closes 25 % of its gap every 60th of a second; the small lift keeps a whole-second bonus
// from showing one hundredth short.
constexpr float kEaseKeep = 0.75f;
constexpr float kEaseLift = 0.005f;
constexpr Vellum::s32 kCentred = Vellum::FONT_ALIGN_CENTRE | Vellum::FONT_VALIGN_MASK;

float EaseOut(float x)
{
    return TransitionCurve::QuadEaseOut(std::clamp(x, 0.0f, 1.0f), 0.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

Vector3 VectorLerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

// Half the landed figure's width, measured once the HUD font is there; 0 before.
float HalfLandedWidth()
{
    static float s_halfWidth = -1.0f;
    const Vellum::Font* font = gameWork.bitmapFonts[TimeSinkControl::kFont];
    if (s_halfWidth < 0.0f && font != nullptr && font->IsLoaded())
    {
        s_halfWidth = font->MeasureTextWidth("+0:00") * kLandSize / 2.0f;
    }
    return std::max(s_halfWidth, 0.0f);
}
} // namespace

TimeSinkControl::TimeSinkControl()
{
    m_anchor = kCollectAnchor;
}

void TimeSinkControl::Update(float dt)
{
    TimeControl* clock = gameWork.timeControl;
    if (m_power != nullptr)
    {
        if (m_highestAlpha < m_colour.a)
        {
            m_highestAlpha = m_colour.a;
        }
        else
        {
            m_colour.a = m_highestAlpha;
        }
        for (GameModifier* modifier : m_power->GetModifiers())
        {
            if (modifier->GetType() == GameModifier::kTypeTimeSink)
            {
                m_targetBonus = std::max(static_cast<TimeSinkModifier*>(modifier)->GetBankedTime(), 0.0f);
                break;
            }
        }
        static const Vellum::u32 s_doublerId = Vellum::HashStringNoCase("score_mult");
        if (!m_doubled && PowerUpManager::GetInstance().IsPowerActive(s_doublerId) != nullptr)
        {
            m_doubled = true;
        }
    }
    else
    {
        if (m_doubled)
        {
            m_targetBonus *= 2.0f;
            m_doubled = false;
        }
        m_colour.a = m_highestAlpha;
        m_elapsed += dt;
        m_textSize = Lerp(kCollectSize, kPopSize, EaseOut((m_elapsed - kPopStart) / kPopTime));
        const float flight = EaseOut((m_elapsed - kFlightStart) / kFlightTime);
        m_textSize = Lerp(m_textSize, kLandSize, flight);
        if (m_elapsed > kFlightStart)
        {
            m_anchor = VectorLerp(kCollectAnchor, Vector3(0.0f, 0.0f, 0.0f), flight);
            Vector3 target(0.0f, 0.0f, 0.0f);
            if (clock != nullptr)
            {
                target = clock->m_position - Vector3(clock->m_scale.x * kClockBoxShare + HalfLandedWidth(), 0.0f, 0.0f);
            }
            m_position = VectorLerp(Vector3(0.0f, 0.0f, 0.0f), target, flight);
        }
        if (m_elapsed > kLandTime && !m_finished)
        {
            if (clock != nullptr)
            {
                clock->AddTime(m_targetBonus);
            }
            m_finished = true;
        }
    }
    if (clock != nullptr && clock->GetRemaining() < kClockFloor)
    {
        clock->AddTime(dt);
    }
    const float target = m_targetBonus + kEaseLift;
    m_displayed = target + (m_displayed - target) * std::pow(kEaseKeep, dt * 60.0f);
}

void TimeSinkControl::FormatFigure(char* out, int size) const
{
    const int whole = static_cast<int>(m_displayed);
    const int hundredths = static_cast<int>((m_displayed - static_cast<float>(whole)) * 100.0f);
    std::snprintf(out, static_cast<size_t>(size), "+%i:%02i", whole, hundredths);
}

void TimeSinkControl::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    (void)layerMask;
    HUDControl3d::Draw(tint);
    char text[32];
    FormatFigure(text, sizeof(text));
    PrintHudText(gameWork.bitmapFonts[kFont], text, GetScreenPosition(), m_colour, m_textSize, kCentred);
}
} // namespace Pulpstrike
