// What the challenge UI's screens between challenges share: the screen cache's screen each shows (hidden
// until shown, its skip button bound to the object), the controller, the state and the time.
#pragma once

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class ChallengeControl;

// Owned by the challenge UI. Main thread only; a missing screen or component is skipped.
class ChallengeSubScreen
{
public:
    // Disables, resets and disables the screen again.
    virtual ~ChallengeSubScreen();
    ChallengeSubScreen(const ChallengeSubScreen&) = delete;
    ChallengeSubScreen& operator=(const ChallengeSubScreen&) = delete;

    void Hide();
    int GetState() const { return m_state; }
    float GetTime() const { return m_time; }
    Vellum::Component* GetScreen() const { return m_screen; }

protected:
    explicit ChallengeSubScreen(int state) : m_state(state) {}

    // The screen of that name from the game's screen cache, hidden, with every press listener of its
    // "skipButton" replaced by OnSkip; the controller kept.
    void Acquire(const char* screenName, ChallengeControl* controller);
    Vellum::Component* Find(const char* path) const;
    // The skip button's press: here it is only consumed (handled set true).
    virtual void OnSkip(Vellum::Component* button, bool& handled);

    Vellum::Component* m_screen = nullptr;    // the screen cache's
    ChallengeControl* m_controller = nullptr; // not owned
    int m_state;
    float m_time = 0.0f;
};
} // namespace Pulpstrike
