// The run is lost: the run's total counts up from 0 while the screen animates in, then the run ends through
// the controller and the screen animates out.
#pragma once

#include "game/challengemode/challengeinoutscreen.h"

namespace Pulpstrike
{
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only; a missing component is skipped. Its leaving ends the run.
class ChallengeUICompleteFailure : public ChallengeInOutScreen
{
public:
    static constexpr const char* kScreenName = "inGameChallengeScoreScreenCompleteFailure";

    ChallengeUICompleteFailure() : ChallengeInOutScreen(kScreenName, true) {}

    // The counter set to count up from 0 to the run's total, then "animate_in".
    void Show();
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

private:
    void Fill();
};
} // namespace Pulpstrike
