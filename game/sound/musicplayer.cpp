// The music player: the stored track, its start and the fade that follows the music setting.
#include "game/sound/musicplayer.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/soundmanager.h"
#include "engine/types/stringhash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
// Turns a stored track path and a music on/off query into one fade level that Update moves each
// frame. SetTrack and Restart only mark the track as waiting; Update starts it on the first step
// with music on that leaves the level below zero, then passes the level on as a volume. Nothing
// happens until SetTrack has stored a path.
MusicPlayer& MusicPlayer::GetInstance()
{
    static MusicPlayer s_instance;
    return s_instance;
}

Vellum::SoundManager* MusicPlayer::Manager() const
{
    return m_manager != nullptr ? m_manager : Vellum::SoundManager::GetInstance();
}

Vellum::u32 MusicPlayer::SetTrack(const char* name)
{
    DEBUG_ASSERT(name);
    if (name == nullptr)
    {
        return m_trackId;
    }
    m_state = kStateToStart;
    std::snprintf(m_trackPath, sizeof(m_trackPath), "Music/%s", name);
    m_trackId = Vellum::HashStringNoCase(m_trackPath);
    return m_trackId;
}

void MusicPlayer::Update(float dt)
{
    if (m_trackPath[0] == '\0')
    {
        return;
    }
    const float step = kFadePerSecond * dt;
    const float before = m_level;
    if (IsMusicOn())
    {
        m_level = std::max(m_level - step, -1.0f);
        if (m_level < 0.0f && m_state != kStateStarted)
        {
            m_state = kStateStarted;
            Manager()->PlayMusic(m_trackPath, 0.0f);
        }
    }
    else if (m_level < 0.0f)
    {
        m_level = std::min(m_level + step, 0.0f);
    }
    else
    {
        m_level = std::max(m_level - step, 0.0f);
    }
    // Skipped once the fade has reached its end, so the volume is set only while it changes. From
    // level 0 a step of 0.05 s moves it to -0.2, a volume of 0.08.
    if (m_state != kStateToStart && m_level != before)
    {
        Manager()->SetMusicVolume(std::fabs(m_level) * kFullVolume);
    }
}
} // namespace Pulpstrike
