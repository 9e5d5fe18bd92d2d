// The challenge controller's life: its making and Init (the HUD screen, UI, pop-ups and first tier), Start,
// Shutdown, the chapter's Load, the shared mods and conditions, and the helpers its source files share.
#include "game/challengemode/challengecontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengehudpopups.h"
#include "game/challengemode/challengeui.h"
#include "game/challengemode/specialchallenges.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/items/itemmanager.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/sound/soundcommon.h"

namespace Pulpstrike
{
using Vellum::AsciiString;

namespace
{
BaseModeControl* MakeChallengeControl()
{
    // The constructor runs Load and Init itself, so the caller receives a controller already in
    // state 0, the only state Start accepts. Nothing here keeps the pointer.
    return new ChallengeControl;
}

// The challenge mode's maker, registered for CreateModeControl before main runs.
const bool s_registered = RegisterModeControl(1, &MakeChallengeControl);
} // namespace

namespace ChallengeControlDetail
{
void PlayEffect(const char* name)
{
    // Without a sound player the effect is dropped silently, so the rules can run with no audio
    // set up.
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 1.0f);
    }
}

// Adds amount to the stored value, whereas SetStat overwrites it. Both do nothing without save
// data.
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

// Accepts null so that a Child lookup can be passed straight in; a part missing from the screen is
// skipped.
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

// A hash of 0 empties the background slot, which is how a run that began with no background is put
// back. A hash that cannot be equipped is only logged, and the background in use stays.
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
} // namespace ChallengeControlDetail

using namespace ChallengeControlDetail;

ChallengeControl::ChallengeControl()
{
    Clear();
    // Without the challenge data (the mod and fruit tests) there is no chapter to hand on.
    if (IsStaticDataLoaded())
    {
        // With no getChapter service the run falls back to chapter 0. Load must come before Init,
        // which reads the tiers.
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
    // Null without a screen, so every caller has to allow for a missing part.
    return m_screen != nullptr ? m_screen->GetComponent(AsciiString(path)) : nullptr;
}

void ChallengeControl::Init()
{
    SetStat("challenge_hard_pass", 0, true, true);
    m_firstRound = true;
    m_state = kStateInit;
    m_actMusicStarted = true;
    // Arms Shutdown again; were the flag left set from an earlier run, the next Shutdown would
    // return at once and release nothing.
    m_shutDown = false;

    m_ui = std::make_unique<ChallengeUI>();
    // Shutdown disables the screen but keeps the pointer, so a second Init reuses it instead of
    // acquiring another.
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
    // The score bonus gets a plain pointer while the controller keeps ownership, which is why
    // Shutdown hands it null once the pop-ups are gone.
    m_scoreBonus.Init(m_popups.get());
    m_runStats.Reset();
    GetSpecialChallenges().ResetUses();
    SetChallengeRun(this);

    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    DEBUG_ASSERT_MSG(!tiers.empty() || !IsStaticDataLoaded(), "No Tiers found!");
    // Without tiers the current tier is null, and the queries fall back to neutral answers, such
    // as a time scale of 1.
    m_currentTier = tiers.empty() ? nullptr : tiers.front();
    if (m_currentTier != nullptr)
    {
        m_currentTier->ResetRounds();
    }
    // Comes last because the UI is handed this controller and may find its screen, pop-ups and
    // first tier already in place.
    m_ui->Init(this);
}

Vellum::Component* ChallengeControl::Start()
{
    DEBUG_ASSERT_MSG(m_state == kStateInit, "Should only be starting from CHALLENGE_INIT (state is %i)", m_state);
    m_firstRound = true;
    // Read before TierBegin, so a background equipped during the tier's set-up cannot be recorded
    // as the one to restore.
    const ItemInfo* background = ItemManager::GetInstance().GetEquipped(kItemBackground);
    m_savedBackground = background != nullptr ? background->nameHash : 0;
    m_backgroundSaved = true;
    TierBegin();
    EnterUi();
    Play(m_screen, "animate_in_start");
    return m_screen;
}

void ChallengeControl::Shutdown()
{
    if (m_shutDown)
    {
        return;
    }
    // Set before the work, so a nested or later call finds it and returns.
    m_shutDown = true;
    ReleaseActChange();
    m_popups.reset();
    m_scoreBonus.Init(nullptr);
    if (m_screen != nullptr)
    {
        m_screen->SetEnabled(false);
        m_screen->Reset();
        // Repeated after Reset so that the screen ends up disabled whatever Reset does to that
        // state.
        m_screen->SetEnabled(false);
    }
    m_ui.reset();
    // Only Start sets this flag. A controller that was built but never started leaves the equipped
    // background alone, and a saved hash of 0 still counts as something to restore.
    if (m_backgroundSaved)
    {
        EquipBackground(m_savedBackground);
        m_backgroundSaved = false;
    }
    // A finished run's evaluation and mods never reach later play.
    GetConditions().Reset();
    GetMods().Reset();
    // Clears the registration only if it is still this controller's; if another one has registered
    // since, its entry must survive.
    if (GetChallengeRun() == this)
    {
        SetChallengeRun(nullptr);
    }
}

ChallengeMods& ChallengeControl::GetMods()
{
    // Built on the first call and kept until the process ends, so state left by one run would
    // carry into the next without the Reset in Shutdown.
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
    // The asserts only report; this test is what turns a bad call away. Chapter -1, for example,
    // returns false and setChapter is never called.
    if (!IsStaticDataLoaded() || !valid)
    {
        return false;
    }
    const ChallengeWaveServices& waves = GetChallengeWaveServices();
    // A missing setChapter service is not a failure: the chapter was valid, so the result is still
    // true.
    if (waves.setChapter != nullptr)
    {
        waves.setChapter(chapter);
    }
    return true;
}
} // namespace Pulpstrike
