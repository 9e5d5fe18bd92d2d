// The chapter's complete screen.
#include "game/challengemode/challengeuicomplete.h"

#include "engine/types/asciistring.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeuiparts.h"
#include "game/challengemode/componentchallengetotalscore.h"
#include "game/core/gametaskcalls.h"
#include "game/save/achievementmanager.h"
#include "game/save/challengesavedata.h"

#include <cstdio>

namespace Pulpstrike
{
namespace Parts = ChallengeUIParts;

// Closes a chapter by raising its score counter in stages, each held until the animation before it
// has ended. Show stores the figures and lets Fill put the counter below the final total; Update
// then lifts the counter's target step by step, reports the achievements and tells the controller
// to quit before the screen leaves. The stage matters only while the state is kStateCounting, and
// m_time restarts with each stage, so it gives the position within the current animation. Init has
// to come first, because it acquires the screen that Fill searches.
void ChallengeUIComplete::Init(ChallengeControl* controller)
{
    Acquire(kScreenName, controller);
    m_time = 0.0f;
}

void ChallengeUIComplete::Show(ChallengeCompleteInfo info)
{
    Parts::SetEnabled(m_screen, true);
    m_info = info;
    Fill();
    Parts::Play(m_screen, "animate_in");
    m_time = 0.0f;
    m_state = kStateCounting;
}

// Shared by Show and RestoreState. It resets the stage to 0 and moves the counter to its starting
// value, so a restore has to put the saved stage and displayed score back after this call.
void ChallengeUIComplete::Fill()
{
    m_stage = 0;
    Parts::Enable(m_screen, "scoreContainer", true);
    m_finaleScore = Find("@finaleScore");
    if (auto* text = m_finaleScore != nullptr ? m_finaleScore->Cast<Vellum::ComponentText>() : nullptr)
    {
        char shown[64];
        std::snprintf(shown, sizeof(shown), "%i", m_info.finaleScore);
        text->SetText(Vellum::AsciiString(shown));
    }
    m_lastLifeScore = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        char path[32];
        std::snprintf(path, sizeof(path), "%s%i", "@lifeScore", i + 1);
        Vellum::Component* life = Find(path);
        Parts::SetEnabled(life, i < m_info.livesLeft);
        // Ends up holding the last life that is shown: with 2 lives left it is @lifeScore2. With
        // no lives left it stays null, and stage 1 has nothing to wait for.
        if (life != nullptr && i < m_info.livesLeft)
        {
            m_lastLifeScore = life;
        }
        std::snprintf(path, sizeof(path), "%s%i", "@cross", i + 1);
        Parts::Enable(m_screen, path, i < m_info.livesLeft);
    }
    // The counters' records name the text type as their parent, so the type test cannot find them.
    m_counter = dynamic_cast<ComponentChallengeTotalScore*>(Find("@scoreCounterTotal"));
    if (m_counter != nullptr)
    {
        // The start is the total without either bonus. For a total of 1500 with a finale score of
        // 300 and 2 lives at 100 each, the counter begins at 1000, and its later targets are 1300
        // and 1500.
        m_counter->SetTarget(m_info.totalScore - m_info.pointsPerLife * m_info.livesLeft - m_info.finaleScore);
        m_counter->JumpToEnd();
        m_counter->StopCounting();
        if (m_info.finaleScore == 0)
        {
            bool handled = false;
            m_counter->OnTrigger(m_counter, Vellum::AsciiString("animate_trigger"), handled);
        }
    }
}

void ChallengeUIComplete::SetCounterTarget(int target)
{
    if (m_counter != nullptr)
    {
        m_counter->SetTarget(target);
    }
}

void ChallengeUIComplete::PlayOnCounter(const char* animation)
{
    Parts::Play(m_counter, animation);
}

bool ChallengeUIComplete::CounterPlays(const char* animation)
{
    return Parts::IsPlaying(m_counter, animation);
}

void ChallengeUIComplete::ReportAchievements()
{
    const int total = m_controller != nullptr ? m_controller->GetRunStats().GetTotal() : 0;
    const int lives = m_controller != nullptr ? m_controller->GetRunStats().RemainingLives() : 0;
    AchievementManager& achievements = AchievementManager::GetInstance();
    // The limit itself counts: a total of 2000 is reported, 2001 is not.
    if (total <= kUnderTotal)
    {
        achievements.ReportValue(1, Vellum::HashStringNoCase(kUnderAchievement));
    }
    achievements.ReportValue(lives, Vellum::HashStringNoCase(kLivesAchievement));
}

void ChallengeUIComplete::Update()
{
    m_time += 1.0f / 60.0f;
    if (m_state == kStateLeaving)
    {
        if (!Parts::IsPlaying(m_screen, "animate_out"))
        {
            m_state = kStateGone;
        }
        return;
    }
    if (m_state != kStateCounting)
    {
        return;
    }
    // The stages are separate tests rather than an else chain, so a stage whose component is
    // missing is passed in the same step instead of costing a frame.
    if (m_stage == 0 && !Parts::IsPlaying(m_finaleScore, "animate_in"))
    {
        SetCounterTarget(m_info.totalScore - m_info.pointsPerLife * m_info.livesLeft);
        Parts::Play(m_screen, "life_trigger");
        m_time = 0.0f;
        m_stage = 1;
        GetGameTaskCalls().ClearPlayfield(true, true);
    }
    if (m_stage == 1 && !Parts::IsPlaying(m_lastLifeScore, "life_trigger"))
    {
        SetCounterTarget(m_info.totalScore);
        PlayOnCounter("animate_trigger");
        m_time = 0.0f;
        m_stage = 2;
    }
    if (m_stage == 2 && !CounterPlays("animate_trigger"))
    {
        PlayOnCounter("score_trigger");
        m_time = 0.0f;
        m_stage = 3;
        // Reported on the change from stage 2 to 3, so a game restored in stage 3 does not report
        // again. The run's statistics are read here, before Quit is called on the controller.
        ReportAchievements();
    }
    if (m_stage == 3 && !CounterPlays("score_trigger"))
    {
        if (m_controller != nullptr)
        {
            m_controller->Quit();
        }
        Parts::Play(m_screen, "animate_out");
        m_time = 0.0f;
        m_state = kStateLeaving;
    }
}

void ChallengeUIComplete::SaveState(ChallengeSaveData& save) const
{
    save.finaleScreenState = m_state;
    save.finaleScreenTotalState = m_stage;
    save.finaleScreenTime = m_time;
    save.finaleScreenFinalTotal = m_info.totalScore;
    save.finaleScreenFinalRoundScore = m_info.finaleScore;
    save.finaleScreenSpareLives = m_info.livesLeft;
    save.finaleScreenBonusPerLife = m_info.pointsPerLife;
    save.finaleScreenDisplayScore = m_counter != nullptr ? m_counter->GetDisplayedScore() : 0.0f;
}

void ChallengeUIComplete::RestoreState(const ChallengeSaveData& save)
{
    m_info.totalScore = save.finaleScreenFinalTotal;
    m_info.finaleScore = save.finaleScreenFinalRoundScore;
    m_info.livesLeft = save.finaleScreenSpareLives;
    m_info.pointsPerLife = save.finaleScreenBonusPerLife;
    // Fill must run after the figures are restored, because it derives the shown lives and the
    // counter from them, and before the state, stage and displayed score, because it overwrites
    // the last two.
    Fill();
    m_state = save.finaleScreenState;
    m_stage = save.finaleScreenTotalState;
    if (m_counter != nullptr)
    {
        m_counter->SetDisplayedScore(save.finaleScreenDisplayScore);
    }
    if (m_state == kStateCounting)
    {
        if (m_stage == 1)
        {
            // The animations Show or Fill may have left running are stopped first, so that only
            // those of the saved stage are moved forward below.
            Parts::StopAll(m_screen);
            SetCounterTarget(m_info.totalScore - m_info.pointsPerLife * m_info.livesLeft);
            Parts::Play(m_screen, "life_trigger");
        }
        else if (m_stage == 2)
        {
            Parts::StopAll(m_screen);
            Parts::Play(m_screen, "animate_trigger_setup");
            SetCounterTarget(m_info.totalScore);
            PlayOnCounter("animate_trigger");
        }
        else if (m_stage == 3)
        {
            Parts::StopAll(m_screen);
            Parts::Play(m_screen, "animate_trigger_setup");
            PlayOnCounter("score_trigger");
        }
    }
    else if (m_state == kStateLeaving)
    {
        Parts::Play(m_screen, "animate_out");
    }
    m_time = save.finaleScreenTime;
    if (m_screen != nullptr)
    {
        // The saved time is the time since the stage began, so advancing the freshly started
        // animations by it brings them to where they were at the save.
        m_screen->UpdateAnimations(m_time);
    }
}
} // namespace Pulpstrike
