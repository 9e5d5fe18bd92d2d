// The game's music player: remembers which track the game wants ("Music/<name>"), starts it, and fades the
// music volume in and out as the player switches music on and off.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
class SoundManager;
}

namespace Pulpstrike
{
// Main thread only. Times are in seconds.
//
// The fade level runs from 0 (silent) to -1 (full); the music volume is |level| x 0.4, so switching music on
// fades it in over 0.25 s and switching it off fades it out over 0.25 s while the track keeps running. A
// track set while music is on starts at once at the current volume.
class MusicPlayer
{
public:
    static constexpr float kFadePerSecond = 4.0f;
    static constexpr float kFullVolume = 0.4f;
    static constexpr Vellum::u32 kPathSize = 256;

    // The game's player, made on first use and kept until the process ends.
    static MusicPlayer& GetInstance();

    // manager: where the music plays (null: SoundManager::GetInstance(), looked up at each use).
    explicit MusicPlayer(Vellum::SoundManager* manager = nullptr) : m_manager(manager) {}
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Stores "Music/<name>" (cut to 255 characters) as the track and returns its HashStringNoCase id; the
    // next update with music on starts it. Starts nothing by itself.
    Vellum::u32 SetTrack(const char* name);
    // The name other game code knows SetTrack by.
    Vellum::u32 Play(const char* name) { return SetTrack(name); }
    // The next update with music on starts the stored track again (after the game resumes).
    void Restart() { m_state = kStateToStart; }
    Vellum::u32 GetTrackId() const { return m_trackId; }
    // "Music/<name>", empty before the first SetTrack.
    const char* GetTrackPath() const { return m_trackPath; }
    float GetLevel() const { return m_level; }
    // Whether the stored track has been started since it was set (or restarted).
    bool IsStarted() const { return m_state == kStateStarted; }

    // Once per frame with the frame time; nothing before the first SetTrack.
    void Update(float dt);
    // Asked at every update: whether the player has music switched on. Empty (always on) at first.
    void SetMusicOnQuery(const Vellum::Delegate0<bool>& query) { m_musicOnQuery = query; }

private:
    static constexpr Vellum::s32 kStateToStart = 0;
    static constexpr Vellum::s32 kStateStarted = -1;

    bool IsMusicOn() const { return m_musicOnQuery.IsEmpty() || m_musicOnQuery.Invoke(); }
    Vellum::SoundManager* Manager() const;

    Vellum::SoundManager* m_manager; // not owned
    Vellum::Delegate0<bool> m_musicOnQuery;
    float m_level = 0.0f;
    Vellum::s32 m_state = kStateToStart;
    char m_trackPath[kPathSize] = {};
    Vellum::u32 m_trackId = 0;
};
} // namespace Pulpstrike
