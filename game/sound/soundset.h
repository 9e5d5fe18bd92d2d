// A blade's sound set: named effects with volumes, picked in sequence or at random (avoiding the last few
// picks), played through the game's effect player, with an optional queue that lets at most one sound start
// per interval however fast the triggers come.
#pragma once

#include <string>
#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
// Main thread only. Effects play through gameWork.gameSound; nothing plays while it is null.
class SoundSet
{
public:
    SoundSet() = default;
    SoundSet(const SoundSet&) = delete;
    SoundSet& operator=(const SoundSet&) = delete;

    // Reads a sound-set element (swipeSounds, impactSounds, comboSounds) and resets the set. A null
    // element or one without "sound" children leaves the set empty. Loading again replaces the sounds.
    void Load(const TiXmlElement* element);
    // Clears the queue, the levels (1) and the pick history.
    void Reset();
    // Plays the sound at index (past the end: the last), or with -1 picks one (queued while the last pick's
    // interval runs). Returns whether the caller should leave out its own default sound: false for an empty
    // set, else whether the set replaces the default.
    bool Trigger(int index, float a, float b);
    // Runs the queue; dt in seconds.
    void Update(float dt);

    // The next index to play: -1 for an empty set; advances the sequence or the history.
    int ChooseIndex();
    // Plays the index (limited to the last sound); a negative index or a sound without a name plays nothing.
    void PlayIndex(int index);

    int GetCount() const { return int(m_names.size()); }
    // The sound's effect name ("" for a sound element without text, which never plays).
    const char* GetName(int index) const;
    float GetVolume(int index) const;
    float GetTimePerSound() const { return m_timePerSound; }
    bool IsSequential() const { return m_cursor >= 0; }
    int GetHistoryCount() const { return int(m_history.size()); }
    bool ReplacesDefault() const { return m_replacesDefault; }
    float GetRepeatTimer() const { return m_repeatTimer; }

private:
    std::vector<std::string> m_names;
    std::vector<float> m_volumes;
    float m_timePerSound = 0.0f; // seconds per queued sound; 0: no queue
    int m_cursor = -1;           // -1: random; else the next index of the sequence
    float m_repeatTimer = 0.0f;  // pending queued sounds (the whole part counts them)
    float m_levelA = 1.0f;       // stored with each trigger; plays no part
    float m_levelB = 1.0f;       // the level weight the sounds play with
    std::vector<int> m_history;  // the recent random picks a pick avoids, newest first (-1: none)
    bool m_replacesDefault = true;
};
} // namespace Pulpstrike
