// The chapter's close after its bonus round: the finale score, then the bonus of every remaining life, are
// added to the run's total in visible stages; the run's two closing achievements are reported, the run ends
// through the controller and the screen animates out.
#pragma once

#include "game/challengemode/challengesubscreen.h"

#include "game/challengemode/challengecompleteinfo.h"

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;
class ComponentChallengeTotalScore;
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only; a missing component never holds the sequence up.
class ChallengeUIComplete : public ChallengeSubScreen
{
public:
    static constexpr int kStateCounting = 0;
    static constexpr int kStateLeaving = 2;
    static constexpr int kStateGone = 3;
    static constexpr const char* kScreenName = "inGameChallengeScoreScreenComplete";
    static constexpr const char* kUnderAchievement = "bandito_2000_or_under";
    static constexpr const char* kLivesAchievement = "bandito_complete_lives";
    // A run total up to this earns kUnderAchievement.
    static constexpr int kUnderTotal = 2000;

    ChallengeUIComplete() : ChallengeSubScreen(kStateGone) {}

    void Init(ChallengeControl* controller);
    void Show(ChallengeCompleteInfo info);
    // One fixed step of 1/60 s; several stages may pass in one step.
    void Update();
    // 0 finale score, 1 life bonus, 2 total counting, 3 total shown.
    int GetStage() const { return m_stage; }
    const ChallengeCompleteInfo& GetInfo() const { return m_info; }
    void OnTouchBegan(ChallengeControl* controller) { (void)controller; }
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

private:
    void Fill();
    void SetCounterTarget(int target);
    void PlayOnCounter(const char* animation);
    bool CounterPlays(const char* animation);
    void ReportAchievements();

    ChallengeCompleteInfo m_info;
    // Components of the screen, found by Fill (null when missing).
    Vellum::Component* m_finaleScore = nullptr;
    Vellum::Component* m_lastLifeScore = nullptr;
    ComponentChallengeTotalScore* m_counter = nullptr;
    int m_stage = 0;
};
} // namespace Pulpstrike
