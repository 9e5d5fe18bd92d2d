// The challenge controller's chapter flow: tiers, selection, a challenge's set-up and HUD, the bonus round,
// play, the end of a challenge with its statistics, and the run's end.
#include "game/challengemode/challengecontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/math/random.h"
#include "engine/sound/soundmanager.h"
#include "engine/sound/vellumsound.h"
#include "engine/types/asciistring.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengehudpopups.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeui.h"
#include "game/challengemode/specialchallenges.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentscore.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/entities/slashentity.h"
#include "game/items/itemmanager.h"
#include "game/modes/gamescore.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/sound/soundcommon.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
using Vellum::AsciiString;

namespace
{
BaseModeControl* MakeChallengeControl()
{
    return new ChallengeControl;
}

// The challenge mode's maker, registered for CreateModeControl before main runs.
const bool s_registered = RegisterModeControl(1, &MakeChallengeControl);
} // namespace

namespace ChallengeControlDetail
{
void PlayEffect(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 1.0f);
    }
}

void ChangeStat(const char* name, int amount, bool lifetime, bool notify)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), amount, lifetime, notify);
    }
}

void SetStat(const char* name, int value, bool lifetime, bool notify)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->SetStat(name, value, lifetime, notify);
    }
}

void Show(Vellum::Component* component, bool shown)
{
    if (component != nullptr)
    {
        component->SetEnabled(shown);
    }
}

void Play(Vellum::Component* component, const char* animation)
{
    if (component != nullptr)
    {
        component->PlayAnimation(AsciiString(animation), true);
    }
}

void EquipBackground(unsigned int nameHash)
{
    ItemManager& items = ItemManager::GetInstance();
    if (nameHash == 0)
    {
        items.SetEquipped(kItemBackground, nullptr);
    }
    else if (!items.EquipItem(nameHash))
    {
        DEBUG_LOG("ChallengeControl> no background item %08x to equip", unsigned(nameHash));
    }
}

// A draw among the fruit of a challenge's size (any size: the one drawn stays).
int FruitOfSize(int size, int drawn)
{
    int type = drawn;
    switch (size)
    {
    case ChallengeInfo::kFruitSizeSmall:
        type = RandomFruitTypeSmall(false);
        break;
    case ChallengeInfo::kFruitSizeMedium:
        type = RandomFruitTypeRound(false);
        break;
    case ChallengeInfo::kFruitSizeBig:
        type = RandomFruitTypeLong(false);
        break;
    default:
        break;
    }
    return type >= 0 ? type : drawn;
}

void FormatInstructions(char* out, int size, const char* text, bool namesFruit, int fruitType)
{
    if (out == nullptr || size <= 0)
    {
        return;
    }
    out[0] = '\0';
    if (text == nullptr)
    {
        return;
    }
    const FruitInfo* fruit = namesFruit ? GetFruitTypeInfo(fruitType) : nullptr;
    if (fruit == nullptr)
    {
        Vellum::StrCopyTruncate(out, size, text);
        return;
    }
    // The text is data: only its first "%s" (or "%ss", for the plural) takes the fruit's name; every other
    // character, "%" included, is copied as it stands.
    const char* at = std::strstr(text, "%s");
    if (at == nullptr)
    {
        Vellum::StrCopyTruncate(out, size, text);
        return;
    }
    const bool plural = std::strstr(text, "%ss") != nullptr;
    if (plural)
    {
        at = std::strstr(text, "%ss");
    }
    // The localised title, else the English one, else the type's name.
    const char* localised = plural ? fruit->plural : fruit->singular;
    const char* english = plural ? fruit->pluralEnglish : fruit->singularEnglish;
    const char* name = localised[0] != '\0' ? localised : (english[0] != '\0' ? english : fruit->name);
    const char* rest = at + (plural ? 3 : 2);
    std::snprintf(out, size_t(size), "%.*s%s%s", int(at - text), text, name, rest);
}
} // namespace ChallengeControlDetail

using namespace ChallengeControlDetail;

ChallengeControl::ChallengeControl()
{
    Clear();
    // Without the challenge data (the mod and fruit tests) there is no chapter to hand on.
    if (IsStaticDataLoaded())
    {
        Load(GetChallengeWaveServices().getChapter != nullptr ? GetChallengeWaveServices().getChapter() : 0);
    }
    Init();
    m_currentChallenge = nullptr;
    m_actMusicStarted = true;
}

ChallengeControl::~ChallengeControl()
{
    Shutdown();
}

Vellum::Component* ChallengeControl::Child(const char* path) const
{
    return m_screen != nullptr ? m_screen->GetComponent(AsciiString(path)) : nullptr;
}

void ChallengeControl::Init()
{
    SetStat("challenge_hard_pass", 0, true, true);
    m_firstRound = true;
    m_state = kStateInit;
    m_actMusicStarted = true;
    m_shutDown = false;

    m_ui = std::make_unique<ChallengeUI>();
    if (m_screen == nullptr && gameWork.screenCache != nullptr)
    {
        m_screen = gameWork.screenCache->AcquireScreen(kScreenName, true);
    }
    if (m_screen != nullptr)
    {
        // Updated only while the game runs: the UI's mask is 2 while paused.
        m_screen->SetProperty<int>("updateMask", 1);
        m_screen->SetEnabled(true);
    }

    m_popups = std::make_unique<ChallengeHudPopups>();
    m_popups->Bind(Child("@popups"));
    // Nothing of a challenge shows before its set-up.
    for (const char* part : {"Timer", "instructionsText", "challengeMods", "bonusIntro", "@bonusCheer", "@bonusScoreCounter"})
    {
        Show(Child(part), false);
    }
    for (Vellum::Component* popup : {m_popups->pinataBonus, m_popups->extraHeart, m_popups->extraPoints, m_popups->badLuck})
    {
        Show(popup, false);
    }
    m_scoreBonus.Init(m_popups.get());
    m_runStats.Reset();
    GetSpecialChallenges().ResetUses();
    SetChallengeRun(this);

    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    DEBUG_ASSERT_MSG(!tiers.empty() || !IsStaticDataLoaded(), "No Tiers found!");
    m_currentTier = tiers.empty() ? nullptr : tiers.front();
    if (m_currentTier != nullptr)
    {
        m_currentTier->ResetRounds();
    }
    m_ui->Init(this);
}

Vellum::Component* ChallengeControl::Start()
{
    DEBUG_ASSERT_MSG(m_state == kStateInit, "Should only be starting from CHALLENGE_INIT (state is %i)", m_state);
    m_firstRound = true;
    const ItemInfo* background = ItemManager::GetInstance().GetEquipped(kItemBackground);
    m_savedBackground = background != nullptr ? background->nameHash : 0;
    m_backgroundSaved = true;
    TierBegin();
    EnterUi();
    Play(m_screen, "animate_in_start");
    return m_screen;
}

int ChallengeControl::GetCurrentTierIndex() const
{
    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    for (std::size_t i = 0; i < tiers.size(); ++i)
    {
        if (tiers[i] == m_currentTier)
        {
            return int(i);
        }
    }
    return -1;
}

void ChallengeControl::TierBegin()
{
    if (m_currentTier == nullptr)
    {
        return;
    }
    if (GetCurrentTierIndex() == 0)
    {
        if (Vellum::SoundManager* sound = Vellum::SoundManager::GetInstance())
        {
            sound->StopMusic();
        }
        PlayActChange();
        m_actMusicStarted = false;
        m_actChangeTime = 0.0f;
    }
    if (m_currentTier->GetBackground() != 0)
    {
        EquipBackground(m_currentTier->GetBackground());
    }
    m_currentTier->ResetRounds();
}

void ChallengeControl::EnterUi()
{
    m_state = kStateUi;
    if (m_ui != nullptr)
    {
        m_ui->ShowMap();
    }
}

void ChallengeControl::SelectChallenge(bool fromMap, bool stayInTier)
{
    m_firstRound = false;
    if (m_currentTier == nullptr)
    {
        return;
    }
    const bool groupLeft = !m_currentTier->IsComplete();
    if (fromMap || groupLeft || stayInTier)
    {
        const int chosen = m_ui != nullptr ? m_ui->GetSelectedChallenge() : -1;
        DEBUG_ASSERT_MSG(chosen >= 0, "Challenge not selected!!!");
        if (chosen >= 0)
        {
            m_currentTier->SetSelectedIndex(chosen);
        }
    }
    else
    {
        AdvanceTier();
    }
    if (!fromMap || m_state == kStateExited)
    {
        return;
    }
    DEBUG_ASSERT_MSG(!m_currentTier->GetGroups().empty(), "m_currentTier->m_challengeGroups.size()");
    if (m_currentTier->GetGroups().empty())
    {
        return;
    }
    m_currentChallenge = m_currentTier->GetCurrentChallenge();
    SetUpChallenge(false);
}

void ChallengeControl::AdvanceTier()
{
    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    const int index = GetCurrentTierIndex();
    const bool forced = m_currentTier != nullptr && m_currentTier->HasForcedChallenge();
    const int next = forced ? index : index + 1;
    if (next >= 0 && next < int(tiers.size()))
    {
        m_currentTier = tiers[std::size_t(next)];
        TierBegin();
        return;
    }
    // Past the last tier nothing is left to choose: the run ends and its results follow.
    DEBUG_PANIC("Finished Last Tier.");
    Quit();
}

void ChallengeControl::SetUpChallenge(bool keepFruit)
{
    if (m_currentChallenge == nullptr)
    {
        DEBUG_LOG("ChallengeControl::SetUpChallenge> no challenge is selected");
        return;
    }
    if (!keepFruit)
    {
        GetGameTaskCalls().KillPlayfield();
        m_challengeFruit = RandomFruitTypeNotBanana(false);
    }
    SetScore(0);
    if (!keepFruit)
    {
        m_challengeFruit = FruitOfSize(m_currentChallenge->GetChallengeFruitSize(), m_challengeFruit);
    }
    m_timer = 0.0f;
    m_wavesStarted = false;
    // A run of one fruit counts from the round's own first cut: the last round's run does not carry over.
    ResetFruitSliceState();
    ChallengeConditions& conditions = GetConditions();
    conditions.Reset();
    conditions.Start(m_currentChallenge->GetConditions());
    StartChallengeRules(true);
}

void ChallengeControl::StartChallengeRules(bool setWave)
{
    m_scoreBonus.Reset(!IsBonusTier(), m_currentChallenge->GetBonusMods());
    if (setWave)
    {
        // The waves count afresh for the challenge's own.
        if (GetChallengeWaveServices().setWavesSinceReset != nullptr)
        {
            GetChallengeWaveServices().setWavesSinceReset(1);
        }
        m_currentChallenge->SetWave();
    }
    GetMods().Reset();
    GetMods().Start(m_currentChallenge->GetMods(), Child("challengeMods"));
    GetMods().OnChallengeStart();
    m_runStats.ResetChallengeBonus();
    BuildInstructions();
    SetUpHud();
}

void ChallengeControl::BuildInstructions()
{
    FormatInstructions(m_instructions, kInstructionsSize, m_currentChallenge != nullptr ? m_currentChallenge->GetInstructions() : "",
                       GetConditions().UsesChallengeFruit(), m_challengeFruit);
}

float ChallengeControl::FullTimeLimit() const
{
    const float limit = GetConditions().GetTimeLimit();
    if (limit != 0.0f || m_currentChallenge == nullptr)
    {
        return limit;
    }
    return float(m_currentChallenge->GetTimeLimit());
}

void ChallengeControl::SetUpHud()
{
    Show(m_screen, true);
    m_bonusIntro = m_bonusScoreCounter = m_bonusCheer = nullptr;
    m_timer = FullTimeLimit();
    m_timeUpFor = 0.0f;
    if (auto* timer = dynamic_cast<ComponentGameTimer*>(Child("Timer")))
    {
        timer->SetEnabled(false);
        timer->SetTotalTime(m_timer);
        // An untimed challenge's clock stays hidden and silent (a time of 0 would sound "time-up").
        if (m_timer > 0.0f)
        {
            timer->SetTime(m_timer);
        }
    }
    Show(Child("@bonusCheer"), false);
    Show(Child("@bonusScoreCounter"), false);
    Show(Child("bonusIntro"), false);
    if (IsBonusTier())
    {
        Show(Child("instructionsText"), false);
        m_bonusScoreCounter = Child("@bonusScoreCounter");
        if (auto* text = m_bonusScoreCounter != nullptr
                             ? dynamic_cast<ComponentScore*>(m_bonusScoreCounter->GetComponent(AsciiString("text")))
                             : nullptr)
        {
            text->ResetCount();
        }
        m_bonusIntro = Child("bonusIntro");
        m_bonusCheer = Child("@bonusCheer");
    }
    else if (Vellum::Component* text = Child("instructionsText"))
    {
        text->SetEnabled(true);
        if (Vellum::Component* label = text->GetComponent(AsciiString("text")))
        {
            label->SetTextOrTexture(AsciiString(m_instructions));
        }
        text->PlayAnimation(AsciiString("transition_up"), true);
    }
    ShowModIcons();
}

void ChallengeControl::ShowModIcons()
{
    Vellum::Component* icons = Child("challengeMods");
    if (icons == nullptr)
    {
        return;
    }
    icons->SetEnabled(true);
    ChallengeMods& mods = GetMods();
    ChallengeMods::Iterator it = 0;
    for (ModBase* mod = mods.FirstMod(it, kModTypeAny); mod != nullptr; mod = mods.NextMod(it, kModTypeAny))
    {
        Vellum::Component* icon = icons->GetComponent(AsciiString(mod->GetName()));
        if (icon == nullptr)
        {
            continue;
        }
        icon->StopAllAnimations(true);
        const bool active = mods.IsModActive(mod->GetNameId());
        icon->SetEnabled(active);
        if (active)
        {
            icon->PlayAnimation(AsciiString("idle"), true);
        }
    }
}

void ChallengeControl::BeginBonus()
{
    m_state = kStateBonusIntro;
    if (m_bonusIntro != nullptr)
    {
        m_bonusIntro->SetEnabled(true);
        m_bonusIntro->PlayAnimation(AsciiString("play"), true);
    }
    MusicPlayer::GetInstance().Play("Music-bonus");
}

void ChallengeControl::BeginPlay()
{
    m_state = kStatePlaying;
    if (IsBonusTier())
    {
        ChangeStat("consecutive_finales_total", 1, true, true);
    }
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->ResetGameStats();
    }
    if (auto* timer = dynamic_cast<ComponentGameTimer*>(Child("Timer")))
    {
        timer->SetEnabled(true);
        timer->StopAllAnimations(true);
        timer->PlayAnimation(AsciiString("animate_in"), true);
        timer->PlayProgress();
    }
    if (m_bonusCheer != nullptr)
    {
        m_bonusCheer->SetEnabled(true);
        m_bonusCheer->PlayAnimation(AsciiString("animate_in"), true);
    }
}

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

void ChallengeControl::OnUiFinished(int result)
{
    if (result == 2)
    {
        BeginPlay();
    }
    else if (result == 0)
    {
        DEBUG_ASSERT_MSG(IsBonusTier(), "IsBonusTier()");
        BeginBonus();
    }
    else
    {
        m_state = kStateExited;
    }
}

void ChallengeControl::UpdateHud(float dt)
{
    if (m_popups != nullptr)
    {
        m_popups->Arrange(dt);
    }
    if (IsTimed())
    {
        if (auto* timer = dynamic_cast<ComponentGameTimer*>(Child("Timer")))
        {
            timer->SetTime(m_timer);
        }
    }
}

void ChallengeControl::EndChallenge()
{
    Play(m_screen, "animate_out");
    ChallengeConditions& conditions = GetConditions();
    conditions.EndEvaluate();
    DEBUG_ASSERT_MSG(conditions.GetEvaluation() != kUndecided, "m_conditions.GetEvaluation() != EVAL_UNDECIDED");
    const int evaluation = conditions.GetEvaluation();
    if (evaluation == kUndecided || m_currentTier == nullptr)
    {
        return;
    }
    m_currentTier->RecordRound(evaluation);
    m_currentTier->SetResult(evaluation);
    const bool bonusTier = IsBonusTier();
    if (!bonusTier)
    {
        m_scoreBonus.ComputeEndBonuses(conditions);
    }
    if (evaluation == kPassed || bonusTier)
    {
        if (bonusTier)
        {
            m_runStats.AddChallengeScore(m_runStats.BonusTotal());
            SetStat("bonus_round_score", m_runStats.GetBonusPoints(), false, true);
            if (m_runStats.RemainingLives() == 1)
            {
                SetStat("bandito_1_heart_finish", 1, false, true);
            }
        }
        else
        {
            m_runStats.AddChallengeScore(m_scoreBonus.GetBonusTotal());
            if (m_scoreBonus.GetBonus(ChallengeScoreBonus::kSlice) >= 100)
            {
                ChangeStat("full_slice_bonus_total", 1, true, true);
            }
            if (GetGameStat(Vellum::HashStringNoCase("slashes")) == GetGameStat(Vellum::HashStringNoCase("slashesScoring")))
            {
                ChangeStat("no_misses_consecutive_total", 1, true, true);
            }
            else
            {
                SetStat("no_misses_consecutive_total", 0, true, true);
            }
            SetStat("bandito_round_score", m_runStats.GetLastScore(), false, true);
        }
        if (m_currentChallenge != nullptr && m_currentChallenge->IsHard())
        {
            ChangeStat("challenge_hard_pass", 1, true, true);
            ChangeStat("challenge_hard_pass_total", 1, true, true);
        }
    }
    else
    {
        m_runStats.RecordFailure();
        PlayEffect("gank");
        SetStat("consecutive_finales_total", 0, true, true);
        SetStat("no_misses_consecutive_total", 0, true, true);
    }
    if (m_currentChallenge != nullptr && gameWork.saveData != nullptr)
    {
        std::map<Vellum::u32, ChallengeSaveData::SelectionInfo>& plays = gameWork.saveData->challengeData.challenges;
        ++plays[m_currentChallenge->GetNameId()].plays;
        int played = 0;
        for (const auto& entry : plays)
        {
            played += entry.second.plays > 0 ? 1 : 0;
        }
        SetStat("different_challenges_played", played, true, true);
    }
    Finish(bonusTier);
}

void ChallengeControl::Finish(bool chapterEnded)
{
    m_state = kStateUi;
    if (IsBonusTier())
    {
        MusicPlayer::GetInstance().Play("Music-bonus-end");
    }
    Play(Child("instructionsText"), "instructions_out");
    Show(Child("Timer"), false);
    Show(Child("challengeMods"), false);
    if (m_ui == nullptr)
    {
        return;
    }
    if (!chapterEnded)
    {
        m_ui->ShowScore();
        return;
    }
    ChallengeCompleteInfo info;
    info.totalScore = m_runStats.GetTotal();
    info.finaleScore = m_runStats.GetBonusPoints();
    info.livesLeft = m_runStats.RemainingLives();
    info.pointsPerLife = kPointsPerLife;
    m_ui->ShowComplete(info);
}

void ChallengeControl::Quit()
{
    GetMods().Reset();
    GetGameTaskCalls().ClearPlayfield(false, true);
    if (m_backgroundSaved)
    {
        EquipBackground(m_savedBackground);
    }
    SetScore(m_runStats.GetTotal());
    Show(m_screen, false);
    if (m_ui != nullptr)
    {
        // The complete or failure screen that ended the run goes too: the UI is not updated after the exit,
        // so it would never finish leaving and stay drawn over the results.
        m_ui->HideAll();
    }
    m_state = kStateExited;
    GetGameTaskCalls().GameOver(-1);
}

void ChallengeControl::Shutdown()
{
    if (m_shutDown)
    {
        return;
    }
    m_shutDown = true;
    ReleaseActChange();
    m_popups.reset();
    m_scoreBonus.Init(nullptr);
    if (m_screen != nullptr)
    {
        m_screen->SetEnabled(false);
        m_screen->Reset();
        m_screen->SetEnabled(false);
    }
    m_ui.reset();
    if (m_backgroundSaved)
    {
        EquipBackground(m_savedBackground);
        m_backgroundSaved = false;
    }
    // A finished run's evaluation and mods never reach later play.
    GetConditions().Reset();
    GetMods().Reset();
    if (GetChallengeRun() == this)
    {
        SetChallengeRun(nullptr);
    }
}

bool ChallengeControl::IsSpawnBlocked() const
{
    if (m_state == kStatePlaying)
    {
        return IsSurvivalTimeUp();
    }
    const bool startActive = m_currentChallenge != nullptr && m_currentChallenge->GetStartActive();
    return !(startActive && GetConditions().GetEvaluation() == kUndecided);
}

bool ChallengeControl::IsSurvivalTimeUp() const
{
    return m_state == kStatePlaying && !IsBonusTier() && GetConditions().GetTimeLimit() > 0.0f && m_timer <= 0.0f;
}

bool ChallengeControl::CanPause() const
{
    if (m_ui == nullptr)
    {
        return true;
    }
    const int state = m_ui->GetState();
    return state != ChallengeUI::kStateComplete && state != ChallengeUI::kStateFailure;
}

float ChallengeControl::GetDtScale() const
{
    return m_currentTier != nullptr ? m_currentTier->GetDtScale() : 1.0f;
}

bool ChallengeControl::IsTimed() const
{
    if (m_state != kStatePlaying)
    {
        return false;
    }
    return GetConditions().GetTimeLimit() > 0.0f || (m_currentChallenge != nullptr && m_currentChallenge->GetTimeLimit() > 0);
}

int ChallengeControl::GetWaveLimit() const
{
    return m_currentChallenge != nullptr ? m_currentChallenge->GetNumWaves() : 0;
}

Vellum::u32 ChallengeControl::GetChallengeFruitNameId() const
{
    return GetFruitNameId(m_challengeFruit);
}

void ChallengeControl::OnNextWave()
{
    if (m_wavesStarted)
    {
        return;
    }
    m_wavesStarted = true;
    GetMods().OnWaveReset();
}

void ChallengeControl::OnFruitSliced(Fruit* fruit, int points)
{
    (void)points;
    if (fruit == nullptr || gameWork.gameOverTime > 0.0f)
    {
        return;
    }
    // The feedback is for the fruit in play the blade can cut: not the menu's, not a snake's small segment.
    if (!fruit->m_isMenuFruit && fruit->m_shape != nullptr)
    {
        m_scoreBonus.OnFruitSliced(fruit->m_timeOnScreen, fruit->m_position.x, fruit->m_position.y, GetConditions());
    }
    GetMods().OnFruitSliced(fruit);
}

void ChallengeControl::TrackSliceTime(Fruit* fruit)
{
    if (fruit != nullptr)
    {
        m_scoreBonus.RecordReactionTime(fruit->m_timeOnScreen);
    }
}

void ChallengeControl::OnEntityUpdate(Entity* entity)
{
    GetMods().OnEntityLaunched(entity);
}

void ChallengeControl::OnCombo(SlashEntity* slash)
{
    if (slash != nullptr)
    {
        m_scoreBonus.OnCombo(slash->GetComboCount(), slash->m_position.x, slash->m_position.y);
    }
}

void ChallengeControl::OnSlashScored(SlashEntity* slash)
{
    if (slash != nullptr)
    {
        m_scoreBonus.OnSlashScored(slash->GetComboCount(), slash->m_position.x, slash->m_position.y);
    }
}

void ChallengeControl::OnCriticalHit(Fruit* fruit)
{
    (void)fruit;
    ++m_criticals;
}

void ChallengeControl::OnBombHit(Vector3 point)
{
    BaseModeControl::OnBombHit(point);
    GetConditions().SetEvaluation(kFailed);
}

void ChallengeControl::OnTouchBegan()
{
    if (m_ui != nullptr)
    {
        m_ui->OnTouchBegan(this);
    }
}

ChallengeMods& ChallengeControl::GetMods()
{
    static ChallengeMods s_mods;
    return s_mods;
}

ChallengeConditions& ChallengeControl::GetConditions()
{
    static ChallengeConditions s_conditions;
    return s_conditions;
}

ChallengeControl* ChallengeControl::GetCurrent()
{
    return static_cast<ChallengeControl*>(GetChallengeControl());
}

void ChallengeControl::FailCurrent()
{
    if (ChallengeControl* control = GetCurrent())
    {
        control->Fail();
    }
}

bool ChallengeControl::Load(int chapter)
{
    DEBUG_ASSERT_MSG(IsStaticDataLoaded(), "Must load static data first");
    const bool valid = chapter >= 0 && chapter < kChallengeChapterTotal;
    DEBUG_ASSERT_MSG(valid, "ChallengeControl::Load: Invalid chapter %i", chapter);
    if (!IsStaticDataLoaded() || !valid)
    {
        return false;
    }
    const ChallengeWaveServices& waves = GetChallengeWaveServices();
    if (waves.setChapter != nullptr)
    {
        waves.setChapter(chapter);
    }
    return true;
}
} // namespace Pulpstrike
