// The chosen challenge's instructions between the map and play: its text and icon, the run's lives and its
// running total. The screen animates in, stays for the length of its "animate_in", animates out and then
// reports itself finished; its skip button cannot cut it short.
#pragma once

#include "game/challengemode/challengesubscreen.h"

namespace Vellum
{
class AsciiString;
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only; a missing component is skipped.
class ChallengeUIInstructions : public ChallengeSubScreen
{
public:
    static constexpr int kStateShowing = 0;
    static constexpr int kStateLeaving = 1;
    static constexpr int kStateFinished = 2;
    static constexpr const char* kScreenName = "inGameChallengeInstructionsScreen";

    ChallengeUIInstructions() : ChallengeSubScreen(kStateFinished) {}

    // Takes the screen (hidden) from the screen cache and binds its skip button.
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
