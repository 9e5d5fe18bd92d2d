// The wave manager, which throws the waves of fruit and bombs; so far only the calls the game task and the
// game object make, with no waves behind them: nothing is spawned and the wave time runs at 1.
#pragma once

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

private:
    int m_resetCount = 0;
};
} // namespace Pulpstrike
