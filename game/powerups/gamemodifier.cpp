// The game modifiers' shared start, countdown and start delay.
#include "game/powerups/gamemodifier.h"

#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/powerups/powerhudcalls.h"
#include "game/powerups/powerup.h"
#include "game/powerups/powerupmanager.h"
#include "game/save/savedata.h"

#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// Seconds a capped modifier keeps below the end of the clock, and the least it keeps.
constexpr float kClockMargin = 0.333f;
constexpr float kShortestCappedTime = 0.1f;
constexpr float kShortestDuration = 0.01f;
// Seconds beyond the clock that the clock-stretching powers allow.
constexpr float kOvertimeAllowance = 5.0f;
constexpr float kFreezeAllowance = 50.0f;
// The game clock of a game without one.
constexpr float kNoClock = -1.0f;
} // namespace

float GameModifier::GetGameClock()
{
    return gameWork.saveData != nullptr ? gameWork.saveData->timer : -1.0f;
}

void GameModifier::AddToTimeControl(float seconds)
{
    GetPowerHudCalls().AddToClock(seconds);
}

void GameModifier::Load(const TiXmlElement* element)
{
    m_loaded = true;
    element->QueryFloatAttribute("length", &m_length);
    element->QueryFloatAttribute("waitUntilTime", &m_waitUntilTime);
    m_waiting = m_waitUntilTime > -1.0f;
    LoadParams(element);
}

void GameModifier::ResetTimer()
{
    m_timeRemaining = 0.0f;
    Reset();
}

void GameModifier::Start(bool restoring, const float* duration)
{
    (void)restoring;
    m_timeRemaining = m_timeRemaining > 0.0f ? m_timeRemaining + m_length : m_length;
    if (duration != nullptr && m_followsPowerDuration)
    {
        const float floor = m_length > 0.0f ? kShortestDuration : 0.0f;
        m_timeRemaining = *duration > floor ? *duration : floor;
    }
    const PowerUpManager& manager = PowerUpManager::GetInstance();
    static const Vellum::u32 s_overtime = Vellum::HashStringNoCase("overtime");
    static const Vellum::u32 s_freeze = Vellum::HashStringNoCase("freeze");
    const float overtime = manager.IsPowerActive(s_overtime) != nullptr ? kOvertimeAllowance : 0.0f;
    const bool freeze = (m_power != nullptr && m_power->GetNameHash() == s_freeze) ||
                        manager.IsPowerActive(s_freeze) != nullptr;
    const float clock = GetGameClock();
    const float end = clock + overtime + (freeze ? kFreezeAllowance : 0.0f);
    const float scale = manager.GetPowerUpDtScale();
    // While the power-ups' time stands still (scale 0) no countdown runs, so the clock cannot be outlived; a
    // game without a clock (-1: classic play, where power fruit come too) has nothing to outlive.
    if (clock > kNoClock && scale > 0.0f && end < m_timeRemaining / scale)
    {
        const float capped = scale * end - kClockMargin;
        m_timeRemaining = capped > kShortestCappedTime ? capped : kShortestCappedTime;
    }
}

bool GameModifier::Update(float dt)
{
    if (m_waiting)
    {
        if (m_waitUntilTime < GetGameClock())
        {
            return false;
        }
        Start(false, nullptr);
        m_waiting = false;
    }
    if (m_timeRemaining > 0.0f)
    {
        m_timeRemaining -= dt;
        if (m_timeRemaining <= 0.0f)
        {
            return true;
        }
    }
    return Tick(dt);
}
} // namespace Pulpstrike
