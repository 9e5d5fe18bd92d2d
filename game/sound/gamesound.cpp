// The game's sound-effect player: one-shots through the sound manager, looping effects on owned channels.
#include "game/sound/gamesound.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/sound/soundmanager.h"
#include "engine/sound/vellumsound.h"
#include "engine/types/stringhash.h"

namespace Pulpstrike
{
using Vellum::u32;
using Vellum::VellumSound;

namespace
{
// The effects that loop and must be found again to be stopped. Played as one-shots they would never end.
bool IsLoopingEffect(u32 nameId)
{
    // The names are hashed once, on the first call, and compared as hashes. A new looping effect
    // has to be listed here, or PlayEffect sends it down the one-shot path and returns no handle
    // to stop it by.
    static const u32 s_loops[] = {
        Vellum::HashStringNoCase("Bomb-Fuse"),
        Vellum::HashStringNoCase("slot_spin_lp"),
        Vellum::HashStringNoCase("bean-lp"),
        Vellum::HashStringNoCase("pome-lp"),
    };
    for (u32 loop : s_loops)
    {
        if (loop == nameId)
        {
            return true;
        }
    }
    return false;
}

// The one-shots that a newer one of their kind cuts short (the combo calls, "combo-N"): they are held on a
// channel while they play, so that they can be found and stopped, and play as any one-shot does (at full
// volume, as recorded).
bool IsCutShortEffect(const char* effectName)
{
    // Compares six characters, the hyphen included, so "combo-3" and "Combo-12" match while
    // "combo" alone does not.
    return Vellum::StrCompareNoCaseN(effectName, "combo-", 6) == 0;
}
} // namespace

GameSound::GameSound(Vellum::SoundManager* manager)
    : m_manager(manager != nullptr ? manager : Vellum::SoundManager::GetInstance())
{
    // Each channel keeps this one instance until the destructor; playing and freeing only load and
    // unload it. The other methods use channel.sound without a null check and rely on this loop
    // having filled it.
    for (Channel& channel : m_channels)
    {
        channel.sound = m_manager->CreateSound();
    }
}

GameSound::~GameSound()
{
    for (Channel& channel : m_channels)
    {
        m_manager->ReleaseSound(channel.sound);
        channel.sound = nullptr;
    }
}

float GameSound::ChannelVolume(const Channel& channel) const
{
    // With an effects level of 0.5, a weight of 0.5 and a volume of 0.8, the factor is 1 - 0.5 x
    // 0.5 = 0.75 and the result 0.6.
    return (1.0f - (1.0f - m_effectsLevel) * channel.levelWeight) * channel.volume;
}

void GameSound::FreeChannel(Channel& channel)
{
    channel.sound->Release();
    channel.free = true;
    channel.nameId = 0;
    // A freed channel has nothing left for ResumeAll to resume.
    channel.pausedByGame = false;
    // PlayEffect sets no callback for a held combo call, so one left here would be invoked when a
    // later combo call ends on this channel.
    channel.onFinished = SoundFinishedCallback();
}

GameSound::Channel* GameSound::FindFreeChannel()
{
    for (Channel& channel : m_channels)
    {
        if (channel.free)
        {
            return &channel;
        }
    }
    return nullptr;
}

GameSound::Channel* GameSound::FindChannel(u32 nameId)
{
    for (Channel& channel : m_channels)
    {
        if (!channel.free && channel.nameId == nameId)
        {
            return &channel;
        }
    }
    return nullptr;
}

const GameSound::Channel* GameSound::FindChannel(u32 nameId) const
{
    return const_cast<GameSound*>(this)->FindChannel(nameId);
}

VellumSound* GameSound::PlayEffect(const char* effectName, float levelWeight, float volume,
                                   const SoundFinishedCallback& onFinished, float pitch)
{
    if (!m_enabled)
    {
        return nullptr;
    }
    DEBUG_ASSERT(effectName);
    if (effectName == nullptr)
    {
        return nullptr;
    }
    const u32 nameId = Vellum::HashStringNoCase(effectName);
    const bool looping = IsLoopingEffect(nameId);
    // The condition groups as (looping or cut short), then the choice: only those two kinds look
    // for a channel. Null therefore means either a plain one-shot or that every channel is taken.
    Channel* channel = looping || IsCutShortEffect(effectName) ? FindFreeChannel() : nullptr;
    if (channel == nullptr)
    {
        // A one-shot plays forgotten (a cut-short one too while every channel is taken); a loop needs a channel.
        if (!looping)
        {
            m_manager->PlaySound(effectName, 0, nullptr, 64, 0.0f);
        }
        return nullptr;
    }
    m_manager->PlaySound(effectName, 0, channel->sound, 64, 0.0f);
    if (!channel->sound->IsLoaded())
    {
        // No such sound: the channel stays free, and nothing warns about an instance without a sound.
        return nullptr;
    }
    channel->free = false;
    channel->nameId = nameId;
    if (!looping)
    {
        // Held only to be found again: it sounds as any one-shot, and the caller gets nothing.
        channel->levelWeight = 0.0f;
        // Together with the zero weight this makes the volume rule give 1, and Update, which
        // re-levels only weights above 0, leaves the call alone.
        channel->volume = 1.0f;
        channel->sound->SetVolume(1.0f);
        channel->sound->SetPitch(0.0f);
        return nullptr;
    }
    channel->onFinished = onFinished;
    channel->levelWeight = levelWeight;
    channel->volume = volume;
    // ChannelVolume reads the weight and volume from the channel, so both must be stored before
    // this call.
    channel->sound->SetVolume(ChannelVolume(*channel));
    channel->sound->SetPitch(pitch);
    return channel->sound;
}

VellumSound* GameSound::PlaySFX(const char* effectName, float levelWeight, float volume,
                                const SoundFinishedCallback& onFinished, float pitch)
{
    DEBUG_LOG("SFXPlay: %s", effectName != nullptr ? effectName : "(null)");
    // Asked after the log line, so a held-back effect still appears in the log. Direct calls to
    // PlayEffect do not ask it.
    if (m_silenceQuery.Invoke())
    {
        return nullptr;
    }
    return PlayEffect(effectName, levelWeight, volume, onFinished, pitch);
}

void GameSound::Update()
{
    // While the interruption lasts, the return below also skips the channel loop, so no channel is
    // freed and no finished callback runs before the resume.
    if (m_resumePending)
    {
        if (m_manager->IsInterrupted())
        {
            return;
        }
        m_resumePending = false;
        ResumeAll();
    }
    for (Channel& channel : m_channels)
    {
        if (channel.free)
        {
            continue;
        }
        VellumSound* sound = channel.sound;
        if (IsSoundGoing(*sound))
        {
            // Picks up a change of the effects level.
            if (channel.levelWeight > 0.0f)
            {
                sound->SetVolume(ChannelVolume(channel));
            }
            continue;
        }
        // The callback runs before the channel is freed, so it still receives the instance under
        // its own effect. On true the channel stays used and is asked again next frame if its
        // sound is still not going; the channels after it wait meanwhile.
        if (channel.onFinished.Invoke(sound))
        {
            return;
        }
        FreeChannel(channel);
    }
}

void GameSound::PauseAll()
{
    for (Channel& channel : m_channels)
    {
        // Only channels playing now are marked. An effect already paused through PauseEffect stays
        // unmarked, so ResumeAll leaves it paused.
        if (!channel.free && channel.sound->IsPlaying())
        {
            channel.sound->Pause();
            channel.pausedByGame = true;
        }
    }
}

void GameSound::ResumeAll()
{
    if (m_manager->IsInterrupted())
    {
        m_resumePending = true;
        return;
    }
    for (Channel& channel : m_channels)
    {
        if (channel.pausedByGame)
        {
            channel.sound->Resume();
            channel.pausedByGame = false;
        }
    }
}

void GameSound::StopAll()
{
    for (Channel& channel : m_channels)
    {
        // Finished callbacks are dropped uncalled here, as in Release and StopEffectById; only
        // Update invokes them.
        if (!channel.free)
        {
            channel.sound->Stop(0.0f);
        }
        FreeChannel(channel);
    }
}

void GameSound::Release(VellumSound* sound, const char* effectName)
{
    DEBUG_ASSERT_MSG(sound != nullptr, "snd");
    DEBUG_ASSERT_MSG(effectName != nullptr, "id");
    if (sound == nullptr || effectName == nullptr)
    {
        return;
    }
    // Instances are reused, so the name is checked as well: an old "Bomb-Fuse" handle cannot free
    // its channel once "bean-lp" plays there. If another "Bomb-Fuse" has taken that channel, the
    // old handle matches it.
    if (Channel* channel = FindChannel(sound, Vellum::HashStringNoCase(effectName)))
    {
        if (sound->IsPlaying())
        {
            sound->Stop(0.0f);
        }
        FreeChannel(*channel);
        return;
    }
    DEBUG_LOG("GameSound::Release failed (%s)", effectName);
}

bool GameSound::Holds(const VellumSound* sound, const char* effectName) const
{
    // The cast only reaches the non-const lookup, which changes nothing.
    return sound != nullptr && effectName != nullptr &&
           const_cast<GameSound*>(this)->FindChannel(sound, Vellum::HashStringNoCase(effectName)) != nullptr;
}

GameSound::Channel* GameSound::FindChannel(const VellumSound* sound, u32 nameId)
{
    for (Channel& channel : m_channels)
    {
        if (!channel.free && channel.sound == sound && channel.nameId == nameId)
        {
            return &channel;
        }
    }
    return nullptr;
}

bool GameSound::IsEffectPlaying(const char* effectName) const
{
    // A plain one-shot holds no channel, so the answer for it is false even while it can be heard.
    const Channel* channel = FindChannel(Vellum::HashStringNoCase(effectName));
    return channel != nullptr && channel->sound->IsPlaying();
}

bool GameSound::PauseEffect(const char* effectName)
{
    return PauseEffect(Vellum::HashStringNoCase(effectName));
}

bool GameSound::PauseEffect(u32 nameId)
{
    Channel* channel = FindChannel(nameId);
    if (channel == nullptr)
    {
        return false;
    }
    // Leaves pausedByGame unset, so ResumeAll does not start this effect again.
    if (channel->sound->IsPlaying())
    {
        channel->sound->Pause();
    }
    return true;
}

bool GameSound::StopEffectByName(const char* effectName)
{
    return effectName != nullptr && StopEffectById(Vellum::HashStringNoCase(effectName));
}

bool GameSound::StopEffectById(u32 nameId)
{
    bool held = false;
    for (Channel& channel : m_channels)
    {
        // Goes on after a match because each start of a loop takes its own channel: two running
        // "Bomb-Fuse" effects are both stopped, whereas PauseEffect reaches only the first.
        if (!channel.free && channel.nameId == nameId)
        {
            channel.sound->Stop(0.0f);
            FreeChannel(channel);
            held = true;
        }
    }
    return held;
}

int GameSound::GetUsedChannelCount() const
{
    int used = 0;
    for (const Channel& channel : m_channels)
    {
        // Held combo calls and paused effects count as well as playing loops.
        used += channel.free ? 0 : 1;
    }
    return used;
}
} // namespace Pulpstrike
