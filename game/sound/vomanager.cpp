// The voice-over player: the line pickers, the one channel and its delayed start.
#include "game/sound/vomanager.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/soundmanager.h"
#include "engine/types/stringhash.h"

#include <cstdio>

namespace Pulpstrike
{
using Vellum::u32;
using Vellum::VellumSound;

namespace
{
// Each picker's lines: its entries (variants beyond the named ones play nothing, which makes such a line
// sometimes stay silent), the name format of variant n (1-based), and whether the line replaces one on the
// channel.
struct LineSet
{
    int entries;
    const char* format;
    int variants;
    bool forced;
};

// Rows stand in the order of the Picker values, which index this table directly. A combo pick of 0
// to 13 names a line and 14 to 27 stays silent, while each bomb pick names a line.
constexpr LineSet kLineSets[VOManager::kPickerCount] = {
    {28, "VO_Combo_%d", 14, false},  {8, "VO_Bomb_%d", 8, true},  {6, "VO_Life_%d", 3, true},
    {3, "VO_HighScore_%d", 3, true}, {6, "VO_Equip_%d", 6, true}, {0, nullptr, 0, false},
    {0, nullptr, 0, false},
};
} // namespace

// The channel is created through m_manager, so that member must stay declared before m_sound:
// members are initialised in declaration order.
VOManager::VOManager(Vellum::SoundManager* manager)
    : m_manager(manager != nullptr ? manager : Vellum::SoundManager::GetInstance()),
      m_sound(m_manager->CreateSound())
{
    for (int picker = 0; picker < kPickerCount; ++picker)
    {
        m_pickers[picker] =
            RandomSelectorRegrowth(kPickerCoolDown, Vellum::Math::GetGlobalRandom().GetRandom(0));
        for (int entry = 0; entry < kLineSets[picker].entries; ++entry)
        {
            m_pickers[picker].AddChance({10, 10, 1.0f, entry, 0});
        }
    }
}

VOManager::~VOManager()
{
    m_manager->ReleaseSound(m_sound);
}

// Resets only the bookkeeping; callers release a loaded sound themselves. The old delay may
// remain, but Update ignores it while idle and the next successful Play overwrites it.
void VOManager::BecomeIdle()
{
    m_idle = true;
    m_nameId = 0;
    m_onFinished = SoundFinishedCallback();
}

VellumSound* VOManager::Play(Picker picker, float delay, float volume,
                             const SoundFinishedCallback& onFinished)
{
    const LineSet& lines = kLineSets[picker];
    if (lines.format == nullptr || (!lines.forced && !m_idle))
    {
        return nullptr;
    }
    RandomSelectorRegrowth& selector = m_pickers[picker];
    const int index = selector.Select();
    selector.Regrow();
    // A silent pick returns before the channel is touched, so even a forced picker then leaves the
    // current line running: a life pick of 4, with 3 variants, changes nothing.
    if (index >= lines.variants)
    {
        return nullptr;
    }
    char voName[32];
    // Picks count from 0 and file names from 1, so a life pick of 2 gives "VO_Life_3".
    std::snprintf(voName, sizeof(voName), lines.format, index + 1);
    // The picker has moved on even when voice-over is off.
    if (!m_enabled)
    {
        return nullptr;
    }
    m_manager->PlaySound(voName, 0, m_sound, 64, 0.0f);
    if (!m_sound->IsLoaded())
    {
        // No such line: a forced play has still taken the old line off the channel.
        BecomeIdle();
        return nullptr;
    }
    m_idle = false;
    m_nameId = Vellum::HashStringNoCase(voName);
    m_onFinished = onFinished;
    m_delay = delay;
    m_volume = volume;
    m_sound->SetVolume(volume);
    if (delay > 0.0f)
    {
        m_sound->Pause();
    }
    return m_sound;
}

void VOManager::Update(float dt)
{
    if (m_idle)
    {
        return;
    }
    // The wait is handled before the test for an ended line. A delay of 0.05 s with frames of 0.02
    // s resumes in the third frame, and the end test first runs in the frame after.
    if (m_delay > 0.0f)
    {
        m_delay -= dt;
        if (m_delay <= 0.0f)
        {
            m_delay = 0.0f;
            m_sound->Resume();
        }
        return;
    }
    // The callback is asked only once the sound has stopped, and again each frame for as long as
    // it answers true.
    if (IsSoundGoing(*m_sound) || m_onFinished.Invoke(m_sound))
    {
        return;
    }
    m_sound->Release();
    BecomeIdle();
}

// The finished callback is dropped without being called; it hears only of lines that end by
// themselves.
void VOManager::Stop()
{
    if (!m_idle)
    {
        m_sound->Stop(0.0f);
        m_sound->Release();
    }
    BecomeIdle();
}

void VOManager::PauseAll()
{
    if (!m_idle && m_sound->IsPlaying())
    {
        m_sound->Pause();
    }
}

void VOManager::ResumeAll()
{
    if (!m_resumePending)
    {
        return;
    }
    m_resumePending = false;
    if (!m_idle)
    {
        m_sound->Resume();
    }
}

bool VOManager::IsCurrent(const VellumSound* sound, u32 nameId) const
{
    // Every line uses the same instance, so the pointer alone cannot tell an old line from the
    // present one; the name id does.
    return !m_idle && sound == m_sound && nameId == m_nameId;
}

void VOManager::Release(VellumSound* sound, const char* lineName)
{
    // Hashed the same way as in Play, so the case of the name does not matter.
    if (lineName != nullptr && IsCurrent(sound, Vellum::HashStringNoCase(lineName)))
    {
        if (m_sound->IsPlaying())
        {
            m_sound->Stop(0.0f);
        }
        m_sound->Release();
        BecomeIdle();
        return;
    }
    DEBUG_LOG("VOManager::Release failed (%s)", lineName != nullptr ? lineName : "(null)");
}

bool VOManager::IsPlaying(const char* lineName) const
{
    return lineName != nullptr && IsPlaying(Vellum::HashStringNoCase(lineName));
}

bool VOManager::IsPlaying(u32 nameId) const
{
    return !m_idle && nameId == m_nameId && m_sound->IsPlaying();
}
} // namespace Pulpstrike
