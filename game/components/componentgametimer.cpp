// The challenges' countdown display.
#include "game/components/componentgametimer.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componenttext.h"
#include "game/core/gamework.h"
#include "game/sound/gamesound.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
// Turns the time left, fed in through SetTime, into a number, a model pose and a warning sound.
// The two children are looked up when loading finishes; until then SetTime only plays sounds and
// stores the time, which the loading handler shows afterwards. SetTotalTime should come before
// SetTime, as the pose and the upper limit of the number both depend on the total.
const Vellum::ComponentType& ComponentGameTimer::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentGameTimer",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentGameTimer"),
                                              &Vellum::ComponentVisual::GetStaticType());
    return s_type;
}

ComponentGameTimer::ComponentGameTimer()
{
    m_typeInfo = &GetStaticType();
    m_onFinishedLoadingEvent.Add(this, &ComponentGameTimer::OnTimerFinishedLoading);
}

void ComponentGameTimer::Update(float dt)
{
    Vellum::ComponentVisual::Update(dt);
}

void ComponentGameTimer::OnTimerFinishedLoading(Vellum::Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    m_text = GetComponent(Vellum::AsciiString("text"));
    m_countdownModel = GetComponent(Vellum::AsciiString("countdownModel"));
    if (m_currentTime > 0.0f)
    {
        // Passing the stored time again fills the children without repeating a sound, because the
        // whole second has not changed.
        SetTime(m_currentTime);
    }
}

const char* ComponentGameTimer::WarningFor(int before, int now)
{
    // Both values are whole seconds already cut by SetTime, so going from 4.02 to 3.98 is a change
    // from 4 to 3 and gives "time-urgent". Many calls within one second give a single sound.
    if (before == now || now < 0)
    {
        return nullptr;
    }
    if (now == 0)
    {
        return "time-up";
    }
    if (now <= 3)
    {
        return "time-urgent";
    }
    return now <= 6 ? "time-normal" : nullptr;
}

float ComponentGameTimer::ProgressFor(float seconds, float total)
{
    // Without a positive total there is no share of time used: the model stays at its start.
    if (!(total > 0.0f))
    {
        return 0.0f;
    }
    const float shown = std::clamp(seconds, 0.0f, total);
    const float used = std::clamp(total - shown, 0.0f, total);
    // With 45 of 60 seconds left, 15 are used and the result is 10 * 15 / 60 = 2.5. The clamps
    // hold it between 0 and kProgressSeconds even when seconds is negative or above the total.
    return kProgressSeconds * used / total;
}

void ComponentGameTimer::SetTime(float seconds)
{
    // The comparison needs the previous time, so it must run before m_currentTime is overwritten.
    if (const char* warning = WarningFor(int(m_currentTime), int(seconds)))
    {
        if (gameWork.gameSound != nullptr)
        {
            gameWork.gameSound->PlaySFX(warning, 1.0f, 1.0f, {}, 1.0f);
        }
    }
    m_currentTime = seconds;
    if (m_text == nullptr || m_countdownModel == nullptr)
    {
        return;
    }
    float shown = std::max(seconds, 0.0f);
    // Without a positive total there is no upper limit, so the number is shown as given, though
    // not below 0.
    if (m_totalTime > 0.0f)
    {
        shown = std::min(shown, m_totalTime);
    }
    std::snprintf(m_textBuffer, sizeof(m_textBuffer), "%d", int(shown));
    if (Vellum::ComponentText* text = m_text->Cast<Vellum::ComponentText>())
    {
        text->SetText(Vellum::AsciiString(m_textBuffer));
    }
    const Vellum::AsciiString progressName("progress");
    m_countdownModel->SetAnimationTime(progressName, ProgressFor(seconds, m_totalTime), false);
    m_countdownModel->StopAllAnimations(true);
}

void ComponentGameTimer::PlayProgress()
{
    if (m_countdownModel != nullptr)
    {
        m_countdownModel->PlayAnimation(Vellum::AsciiString("progress"), true);
    }
}
} // namespace Pulpstrike
