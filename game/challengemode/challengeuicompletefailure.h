// The run is lost: the run's total counts up from 0 while the screen animates in, then the run ends through
// the controller and the screen animates out.
#pragma once

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;
struct ChallengeSaveData;

// Owned by the challenge UI. Main thread only; a missing component is skipped.
class ChallengeUICompleteFailure
{
public:
    static constexpr int kStateAnimatingIn = 0;
    static constexpr int kStateLeaving = 1;
    static constexpr int kStateGone = 2;
    static constexpr const char* kScreenName = "inGameChallengeScoreScreenCompleteFailure";

    ChallengeUICompleteFailure() = default;
    // Disables, resets and disables the screen again.
    virtual ~ChallengeUICompleteFailure();
    ChallengeUICompleteFailure(const ChallengeUICompleteFailure&) = delete;
    ChallengeUICompleteFailure& operator=(const ChallengeUICompleteFailure&) = delete;

    void Init(ChallengeControl* controller);
    void Show();
    void Hide();
    // One fixed step of 1/60 s.
    void Update();
    int GetState() const { return m_state; }
    float GetTime() const { return m_time; }
    Vellum::Component* GetScreen() const { return m_screen; }
    void SaveState(ChallengeSaveData& save) const;
    void RestoreState(const ChallengeSaveData& save);

private:
    void Fill();
    Vellum::Component* Find(const char* path) const;
    // Only consumes the press.
    void OnSkip(Vellum::Component* button, bool& handled);

    Vellum::Component* m_screen = nullptr;    // the screen cache's
    ChallengeControl* m_controller = nullptr; // not owned
    int m_state = kStateGone;
    float m_time = 0.0f;
};
} // namespace Pulpstrike
