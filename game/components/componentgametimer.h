// The challenges' countdown display: the seconds left in its "text" child and a "countdownModel" child
// posed on the frame of its 10-second "progress" animation that matches the share of time used, with a
// warning sound on each whole second of the last six and at zero. It does not count by itself: the
// challenge feeds it the time left every update. Main thread only.
#pragma once

#include "engine/userinterface/componentvisual.h"

namespace Pulpstrike
{
class ComponentGameTimer : public Vellum::ComponentVisual
{
public:
    // The length of the model's "progress" animation.
    static constexpr float kProgressSeconds = 10.0f;

    ComponentGameTimer();
    ~ComponentGameTimer() override = default;

    static const Vellum::ComponentType& GetStaticType();

    void Update(float dt) override;

    void SetTotalTime(float seconds) { m_totalTime = seconds; }
    float GetTotalTime() const { return m_totalTime; }
    // Shows seconds left (clamped to 0 .. the total for the display), plays the second's warning sound when
    // the whole second changed. Before a positive total the number is shown and the model stays at 0.
    void SetTime(float seconds);
    float GetCurrentTime() const { return m_currentTime; }
    // Plays the model's "progress" animation.
    void PlayProgress();

    Vellum::Component* GetTextComponent() const { return m_text; }
    Vellum::Component* GetCountdownModel() const { return m_countdownModel; }
    // The effect for a change of the whole second from before to now, or null: "time-up" at 0,
    // "time-urgent" at 1 to 3, "time-normal" at 4 to 6, none above 6 or below 0.
    static const char* WarningFor(int before, int now);
    // The "progress" animation time for seconds left of total: 0 at the start, kProgressSeconds when the
    // time is up; 0 without a positive total.
    static float ProgressFor(float seconds, float total);

private:
    void OnTimerFinishedLoading(Vellum::Component* component, bool& handled);

    Vellum::Component* m_text = nullptr;           // not owned
    Vellum::Component* m_countdownModel = nullptr; // not owned
    char m_textBuffer[16] = {};
    float m_totalTime = 0.0f;
    float m_currentTime = -1.0f;
};
} // namespace Pulpstrike
