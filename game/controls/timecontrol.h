// The countdown clock of timed play, gameWork.timeControl: the remaining time that the timed modes count
// down, its last-seconds flash and ticks, the save's "timer" that a resumed game takes back, and the place
// the time-sink figure flies into. It draws nothing itself.
#pragma once

#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
// Made once by the game task when the play interface comes up and kept for the whole run; the HUD owns it.
// Times are seconds, positions HUD units. Main thread only.
class TimeControl : public HUDControl3d
{
public:
    static constexpr int kControlType = 4;
    // The warning colour below 3 seconds (flashing) and at the end.
    static constexpr Colour kWarningColour{255, 100, 100, 255};

    TimeControl();
    ~TimeControl() override;

    void Init() override { Reset(); }
    void Release() override;
    // Remaining time back to the start time (0 while none is set), colour white.
    void Reset() override;
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    void Draw(const Vector3* tint) override { (void)tint; }
    // Only while the mode controller's IsTimed answers true: counts dt down unless the game is paused or
    // over, a super fruit's show runs, or the power-ups' clock stop holds it (otherwise dt times their clock
    // speed); stops at 0 in the warning colour, flashes at 8 Hz below 3 s and ticks on every flash below
    // 11 s; then writes the save's "timer" and slides with the HUD's show factor and slide offset.
    void Update(float dt) override;
    // The clock is never closed: it only goes back to its start time, and the answer is false.
    bool Close() override;
    int GetControlType() const override { return kControlType; }
    // The remaining time comes back from the save's "timer" (a resumed game, the end of a timed game).
    void OnPauseChanged() override;

    void SetStartTime(float seconds) { m_startTime = seconds; }
    float GetStartTime() const { return m_startTime; }
    float GetRemaining() const { return m_remaining; }
    // Any value, unclamped; the next update clamps what is below 0.5 s.
    void SetRemaining(float seconds) { m_remaining = seconds; }
    void AddTime(float seconds) { m_remaining += seconds; }

private:
    float m_remaining = 0.0f;
    float m_startTime = -1.0f; // none yet
};
} // namespace Pulpstrike
