// The run is lost: the run's total counts up from 0 while the screen animates in, then the run ends through
// the controller and the screen animates out.
#pragma once

#include "game/challengemode/challengesubscreen.h"

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only; a missing component is skipped.
class ChallengeUICompleteFailure : public ChallengeSubScreen
{
public:
    static constexpr int kStateAnimatingIn = 0;
    static constexpr int kStateLeaving = 1;
    static constexpr int kStateGone = 2;
    static constexpr const char* kScreenName = "inGameChallengeScoreScreenCompleteFailure";

    ChallengeUICompleteFailure() : ChallengeSubScreen(kStateGone) {}

    void Init(ChallengeControl* controller);
    void Show();
    // One fixed step of 1/60 s.
    void Update();
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

private:
    void Fill();
    // Only consumes the press.
    void OnSkip(Vellum::Component* button, bool& handled) override;
};
} // namespace Pulpstrike
