// The counting score of the challenge screens: a text component whose shown number counts up to a target
// and, on arriving, plays its "animate_trigger" animation once. The target is the challenge's score while a
// challenge controller runs (0 otherwise), unless a target override (0 or more) is set. The number shown is
// the whole part of the counted value. Main thread only.
#pragma once

#include "engine/userinterface/componenttext.h"

namespace Pulpstrike
{
class ComponentChallengeScore : public Vellum::ComponentText
{
public:
    // The animation played on arriving at the target.
    static constexpr const char* kTriggerAnimation = "animate_trigger";
    // A count takes this long, however far it goes (at least kMinCountRate units a second).
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kMinCountRate = 10.0f;
    // No target override: the challenge's score is the target.
    static constexpr int kNoTargetOverride = -1;

    ComponentChallengeScore();
    ~ComponentChallengeScore() override = default;

    static const Vellum::ComponentType& GetStaticType();

    // While counting, moves the shown value towards the target; on arriving, stops, marks the count
    // finished and plays kTriggerAnimation. Then the text's update.
    void Update(float dt) override;

    // Shown value 0, not counting, not finished.
    virtual void Reset();
    // Starts counting towards the target from the shown value.
    virtual void StartCounting();
    virtual void StopCounting();
    // The shown value becomes the target at once, with the arrival's animation.
    virtual void Finish();
    // Sets the shown value; reaching the target (while counting) finishes the count.
    virtual void SetValue(float value);
    virtual float GetValue() const { return m_value; }
    // The value counted towards: the override when it is 0 or more, else the challenge's score.
    virtual int GetTarget() const;

    bool IsCounting() const { return m_counting; }
    bool IsFinished() const { return m_finished; }
    int GetTargetOverride() const { return m_targetOverride; }
    // The times the arrival's animation was started (tests).
    int GetTriggerCount() const { return m_triggerCount; }

protected:
    void SetTargetOverride(int value) { m_targetOverride = value; }
    void SetCounting(bool counting) { m_counting = counting; }
    void SetFinished(bool finished) { m_finished = finished; }

private:
    // Marks the count finished and plays the arrival's animation.
    void Arrive();
    void ShowValue();

    float m_value = 0.0f;
    float m_countRate = kMinCountRate;
    int m_targetOverride = kNoTargetOverride;
    int m_shown = -1; // the number in the text, -1 before the first
    int m_triggerCount = 0;
    bool m_counting = false;
    bool m_finished = false;
};
} // namespace Pulpstrike
