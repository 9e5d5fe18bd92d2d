// The score multiplier board: the HUD board of a deferred-points power. While its power runs it shows the
// points banked so far; when the power ends with a bonus it slides down, pulses, bursts and pays the bonus
// into the score past every score filter, then slides away left; without one it slides up and goes.
#pragma once

#include "game/hud/hudcontrol3d.h"

namespace Pulpstrike
{
class PowerUp;

// The score filter the board installs while it pays: points unchanged.
int IdentityScoreFilter(int points);

// Made by the power's screen effect, which attaches the power, and on the power's end sets the bonus, the
// base position and detaches it. The HUD owns, updates, draws, saves and deletes it. Times are seconds
// since the power ended (real frame time). Main thread only.
class ScoreMultiplyerBoard : public HUDControl3d
{
public:
    // The number's colours: the live count and the bonus.
    static constexpr Colour kCountColour{20, 150, 20, 255};
    // Font-table entries of the count and of the bonus.
    static constexpr int kCountFont = 2;
    static constexpr int kBonusFont = 4;

    ScoreMultiplyerBoard() = default;

    // Attached (not owned): the board copies its banked points every update. Null once it has ended.
    void SetPower(PowerUp* power) { m_owner = power; }
    PowerUp* GetPower() const { return m_owner; }
    // The payout, set on the power's end: twice its banked points, or 0 when it was cut short.
    void SetBonus(int points) { m_bonus = points; }
    int GetBonus() const { return m_bonus; }
    // Where the board stood when its power ended: the origin of its closing slide.
    void SetBasePosition(const Vector3& position) { m_basePosition = position; }
    const Vector3& GetBasePosition() const { return m_basePosition; }
    // The points shown; 0 once paid.
    int GetCount() const { return m_count; }
    float GetPulse() const { return m_pulse; }
    float GetElapsed() const { return m_elapsed; }

    // A new game or a restart: the board goes without paying.
    void Reset() override;
    // The board's quad in opaque white, then the count (green, font 2) until 0.5 s, the bonus (white,
    // font 4) from then on, centred 10 units above its position at 35 x the pulse.
    void Draw(const Vector3* tint) override;
    // Attached: copies the banked points. Ended (and not paused): the slides, the pulse, the burst at
    // 0.5 s, the payout after 0.8 s and the end after 1.35 s; without a bonus it leaves upward.
    void Update(float dt) override;
    // A save while a payout is still due pays it at once, so leaving the game never loses it.
    void Save() override;

    // The text Draw prints at the moment.
    void FormatNumber(char* out, int size) const;

private:
    // Due once the power has ended with a bonus, until paid. Not read from the shown count: points banked in
    // the power's last frame, after the board's last copy, are paid too.
    bool IsPayoutDue() const;
    void PayOut();

    Vector3 m_basePosition{0.0f, 0.0f, 0.0f};
    PowerUp* m_owner = nullptr; // not owned
    int m_count = 0;
    int m_bonus = -1;
    float m_elapsed = 0.0f;
    float m_pulse = 1.0f;
    bool m_paid = false;
};
} // namespace Pulpstrike
