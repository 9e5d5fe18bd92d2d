// Screen animations of the HUD's screen controls.
#include "game/hud/hudcontrolscreen.h"

#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"

namespace Pulpstrike
{
namespace
{
// The record's component when it is still the one at its path; null when it has gone.
Vellum::Component* FindAgain(const ScreenAnimation& record)
{
    // No component was found at start, so there is nothing to look for.
    if (record.component == nullptr)
    {
        return nullptr;
    }
    Vellum::UserInterfaceManager* manager = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* found = manager != nullptr ? manager->GetComponent(record.screenPath) : nullptr;
    // The stored pointer is only compared, not followed: a deleted screen is no longer found at
    // its path, and another component found there gives null as well.
    return found == record.component ? found : nullptr;
}

// Whether a live screen control other than self shows screen: a page left and opened again before its closing
// animation ended (extras to about and straight back) is the new control's, and the old one's end leaves it.
bool ShownByAnother(const HUDControlScreen* self, const Vellum::Component* screen)
{
    if (gameWork.hud == nullptr)
    {
        return false;
    }
    for (HUDControl* control : gameWork.hud->GetControls())
    {
        const auto* other = dynamic_cast<const HUDControlScreen*>(control);
        // Controls of other kinds come out of the cast as null and are skipped. A finished control
        // has no say over the screen any more.
        if (other != nullptr && other != self && !other->IsFinished() && other->m_screen == screen)
        {
            return true;
        }
    }
    return false;
}
} // namespace

HUDControlScreen::HUDControlScreen() = default;

HUDControlScreen::~HUDControlScreen()
{
    HUDControlScreen::Release();
    for (ScreenAnimation* record : m_screenAnimations)
    {
        delete record;
    }
}

void HUDControlScreen::PlayScreenAnimation(const Vellum::AsciiString& screenPath,
                                           const Vellum::AsciiString& animationName, bool signalNow,
                                           bool finishOnEnd)
{
    ScreenAnimation* record = new ScreenAnimation();
    record->screenPath = screenPath;
    record->animationName = animationName;
    // The signal is raised either now or at the end, so one call raises it once.
    record->signalOnEnd = !signalNow;
    record->finishOnEnd = finishOnEnd;
    Vellum::UserInterfaceManager* manager = Vellum::UserInterfaceManager::GetInstance();
    record->component = manager != nullptr ? manager->GetComponent(screenPath) : nullptr;
    float length = 0.0f;
    if (record->component != nullptr)
    {
        length = record->component->PlayAnimation(animationName, true);
        record->component->SetInputEnabled(false);
    }
    if (signalNow)
    {
        m_animationDone = true;
    }
    // A record goes in even without a component: the next Update finds nothing playing and applies
    // its signal and finish. Adding at the back keeps the order in which the animations were
    // started.
    m_screenAnimations.push_back(record);
    GetGameTaskCalls().BlockPauseFor(length);
}

void HUDControlScreen::ForgetScreenAnimations(const Vellum::Component* screen)
{
    // Null would match the records whose path named nothing and drop them before their signal and
    // finish were applied.
    if (screen == nullptr)
    {
        return;
    }
    for (auto it = m_screenAnimations.begin(); it != m_screenAnimations.end();)
    {
        ScreenAnimation* record = *it;
        if (record == nullptr || record->component != screen)
        {
            ++it;
            continue;
        }
        if (Vellum::Component* component = FindAgain(*record))
        {
            component->SetInputEnabled(true);
        }
        // Neither finishOnEnd nor signalOnEnd is applied here, so a caller that waits for
        // m_animationDone does not get it from a dropped record.
        it = m_screenAnimations.erase(it);
        delete record;
    }
}

void HUDControlScreen::Update(float dt)
{
    (void)dt;
    for (auto it = m_screenAnimations.begin(); it != m_screenAnimations.end();)
    {
        ScreenAnimation* record = *it;
        if (record == nullptr)
        {
            it = m_screenAnimations.erase(it);
            continue;
        }
        Vellum::Component* component = FindAgain(*record);
        if (component != nullptr && component->IsAnimationPlaying(record->animationName, true))
        {
            ++it;
            continue;
        }
        // A screen that another control shows is left alone, but this record still ends below with
        // its finish and signal.
        if (component != nullptr && !ShownByAnother(this, component))
        {
            component->SetEnabled(false);
            component->Reset(); // re-applies the loaded "enabled" among the rest
            // Reset may have switched the screen on again, so it has to be switched off a second
            // time.
            component->SetEnabled(false);
        }
        // This tests the stored pointer and not the one found again, so that m_screen is also
        // cleared when the screen has been deleted and does not dangle.
        if (record->component != nullptr && record->component == m_screen)
        {
            m_screen = nullptr;
        }
        if (record->finishOnEnd)
        {
            m_finished = true;
        }
        if (record->signalOnEnd)
        {
            m_animationDone = true;
        }
        it = m_screenAnimations.erase(it);
        delete record;
    }
}
} // namespace Pulpstrike
