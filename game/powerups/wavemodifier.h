// The wave modifier ("wave_mod"): while it runs it scales the wave manager's per-frame fruit, bomb, bomb-size
// and critical factors and the other power-ups' speed; it can send the wave sequence back to an earlier wave
// when it starts and on to wave 5 when it stops.
#pragma once

#include "game/powerups/gamemodifier.h"

namespace Pulpstrike
{
// Acts on the wave manager's factors, which the manager sets to 1 at the start of each of its updates, so
// the effect lasts exactly the frames in which the modifier ticks. Main thread only.
class WaveModifier : public GameModifier
{
public:
    // "waveOveride" when none is given: no wave change.
    static constexpr int kNoWaveOverride = 10000;
    // The wave the sequence goes on at after an override ends, and the extra wave delay then (seconds).
    static constexpr int kWaveAfterOverride = 5;
    static constexpr float kDelayAfterOverride = 0.25f;

    void Reset() override {}
    // Multiplies the four wave factors and the power-up time factor; never ends the modifier.
    bool Tick(float dt) override;
    // The base start; then, unless restoring, a current wave past the override wave goes back to it at once
    // (what waits for launch is dropped, the wave delay is a second shorter).
    void Start(bool restoring, const float* duration) override;
    // A sequence at or past the override wave goes on at wave 5 with a quarter of a second more delay.
    void Stop() override;
    int GetType() const override { return kTypeWave; }
    // "bombMultiplyer", "bombScale", "fruitMultiplyer", "powerUpDtMod", "criticalChance" and the integer
    // "waveOveride"; absent ones keep their values.
    void LoadParams(const TiXmlElement* element) override;
    GameModifier* Clone() const override { return CloneOf(*this); }

    float GetBombMultiplier() const { return m_bombMultiplier; }
    float GetBombScale() const { return m_bombScale; }
    float GetFruitMultiplier() const { return m_fruitMultiplier; }
    float GetPowerUpTimeFactor() const { return m_powerUpTimeFactor; }
    int GetWaveOverride() const { return m_waveOverride; }
    float GetCriticalChance() const { return m_criticalChance; }

private:
    float m_bombMultiplier = 1.0f;
    float m_bombScale = 1.0f;
    float m_fruitMultiplier = 1.0f;
    float m_powerUpTimeFactor = 1.0f;
    int m_waveOverride = kNoWaveOverride;
    float m_criticalChance = 1.0f;
};
} // namespace Pulpstrike
