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

private:
    float m_startTime = 0.0f;
    float m_remainingTime = 0.0f;
};
} // namespace Pulpstrike
