// The time modifier's parameters and per-frame effect.
#include "game/powerups/timemodifier.h"

#include "game/powerups/powerupmanager.h"

#include <algorithm>
#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
// Reads the clock and time-factor settings, then applies them tick by tick through the power-up
// manager. LoadParams puts the factor back to 1, so a missing "dt_speed" child means normal speed,
// and Tick moves it from there. A non-zero "addClock" takes over: the first Tick adds the time and
// ends the modifier before the other effects are reached.
void TimeModifier::LoadParams(const TiXmlElement* element)
{
    const char* stop = element->Attribute("stopClock");
    m_stopClock = stop != nullptr && std::strcmp(stop, "true") == 0;
    element->QueryFloatAttribute("slowClock", &m_clockSpeed);
    element->QueryFloatAttribute("addClock", &m_addClock);
    if (m_addClock != 0.0f)
    {
        m_addClockPending = 1;
    }
    m_timeFactor = 1.0f;
    m_targetTimeFactor = 1.0f;
    m_transitionTime = 0.0f;
    if (const TiXmlElement* speed = element->FirstChildElement("dt_speed"))
    {
        speed->QueryFloatAttribute("transitionTime", &m_transitionTime);
        speed->QueryFloatAttribute("dt", &m_targetTimeFactor);
    }
}

bool TimeModifier::Tick(float dt)
{
    PowerUpManager& manager = PowerUpManager::GetInstance();
    if (m_addClockPending > 0)
    {
        --m_addClockPending;
        if (m_addClockPending == 0)
        {
            AddToTimeControl(m_addClock);
            return true;
        }
    }
    if (m_stopClock)
    {
        manager.AddClockStopTime(m_timeRemaining);
    }
    if (m_clockSpeed != 1.0f)
    {
        manager.MultiplyClockSpeed(m_clockSpeed);
    }
    const float c = m_transitionTime;
    const float target = m_targetTimeFactor;
    // Ramp out, skipped for modifiers without a length. With target 0.5, transition 2 and 1 second
    // left, v is -0.5 * 0.5 + 1 = 0.75. The min or max below lets the factor move only towards 1,
    // so a ramp in that was cut short does not jump back to the target side.
    if (c > 0.0f && m_timeRemaining <= c && m_length > 0.0f)
    {
        const float v = (target - 1.0f) * (m_timeRemaining / c) + 1.0f;
        m_timeFactor = target > 1.0f ? std::min(m_timeFactor, v) : std::max(m_timeFactor, v);
    }
    else if (c > 0.0f)
    {
        // The step is per unit of factor, not per ramp: with a transition of 2, going from 1 to
        // 0.5 takes 1 second. The clamps stop it exactly at the target.
        const float step = dt / c;
        m_timeFactor = m_timeFactor < target ? std::min(m_timeFactor + step, target)
                                             : std::max(m_timeFactor - step, target);
    }
    else
    {
        m_timeFactor = target;
    }
    manager.MultiplyTimeScale(m_timeFactor);
    return false;
}
} // namespace Pulpstrike
