// The challenge screen's counting score: once started (OnTrigger with "animate_trigger"), its shown number
// counts to the last challenge's score at six times the remaining difference a second, with a count sound
// and its "pulse" on each new number; above the display limit it shows the limit and reveals its
// ":@limitText". On arriving it plays "count-complete" and hands over to the total
// (":@scoreContainer.scoreCounterTotal"). It moves only in the challenge mode. Main thread only.
#pragma once

#include "engine/userinterface/componenttext.h"

namespace Pulpstrike
{
class ComponentChallengeScore : public Vellum::ComponentText
{
public:
    static constexpr const char* kTriggerAnimation = "animate_trigger";
    static constexpr int kDisplayLimit = 99999999;
    static constexpr float kCountRate = 6.0f;

    ComponentChallengeScore();
    ~ComponentChallengeScore() override = default;

    static const Vellum::ComponentType& GetStaticType();

    void Update(float dt) override;
    // The smaller of the shown number and the limit.
    Vellum::AsciiString GetDisplayText() override;

    // The number counted to: the challenge controller's last challenge score; without a controller, the
    // number shown (so nothing moves).
    virtual int GetTargetScore();
    // The arrival's hand-over: stops "animate_trigger", starts the total's count, records the score parts.
    virtual void OnCountFinished();

    // The shape of an "OnAnimationFinishedEvent" listener: "animate_trigger" starts the count.
    void OnTrigger(Vellum::Component* sender, const Vellum::AsciiString& name, bool& handled);
    void StopCounting() { m_counting = false; }
    // Shown number back to 0 (the limit text judged on the number before).
    void ResetCount();
    // The shown number becomes the target at once, with the hand-over.
    void JumpToEnd();

    float GetDisplayedScore() const { return m_displayedScore; }
    // The shown number at once, as a saved screen had it; nothing counts or hands over.
    void SetDisplayedScore(float shown)
    {
        m_displayedScore = shown;
        RebuildText();
    }
    bool IsCounting() const { return m_counting; }
    bool IsCountFinished() const { return m_countFinished; }

protected:
    void StartCount()
    {
        m_counting = true;
        m_countFinished = false;
    }
    float m_displayedScore = 0.0f;

private:
    void OnChallengeScoreFinishedLoading(Vellum::Component* component, bool& handled);
    void FinishCount();
    // Enables the limit text when the shown number is above the limit, disables it otherwise.
    void ShowLimitText();
    Vellum::Component* GetLimitText();

    int m_limit = kDisplayLimit;
    bool m_counting = false;
    bool m_countFinished = false;
};
} // namespace Pulpstrike
