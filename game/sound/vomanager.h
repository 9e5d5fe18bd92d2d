// The character's voice-over player: one channel that speaks a line for a combo, a bomb, a lost life, a new
// high score or an equipped item, each picked at random among numbered variants ("VO_Combo_%d" and the
// others) so that the same line does not come back too soon.
#pragma once

#include "game/sound/soundcommon.h"
#include "game/utils/randomselectorregrowth.h"

#include "engine/types/basictypes.h"

namespace Vellum
{
class SoundManager;
}

namespace Pulpstrike
{
// Main thread only. Delays are in seconds, volumes levels 0..1.
//
// Every play operation returns the channel's instance (owned by this player) or null when nothing plays. A
// combo line only plays on an idle channel and leaves its picker alone otherwise; the other lines are forced:
// they replace the line on the channel. A line with a delay above 0 waits, paused, until Update has counted
// the delay down.
class VOManager
{
public:
    // The pickers, in order; the last two have no lines.
    enum Picker
    {
        kPickerCombo,
        kPickerBomb,
        kPickerLife,
        kPickerHighScore,
        kPickerEquip,
        kPickerUnused1,
        kPickerUnused2,
        kPickerCount
    };
    // The cool-down of every picker: a picked variant sits out the next three picks.
    static constexpr int kPickerCoolDown = 3;

    // Creates the channel's instance on manager (null: SoundManager::GetInstance()), which must outlive this
    // player. The pickers draw from generators seeded from the engine's global random generator.
    explicit VOManager(Vellum::SoundManager* manager = nullptr);
    // Hands the channel's instance back to the sound manager.
    ~VOManager();
    VOManager(const VOManager&) = delete;
    VOManager& operator=(const VOManager&) = delete;

    // Picks a variant of the picker's line and plays it (see above); null for the two pickers without lines.
    Vellum::VellumSound* Play(Picker picker, float delay, float volume,
                              const SoundFinishedCallback& onFinished);
    Vellum::VellumSound* PlayCombo(float delay, float volume, const SoundFinishedCallback& onFinished)
    {
        return Play(kPickerCombo, delay, volume, onFinished);
    }
    Vellum::VellumSound* PlayBomb(float delay, float volume, const SoundFinishedCallback& onFinished)
    {
        return Play(kPickerBomb, delay, volume, onFinished);
    }
    Vellum::VellumSound* PlayLife(float delay, float volume, const SoundFinishedCallback& onFinished)
    {
        return Play(kPickerLife, delay, volume, onFinished);
    }
    Vellum::VellumSound* PlayHighScore(float delay, float volume, const SoundFinishedCallback& onFinished)
    {
        return Play(kPickerHighScore, delay, volume, onFinished);
    }
    Vellum::VellumSound* PlayEquip(float delay, float volume, const SoundFinishedCallback& onFinished)
    {
        return Play(kPickerEquip, delay, volume, onFinished);
    }
    // The unlock pop-up's two requests: they have no lines, play nothing and return null.
    Vellum::VellumSound* PlayUnlock(float delay, float volume, const SoundFinishedCallback& onFinished)
    {
        return Play(kPickerUnused1, delay, volume, onFinished);
    }
    Vellum::VellumSound* PlayUnlockItem(float delay, float volume, const SoundFinishedCallback& onFinished)
    {
        return Play(kPickerUnused2, delay, volume, onFinished);
    }

    // Once per frame with the frame time in seconds: counts a delay down and starts the line when it has run
    // out; afterwards frees the channel once the line has ended (unless its finished callback answers true).
    void Update(float dt);
    // Stops the line at once and frees the channel.
    void Stop();
    // The name other game code knows Stop by.
    void StopCurrent() { Stop(); }
    // The player's voice-over setting: while false no line plays (Stop silences one already playing).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    // Nothing in the game calls these; they keep their contracts. PauseAll pauses a playing line; ResumeAll
    // resumes it only when a resume is pending, which nothing sets.
    void PauseAll();
    void ResumeAll();
    // Whether the channel holds sound under the name id.
    bool IsCurrent(const Vellum::VellumSound* sound, Vellum::u32 nameId) const;
    // Frees the channel when it holds sound under the line's name, stopping it if it still plays; otherwise
    // logs "VOManager::Release failed (<name>)".
    void Release(Vellum::VellumSound* sound, const char* lineName);
    // Whether the line on the channel has that name (or id) and plays.
    bool IsPlaying(const char* lineName) const;
    bool IsPlaying(Vellum::u32 nameId) const;

    bool IsIdle() const { return m_idle; }
    float GetDelay() const { return m_delay; }
    const RandomSelectorRegrowth& GetPicker(Picker picker) const { return m_pickers[picker]; }

private:
    void BecomeIdle();

    Vellum::SoundManager* m_manager; // not owned
    Vellum::VellumSound* m_sound;    // owned by the sound manager, kept for this player's lifetime
    Vellum::u32 m_nameId = 0;
    bool m_idle = true;
    bool m_enabled = true;
    bool m_resumePending = false;
    float m_volume = 1.0f;
    float m_delay = 0.0f;
    SoundFinishedCallback m_onFinished;
    RandomSelectorRegrowth m_pickers[kPickerCount];
};
} // namespace Pulpstrike
