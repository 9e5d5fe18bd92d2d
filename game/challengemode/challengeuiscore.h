// The result of a regular tier's challenge: on success its score bonuses, reflex time, combos, misses, total
// and rank, on failure the failure panel; the challenge's total and the run's total count up. When its
// animations are done it animates out (or, when the run goes on to its failure screen, stays) and reports
// itself finished.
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
class ChallengeUIScore : public ChallengeSubScreen
{
public:
    static constexpr int kStateAnimatingIn = 0;
    static constexpr int kStateSuccess = 1;
    static constexpr int kStateFailure = 2;
    static constexpr int kStateAnimatingOut = 3;
    static constexpr int kStateFinished = 4;
    static constexpr const char* kScreenName = "inGameChallengeScoreScreen";
    // Seconds of the success results before the skip button works.
    static constexpr float kSkipDelay = 0.6f;
    // The bonus rows inside "resultsContainer.BonusList", in bonus order.
    static constexpr const char* kBonusRows[3] = {"@fruitScore", "@sliceScore", "@reflexScore"};

    ChallengeUIScore() : ChallengeSubScreen(kStateFinished) {}

    // Takes the screen (hidden), binds its skip button and shows both counters at their targets.
    void Init(ChallengeControl* controller);
    void Show();
    // One fixed step of 1/60 s.
    void Update();
    void OnTouchBegan(ChallengeControl* controller) { (void)controller; }
    // The skip button: in the success results after the skip delay, unless the total's delay still plays,
    // the results jump to their idle and the challenge's total to its target. Always handled.
    void OnSkip(Vellum::Component* button, bool& handled) override;
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

    // The text of a count under its three keys (none, one, more): the "more" text takes the count at its one
    // integer conversion only; any other "%" stays as it stands.
    static void FormatCount(char* out, int size, int count, const char* none, const char* one, const char* more);

private:
    void Fill();
    void StartResults(bool restoring);
    void Finish();
};
} // namespace Pulpstrike
