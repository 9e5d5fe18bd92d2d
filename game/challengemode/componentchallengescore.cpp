// The challenge screen's counting score.
#include "game/challengemode/componentchallengescore.h"

#include "engine/math/random.h"
#include "game/challengemode/challengecontrol.h"
#include "game/core/gamework.h"
#include "game/sound/gamesound.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Moves a shown number toward a target and rebuilds the text when its whole part changes.
// OnTrigger starts the count, Update closes the gap step by step, and both FinishCount and
// JumpToEnd end in OnCountFinished, which triggers the total's counter. GetTargetScore and
// OnCountFinished are virtual, so the total reuses the same counting with its own goal and its own
// follow-up.
const char* const kLimitTextPath = ":@limitText";
const char* const kTotalPath = ":@scoreContainer.scoreCounterTotal";

void PlayEffect(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlayEffect(name, 1.0f, 1.0f, {}, 1.0f);
    }
}
} // namespace

const Vellum::ComponentType& ComponentChallengeScore::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentChallengeScore",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentChallengeScore"),
                                              &Vellum::ComponentText::GetStaticType());
    return s_type;
}

ComponentChallengeScore::ComponentChallengeScore()
{
    m_typeInfo = &GetStaticType();
    m_onFinishedLoadingEvent.Add(this, &ComponentChallengeScore::OnChallengeScoreFinishedLoading);
}

void ComponentChallengeScore::OnChallengeScoreFinishedLoading(Vellum::Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    if (Vellum::Component* limitText = GetLimitText())
    {
        limitText->SetEnabled(false);
    }
}

Vellum::Component* ComponentChallengeScore::GetLimitText()
{
    // The limit text is the screen's to place or leave out.
    return GetComponentIfPresent(Vellum::AsciiString(kLimitTextPath));
}

int ComponentChallengeScore::GetTargetScore()
{
    const ChallengeControl* control = ChallengeControl::GetCurrent();
    return control != nullptr ? control->GetLastChallengeScore() : int(m_displayedScore);
}

Vellum::AsciiString ComponentChallengeScore::GetDisplayText()
{
    // Sixteen bytes hold the eight digits of the limit and also any int with its sign and
    // terminator.
    char buffer[16];
    // Compared as floats: the limit itself has no exact float form.
    std::snprintf(buffer, sizeof(buffer), "%d", m_displayedScore >= float(m_limit) ? m_limit : int(m_displayedScore));
    return Vellum::AsciiString(buffer);
}

void ComponentChallengeScore::OnTrigger(Vellum::Component* sender, const Vellum::AsciiString& name, bool& handled)
{
    (void)sender;
    (void)handled;
    // The event reports the end of any animation of the sender, so the name decides whether the
    // count starts.
    if (name != kTriggerAnimation)
    {
        return;
    }
    PlayAnimation(Vellum::AsciiString(kTriggerAnimation), true);
    StartCount();
}

void ComponentChallengeScore::ShowLimitText()
{
    if (Vellum::Component* limitText = GetLimitText())
    {
        // As a float the limit 99999999 becomes 100000000, the nearest value it can hold, so the
        // text shows from the next float up, 100000008.
        limitText->SetEnabled(m_displayedScore > float(m_limit));
    }
}

void ComponentChallengeScore::ResetCount()
{
    ShowLimitText();
    m_countFinished = false;
    m_displayedScore = 0.0f;
    RebuildText();
}

void ComponentChallengeScore::JumpToEnd()
{
    m_displayedScore = float(GetTargetScore());
    RebuildText();
    OnCountFinished();
    ShowLimitText();
}

// The total's class overrides this, so the chain from score to total ends there and the total does
// not trigger itself.
void ComponentChallengeScore::OnCountFinished()
{
    StopAnimation(Vellum::AsciiString(kTriggerAnimation), true);
    // The total's record names the text type as its parent, so the type test cannot find it.
    if (auto* total = dynamic_cast<ComponentChallengeScore*>(GetComponent(Vellum::AsciiString(kTotalPath))))
    {
        // OnTrigger is called directly, as if an animation event had fired; the flag only
        // completes its signature and is not read.
        bool handled = false;
        total->OnTrigger(this, Vellum::AsciiString(kTriggerAnimation), handled);
    }
    const ChallengeControl* control = ChallengeControl::GetCurrent();
    if (control != nullptr && control->GetRunningTotal() != 0)
    {
        control->RecordScoreParts();
    }
}

void ComponentChallengeScore::FinishCount()
{
    // m_counting stays set after the arrival, so this flag is what keeps Update from finishing the
    // same count again.
    m_countFinished = true;
    PlayEffect("count-complete");
    OnCountFinished();
}

void ComponentChallengeScore::Update(float dt)
{
    Vellum::ComponentText::Update(dt);
    // The base text update above runs in any mode; only the counting depends on these conditions.
    if (gameWork.gameMode != 1 || ChallengeControl::GetCurrent() == nullptr || !m_counting)
    {
        return;
    }
    const int target = GetTargetScore();
    // The gap is measured from the whole number, while the fraction stays in m_displayedScore. At
    // 1/60 s a tenth of the gap is added, so 0 toward 1000 gives about 100, 190, 271. At 999 each
    // frame adds 0.1 until the number turns, so the count arrives instead of creeping closer
    // forever.
    const int previous = int(m_displayedScore);
    const Vellum::AsciiString trigger(kTriggerAnimation);
    if (previous == target)
    {
        // Covers a count with nothing to do, such as a score of 0: it still finishes and hands
        // over, but only while the trigger animation that OnTrigger started is playing.
        if (!m_countFinished && IsAnimationPlaying(trigger, false))
        {
            FinishCount();
        }
        return;
    }
    // A long frame (over 1/6 s) would carry the count past its goal, and ever further each update: it
    // stops at the goal instead.
    m_displayedScore += std::min(dt * kCountRate, 1.0f) * float(target - previous);
    const int shown = int(m_displayedScore);
    if (shown != previous)
    {
        RebuildText();
        const Vellum::AsciiString pulse("pulse");
        // New numbers can come every frame, so a pulse already playing is left to run and not
        // restarted.
        if (!IsAnimationPlaying(pulse, true))
        {
            PlayAnimation(pulse, true);
        }
        Vellum::Component* limitText = GetLimitText();
        if (m_displayedScore > float(m_limit) && limitText != nullptr)
        {
            const Vellum::AsciiString animateIn("animate_in");
            const Vellum::AsciiString limitPulse("limitPulse");
            if (limitText->IsEnabled())
            {
                if (!IsAnimationPlaying(animateIn, true) && !IsAnimationPlaying(limitPulse, true))
                {
                    PlayAnimation(limitPulse, true);
                }
            }
            else
            {
                // Once enabled here, later numbers take the branch above, so the entry animation
                // is not repeated until ShowLimitText disables the text.
                limitText->SetEnabled(true);
                limitText->PlayAnimation(animateIn, true);
            }
        }
        if (gameWork.gameSound != nullptr)
        {
            char name[16];
            std::snprintf(name, sizeof(name), "count-%u", 1u + Vellum::Math::GetGlobalRandom().GetRandom(2));
            PlayEffect(name);
        }
    }
    // Uses the number after this step, so the arrival is reported in the same update that first
    // shows the target.
    if (shown == target && !m_countFinished)
    {
        FinishCount();
    }
}
} // namespace Pulpstrike
