// The wave modifier's parameters, per-frame factors and wave override.
#include "game/powerups/wavemodifier.h"

#include "game/powerups/powerupmanager.h"
#include "game/wavemanager/wavemanager.h"

#include <tinyxml.h>

namespace Pulpstrike
{
// Scales spawning, criticals and power-up speed on every tick, and can move the wave sequence when
// it starts and stops. The factors are multiplied in, so several running modifiers combine. Start
// and Stop both compare the current wave of player 0 with m_waveOverride, whose default is high
// enough to serve as "no override".
void WaveModifier::LoadParams(const TiXmlElement* element)
{
    element->QueryFloatAttribute("bombMultiplyer", &m_bombMultiplier);
    element->QueryFloatAttribute("bombScale", &m_bombScale);
    element->QueryFloatAttribute("fruitMultiplyer", &m_fruitMultiplier);
    element->QueryFloatAttribute("powerUpDtMod", &m_powerUpTimeFactor);
    element->QueryIntAttribute("waveOveride", &m_waveOverride);
    element->QueryFloatAttribute("criticalChance", &m_criticalChance);
}

bool WaveModifier::Tick(float dt)
{
    (void)dt;
    WaveManager& waves = WaveManager::GetInstance();
    waves.ScaleFruitSpawning(m_fruitMultiplier);
    waves.ScaleBombSpawning(m_bombMultiplier);
    waves.ScaleBombSize(m_bombScale);
    waves.ScaleCriticalChance(m_criticalChance);
    PowerUpManager::GetInstance().MultiplyPowerUpDtMod(m_powerUpTimeFactor);
    return false;
}

void WaveModifier::Start(bool restoring, const float* duration)
{
    GameModifier::Start(restoring, duration);
    WaveManager& waves = WaveManager::GetInstance();
    // Only a wave past the override is sent back: with override 3, wave 5 returns to 3 and wave 3
    // stays. A restored modifier leaves the sequence where it is.
    if (m_waveOverride < kNoWaveOverride && !restoring && waves.GetWaveCount(0) > m_waveOverride)
    {
        waves.SetWaveIndex(m_waveOverride, -1.0f, 0);
    }
}

void WaveModifier::Stop()
{
    WaveManager& waves = WaveManager::GetInstance();
    const int current = waves.GetWaveCount(0);
    // With override 3, wave 2 is left alone, while wave 3 or later moves to kWaveAfterOverride.
    // Without an override the limit is 10000, so ordinary wave numbers return here.
    if (current < 0 || current < m_waveOverride)
    {
        return;
    }
    waves.SetWaveIndex(kWaveAfterOverride, kDelayAfterOverride, 0);
}
} // namespace Pulpstrike
