// The challenge controller's per-frame step: the act's music once its change effect has ended, the UI, the
// bonus intro, and a playing challenge's clock, conditions and mods until the round ends.
#include "game/challengemode/challengecontrol.h"

#include "engine/sound/soundmanager.h"
#include "engine/sound/vellumsound.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeui.h"
#include "game/core/gamework.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/sound/soundcommon.h"

namespace Pulpstrike
{
using Vellum::AsciiString;
using namespace ChallengeControlDetail;

void ChallengeControl::StartActMusicWhenReady()
{
    if (m_actMusicStarted)
    {
        return;
    }
    // Without an audio device an effect may never report its end: it counts as ended after its length.
    if (IsActChangePlaying() && m_actChangeTime < kActChangeLongest)
    {
        return;
    }
    static const char* const kActMusic[] = {"Music-act1", "Music-act2", "Music-act3"};
    const int tier = GetCurrentTierIndex();
    if (tier >= 0 && tier < 3)
    {
        MusicPlayer::GetInstance().Play(kActMusic[tier]);
    }
    m_actMusicStarted = true;
}

void ChallengeControl::PlayActChange()
{
    DEBUG_LOG("SFXPlay: %s", kActChangeEffect);
    Vellum::SoundManager* manager = Vellum::SoundManager::GetInstance();
    if (gameWork.gameSound == nullptr || !gameWork.gameSound->IsEnabled() || manager == nullptr)
    {
        return;
    }
    if (m_actChangeSound == nullptr)
    {
        m_actChangeSound = manager->CreateSound();
    }
    if (m_actChangeSound != nullptr)
    {
        manager->PlaySound(kActChangeEffect, 0, m_actChangeSound, 64, 0.0f);
        m_actChangeSound->SetVolume(gameWork.gameSound->GetEffectsLevel());
    }
}

bool ChallengeControl::IsActChangePlaying() const
{
    // A missing sound never plays: the music then starts at once.
    return m_actChangeSound != nullptr && IsSoundGoing(*m_actChangeSound);
}

void ChallengeControl::ReleaseActChange()
{
    if (m_actChangeSound == nullptr)
    {
        return;
    }
    if (Vellum::SoundManager* manager = Vellum::SoundManager::GetInstance())
    {
        m_actChangeSound->Stop(0.0f);
        manager->ReleaseSound(m_actChangeSound);
    }
    m_actChangeSound = nullptr;
}

bool ChallengeControl::AreWavesDone() const
{
    if (!m_wavesStarted || IsBonusTier() || m_currentChallenge == nullptr)
    {
        return false;
    }
    // The count starts at 1 with the challenge's own wave and goes one up each time the waves want the next
    // one: past numWaves, every wave the challenge plays has run.
    const ChallengeWaveServices& waves = GetChallengeWaveServices();
    const int begun = waves.getWavesSinceReset != nullptr ? waves.getWavesSinceReset() : 0;
    if (begun <= m_currentChallenge->GetNumWaves())
    {
        return false;
    }
    return waves.countLiveFruit == nullptr || waves.countLiveFruit() == 0;
}

void ChallengeControl::Update(float dt)
{
    BaseModeControl::Update(dt);
    if (!m_actMusicStarted)
    {
        m_actChangeTime += dt;
    }
    StartActMusicWhenReady();
    if (m_ui != nullptr && m_state != kStateExited)
    {
        m_ui->Update(this);
    }
    switch (m_state)
    {
    case kStateInit:
        m_bonusMusicStarted = false;
        break;
    case kStateBonusIntro:
        if (m_bonusIntro == nullptr || !m_bonusIntro->IsAnimationPlaying(AsciiString("play"), true))
        {
            m_bonusIntro = nullptr;
            BeginPlay();
        }
        m_bonusMusicStarted = false;
        break;
    case kStatePlaying:
    {
        if (IsBonusTier() && !m_bonusMusicStarted)
        {
            if (Vellum::SoundManager* sound = Vellum::SoundManager::GetInstance())
            {
                sound->PlayMusic("Music/Music-bonus-lp");
            }
            m_bonusMusicStarted = true;
        }
        m_timer = m_timer > 0.0f ? m_timer - dt : 0.0f;
        GetConditions().Update(dt);
        m_scoreBonus.Update(dt);
        GetMods().Update(dt);
        // A TIME condition is reached once its time is up and the field is clear: from then on nothing more is
        // thrown (IsSpawnBlocked), and its round ends when the last fruit is gone, or a fruit's flight later.
        bool timeUp = IsTimed() && m_timer <= 0.0f;
        if (timeUp && IsSurvivalTimeUp())
        {
            m_timeUpFor += dt;
            const ChallengeWaveServices& waves = GetChallengeWaveServices();
            const bool fieldClear = waves.countLiveFruit == nullptr || waves.countLiveFruit() == 0;
            timeUp = fieldClear || m_timeUpFor >= kSurvivalClearing;
        }
        if (AreWavesDone() || timeUp || GetConditions().GetEvaluation() != kUndecided)
        {
            EndChallenge();
            m_wavesStarted = false;
        }
        break;
    }
    case kStateUi:
        if (m_ui != nullptr && m_ui->GetState() == ChallengeUI::kStateDone)
        {
            OnUiFinished(m_ui->GetResult());
        }
        break;
    default:
        break;
    }
}

} // namespace Pulpstrike
