// The blade's swipe loop: its fade, start and release.
#include "game/sound/loopsound.h"

#include "game/core/gamework.h"
#include "game/sound/gamesound.h"

#include <algorithm>

namespace Pulpstrike
{
LoopSound::~LoopSound()
{
    ReleaseSound();
}

void LoopSound::SetName(const char* name)
{
    Release();
    m_name = name != nullptr ? name : "";
}

void LoopSound::SetTarget(float level)
{
    if (!m_name.empty())
    {
        m_target = level;
    }
}

void LoopSound::Update(float dt)
{
    const float step = kLevelRate * dt;
    m_level = m_level < m_target ? std::min(m_target, m_level + step) : std::max(m_target, m_level - step);
    if (m_level > 0.0f)
    {
        GameSound* player = gameWork.gameSound;
        if (!m_started && player != nullptr && !m_name.empty())
        {
            // Started once per rise: an effect that is not a loop plays once and gives no handle.
            m_started = true;
            m_sound = player->PlaySFX(m_name.c_str(), 1.0f, 1.0f, SoundFinishedCallback(&IgnoreSoundFinished),
                                      0.0f);
        }
        if (m_sound != nullptr)
        {
            m_sound->SetVolume(m_level);
        }
    }
    else
    {
        ReleaseSound();
    }
}

void LoopSound::Release()
{
    m_target = 0.0f;
    m_level = 0.0f;
    ReleaseSound();
}

void LoopSound::ReleaseSound()
{
    m_started = false;
    if (m_sound != nullptr && gameWork.gameSound != nullptr)
    {
        // The player keeps its channels' instances for its lifetime, so the handle stays valid to name.
        gameWork.gameSound->Release(m_sound, m_name.c_str());
    }
    m_sound = nullptr;
}
} // namespace Pulpstrike
