// The score multiplier board: the picture of a deferred-points power that, once its power has ended, pays
// the banked points it was handed into the score and gives the score filter back to the running powers.
#pragma once

#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
class PowerUp;

// The HUD owns it; it outlives the effect that made it. Main thread only.
class ScoreMultiplyerBoard : public HUDControl3d
{
public:
    ScoreMultiplyerBoard() = default;

    // Attached: the board only shows. Detached (null): at its next update it pays and finishes.
    void SetPower(PowerUp* power) { m_power = power; }
    PowerUp* GetPower() const { return m_power; }
    void SetAmount(int points) { m_amount = points; }
    int GetAmount() const { return m_amount; }
    void SetStoredPosition(const Vector3& position) { m_storedPosition = position; }
    const Vector3& GetStoredPosition() const { return m_storedPosition; }
    bool HasPaid() const { return m_paid; }

    // After the hand-over: the amount straight into the score for player 0 (past any deferring filter,
    // so the payout is not banked again), then the filter goes back to the deferring powers still running.
    void Update(float dt) override;

private:
    PowerUp* m_power = nullptr; // not owned
    int m_amount = 0;
    Vector3 m_storedPosition{0.0f, 0.0f, 0.0f};
    bool m_paid = false;
};
} // namespace Pulpstrike
