// The countdown clock's step, its ticks and its slide with the HUD.
#include "game/controls/timecontrol.h"

#include "game/controls/superfruitcontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/hud/hud.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/powerups/powerupmanager.h"
#include "game/save/progresshooks.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
// The clock's box: its height places it below the top edge.
constexpr float kBoxHeight = 18.0f;
constexpr float kEdgeMargin = 5.0f;
// Where the clock stands while it counts, from the left edge.
constexpr float kCountingInset = 50.0f;
// Below this the clock shows 0 in the warning colour.
constexpr float kEndThreshold = 0.5f;
// Below this it flashes at kFlashRate a second.
constexpr float kFlashThreshold = 3.0f;
constexpr float kFlashRate = 8.0f;
// Below this each flash ticks.
constexpr float kTickThreshold = 11.0f;

// The ticks alternate over the whole run, "Time-tock" first.
bool s_tickToggle = true;

void PlayTick()
{
    s_tickToggle = !s_tickToggle;
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(s_tickToggle ? "Time-tick" : "Time-tock", 1.0f, 1.0f, SoundFinishedCallback(),
                                    0.0f);
    }
}
// The achievements' question of a game-over combo: whether the clock shown has run out.
bool IsClockOut()
{
    return gameWork.timeControl != nullptr && gameWork.timeControl->GetRemaining() <= 0.0f;
}

const bool s_clockInstalled = (GetProgressHooks().isClockOut = &IsClockOut, true);
} // namespace

TimeControl::TimeControl()
{
    m_scale = Vector3(0.0f, kBoxHeight, 0.0f);
    m_position = Vector3((m_scale.x - GetScreenWidth()) / 2.0f - kEdgeMargin,
                         (GetScreenHeight() + m_scale.y) / 2.0f - kEdgeMargin, 0.0f);
    m_notOwned = false;
    Reset();
}

TimeControl::~TimeControl()
{
    TimeControl::Release();
}

void TimeControl::Release()
{
    m_texture = nullptr;
}

void TimeControl::Reset()
{
    m_remaining = m_startTime < 0.0f ? 0.0f : m_startTime;
    m_colour = Colour::White;
}

bool TimeControl::Close()
{
    Reset();
    return false;
}

void TimeControl::OnPauseChanged()
{
    if (gameWork.saveData != nullptr)
    {
        m_remaining = gameWork.saveData->timer;
    }
}

void TimeControl::Update(float dt)
{
    const BaseModeControl* mode = GetModeControl();
    if (mode == nullptr || !mode->IsTimed())
    {
        return;
    }
    m_layerMask = 1;
    m_position.x = (m_scale.x - GetScreenWidth()) / 2.0f + kCountingInset;
    if (!gameWork.paused && !gameWork.roundOver)
    {
        // The clock stands still during a super fruit's show and under a clock-stop power; a clock-speed
        // power scales its pace.
        const PowerUpManager& powers = PowerUpManager::GetInstance();
        if (SuperFruitControl::IsAnyActive() || powers.GetClockStopTime() > 0.0f)
        {
            dt = 0.0f;
        }
        else
        {
            dt *= powers.GetClockSpeed();
        }
        const Vellum::u8 blue = m_colour.b;
        m_remaining -= dt;
        if (m_remaining < kEndThreshold)
        {
            SetSameTypeStreak(-1, 0);
            m_remaining = 0.0f;
            m_colour = kWarningColour;
        }
        else if (m_remaining < kFlashThreshold)
        {
            const int flash = static_cast<int>(m_remaining * kFlashRate);
            m_colour = (flash & 1) != 0 ? kWarningColour : Colour::White;
        }
        if (m_remaining > 0.0f && m_remaining < kTickThreshold && m_colour.b != blue)
        {
            PlayTick();
        }
    }
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->timer = m_remaining;
    }
    const float showFactor = gameWork.hud != nullptr ? gameWork.hud->m_showFactor : 1.0f;
    const float shown = showFactor * (1.0f - std::fabs(gameWork.hudSlideOffset));
    m_position.y = ((2.0f * m_scale.y + GetScreenHeight()) / 2.0f - kEdgeMargin) - 2.0f * m_scale.y * shown;
}
} // namespace Pulpstrike
