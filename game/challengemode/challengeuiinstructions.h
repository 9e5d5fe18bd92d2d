// The chosen challenge's instructions between the map and play: its text and icon, the run's lives and its
// running total. The screen animates in, stays for the length of its "animate_in", animates out and then
// reports itself finished; its skip button cannot cut it short.
#pragma once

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
class ChallengeUIInstructions
{
public:
    static constexpr int kStateShowing = 0;
    static constexpr int kStateLeaving = 1;
    static constexpr int kStateFinished = 2;
    static constexpr const char* kScreenName = "inGameChallengeInstructionsScreen";

    ChallengeUIInstructions() = default;
    // Disables, resets and disables the screen again.
    virtual ~ChallengeUIInstructions();
    ChallengeUIInstructions(const ChallengeUIInstructions&) = delete;
    ChallengeUIInstructions& operator=(const ChallengeUIInstructions&) = delete;

    // Takes the screen (hidden) from the screen cache and binds its skip button.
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
    int m_state = kStateFinished;
    float m_time = 0.0f; // seconds since shown, 0 again when "animate_out" starts
};
} // namespace Pulpstrike
