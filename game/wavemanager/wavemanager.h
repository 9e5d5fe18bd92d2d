// The wave manager, which throws the waves of fruit and bombs; so far only the calls the game task and the
// game object make, with no waves behind them: nothing is spawned and the wave time runs at 1.
#pragma once

#include "engine/math/random.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// The game's one wave manager. Main thread only.
class WaveManager
{
public:
    static WaveManager& GetInstance();

    // Loads the spawn probabilities ("xml/globalprobabilities.xml") and the wave lists once they exist.
    void LoadProbabilities() {}
    void LoadWaveLists() {}
    // The per-frame step; dt in seconds (0 while paused).
    void Update(float dt) { (void)dt; }
    // The time scale of the player's waves: 1.
    float GetDtScale(int player) const
    {
        (void)player;
        return 1.0f;
    }
    // Resets for a new game; counts the resets.
    void Reset(int value)
    {
        (void)value;
        ++m_resetCount;
    }
    // Releases the wave data.
    void Release() {}
    // The debug text overlay, drawn only while gameWork.showDebugText is set; there is nothing to show yet.
    void DrawDebug(int player) const { (void)player; }

    int GetResetCount() const { return m_resetCount; }

    // The seeded generator of everything a game's waves decide (fruit types, spins, launches): a value in
    // 0 to range - 1, the full 32 bits for range 0. Equal seeds repeat a game.
    Vellum::u32 GetRandom(Vellum::u32 range) { return m_random.GetRandom(range); }
    float GetRandomFloat(float range) { return m_random.GetRandomFloat(range); }
    void SetSeed(Vellum::u32 seed) { m_random.SetSeed(seed); }
    // The player's critical rate: 1 without waves.
    float GetCriticalRate(int player) const
    {
        (void)player;
        return 1.0f;
    }

private:
    int m_resetCount = 0;
    Vellum::Math::Random m_random;
};
} // namespace Pulpstrike
