// The game clock of the timed games, gameWork.timeControl: a HUD control counting down from its start time.
// So far it only keeps the times; the countdown and its display come with the in-game screens.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
// Seconds throughout. Main thread only.
class TimeControl : public HUDControl
{
public:
    void Init() override { m_remainingTime = m_startTime; }
    // Stays through the new game's HUD::CloseAll: gameWork keeps it for the whole game task.
    bool Close() override { return false; }
    // The time a reset counts down from.
    void SetStartTime(float seconds) { m_startTime = seconds; }
    float GetStartTime() const { return m_startTime; }
    void SetRemainingTime(float seconds) { m_remainingTime = seconds; }
    float GetRemainingTime() const { return m_remainingTime; }
    // Extra time for the clock (an overtime power): the remaining time grows by seconds.
    void AddTime(float seconds) { m_remainingTime += seconds; }
    // How fast the clock runs against play (a freeze power slows or stops it); 1 by default.
    void SetClockSpeed(float speed) { m_clockSpeed = speed; }
    float GetClockSpeed() const { return m_clockSpeed; }

private:
    float m_startTime = 0.0f;
    float m_remainingTime = 0.0f;
    float m_clockSpeed = 1.0f;
};
} // namespace Pulpstrike
