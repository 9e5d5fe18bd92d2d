// The score multiplier board's closing animation, payout and number.
#include "game/controls/scoremultiplyerboard.h"

#include "engine/font/font.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/core/transitioncurve.h"
#include "game/hud/widgetparts.h"
#include "game/modes/gamescore.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// The closing track's times (seconds after the power ended) and distances (HUD units).
constexpr float kSlideTime = 0.3f;
constexpr float kSlideDistance = 70.0f;
constexpr float kShrinkStart = 0.3f;
constexpr float kBurstTime = 0.5f;
constexpr float kGrowTime = 0.2f;
constexpr float kPayTime = 0.8f;
constexpr float kLeaveStart = 1.05f;
constexpr float kLeaveTime = 0.25f;
constexpr float kLeaveDistance = 150.0f;
constexpr float kEndTime = 1.35f;
// The empty board is gone once its slide is this far through.
constexpr float kEmptyDone = 0.99f;
// The pulse's angles in 16-bit units: a quarter turn, and about 113 degrees for the overshoot.
constexpr float kQuarterTurn = 16380.0f;
// Past the peak of the sine, so the pulse swells beyond its final value and falls back: 1.35 /
// sin(113 degrees) is about 1.47 at the top, some 0.16 s after the burst.
constexpr float kOvershootAngle = 20566.0f;
constexpr float kSettledPulse = 1.35f;
// The number: 10 units above the board, 35 units at pulse 1, centred both ways.
constexpr float kTextLift = 10.0f;
constexpr float kTextSize = 35.0f;
constexpr Vellum::s32 kCentred = Vellum::FONT_ALIGN_CENTRE | Vellum::FONT_VALIGN_MASK;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

float Sine(float angle)
{
    return Vellum::SinIdx(static_cast<Vellum::u16>(static_cast<int>(angle)));
}
} // namespace

int IdentityScoreFilter(int points)
{
    return points;
}

void ScoreMultiplyerBoard::PayOut()
{
    // The plain filter has to be in place before AddScore, or a power still running would alter
    // the bonus on its way in; the manager is asked to set the filter up again straight
    // afterwards.
    SetScoreFilter(Vellum::Delegate1<int, int>(&IdentityScoreFilter));
    AddScore(m_bonus, 0, false);
    PowerUpManager::GetInstance().RefreshScoreFilter();
    m_count = 0;
    // Makes IsPayoutDue false, so a Save followed by further updates, or the reverse, pays once.
    m_paid = true;
}

bool ScoreMultiplyerBoard::IsPayoutDue() const
{
    // The test for a positive bonus shuts out both the 0 of a power cut short and the initial -1
    // of a bonus not yet set.
    return m_owner == nullptr && !m_paid && m_bonus > 0;
}

void ScoreMultiplyerBoard::Reset()
{
    // With the bonus at 0 no payout is due, so a Save that still reaches the finished board adds
    // nothing.
    m_count = 0;
    m_bonus = 0;
    m_finished = true;
}

void ScoreMultiplyerBoard::Save()
{
    if (IsPayoutDue())
    {
        PayOut();
    }
}

void ScoreMultiplyerBoard::Update(float dt)
{
    if (m_owner != nullptr)
    {
        // Returning here keeps m_elapsed at rest while the power runs, so the closing track starts
        // from 0 in the first update after the power is detached.
        m_count = m_owner->GetDeferredPoints();
        return;
    }
    if (gameWork.paused)
    {
        return;
    }
    const float previous = m_elapsed;
    m_elapsed += dt;
    const float slide = TransitionCurve::QuadEaseOut(Clamp01(m_elapsed / kSlideTime), 0.0f);
    if (m_bonus == 0)
    {
        m_position = m_basePosition + Vector3(0.0f, kSlideDistance * slide, 0.0f);
        if (slide > kEmptyDone)
        {
            m_finished = true;
        }
        return;
    }
    // Squared below, so the exit starts slowly: at 1.175 s leave is 0.5 and the board is 37.5 of
    // its 150 units to the left.
    const float leave = Clamp01((m_elapsed - kLeaveStart) / kLeaveTime);
    m_position = m_basePosition + Vector3(-kLeaveDistance * leave * leave, -kSlideDistance * slide, 0.0f);
    if (m_elapsed < kBurstTime)
    {
        // Clamped to 0 until 0.3 s, which holds the pulse at about 1 during the slide; at 0.4 s it
        // is about 0.71 and at 0.5 s it reaches 0.
        const float shrink = Clamp01((m_elapsed - kShrinkStart) / (kBurstTime - kShrinkStart));
        m_pulse = Sine((1.0f - shrink) * kQuarterTurn);
    }
    else
    {
        const float grow = Clamp01((m_elapsed - kBurstTime) / kGrowTime);
        m_pulse = Sine(grow * kOvershootAngle) / Sine(kOvershootAngle) * kSettledPulse;
    }
    // Compares both sides of the step, so the burst fires in the one update that crosses 0.5 s,
    // however long that frame is.
    if (previous < kBurstTime && m_elapsed >= kBurstTime)
    {
        static const Vellum::u32 s_burstId = Vellum::HashStringNoCase("bonus_star_impact");
        ParticleManager& particles = ParticleManager::GetInstance();
        if (particles.HasEmitter(s_burstId))
        {
            if (EmitterInstance* burst = particles.CreateEmitter(s_burstId, nullptr, false))
            {
                burst->m_position = m_position + Vector3(0.0f, kTextLift, 0.0f);
            }
        }
    }
    // Stands before the end test: a frame that jumps past 1.35 s still pays before the board is
    // marked finished.
    if (m_elapsed > kPayTime && IsPayoutDue())
    {
        PayOut();
    }
    if (m_elapsed > kEndTime)
    {
        m_finished = true;
    }
}

void ScoreMultiplyerBoard::FormatNumber(char* out, int size) const
{
    // The text changes from count to bonus at 0.5 s, when the pulse is near 0, so the swap is not
    // seen.
    std::snprintf(out, static_cast<size_t>(size), "%i", m_elapsed < kBurstTime ? m_count : m_bonus);
}

void ScoreMultiplyerBoard::Draw(const Vector3* tint)
{
    (void)tint;
    // The last counting frame left the colour green; it goes back to white before the quad is
    // drawn.
    m_colour = Colour::White;
    const Vector3 white(1.0f, 1.0f, 1.0f);
    HUDControl3d::Draw(&white);
    const bool counting = m_elapsed < kBurstTime;
    if (counting)
    {
        m_colour = kCountColour;
    }
    char text[16];
    FormatNumber(text, sizeof(text));
    PrintHudText(gameWork.bitmapFonts[counting ? kCountFont : kBonusFont], text,
                 GetScreenPosition() + Vector3(0.0f, kTextLift, 0.0f), m_colour, m_pulse * kTextSize, kCentred);
}
} // namespace Pulpstrike
