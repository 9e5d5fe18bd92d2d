// The chosen challenge's instructions between the map and play: its text and icon, the run's lives and its
// running total. The screen animates in, stays for the length of its "animate_in", animates out and then
// reports itself finished; its skip button cannot cut it short.
#pragma once

#include "game/challengemode/challengeinoutscreen.h"

namespace Pulpstrike
{
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only; a missing component is skipped.
class ChallengeUIInstructions : public ChallengeInOutScreen
{
public:
    // The instructions show while "animate_in" plays; the challenge UI waits for kStateFinished.
    static constexpr int kStateShowing = kStateAnimatingIn;
    static constexpr int kStateFinished = kStateGone;
    static constexpr const char* kScreenName = "inGameChallengeInstructionsScreen";

    ChallengeUIInstructions() : ChallengeInOutScreen(kScreenName, false) {}

    // The challenge's text, icon, lives and total filled in, then "animate_in".
    void Show();
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

private:
    void Fill();
};
} // namespace Pulpstrike
