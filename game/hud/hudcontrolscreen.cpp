// Screen animations of the HUD's screen controls.
#include "game/hud/hudcontrolscreen.h"

#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gametaskcalls.h"

namespace Pulpstrike
{
namespace
{
// The record's component when it is still the one at its path; null when it has gone.
Vellum::Component* FindAgain(const ScreenAnimation& record)
{
    if (record.component == nullptr)
    {
        return nullptr;
    }
    Vellum::UserInterfaceManager* manager = Vellum::UserInterfaceManager::GetInstance();
    Vellum::Component* found = manager != nullptr ? manager->GetComponent(record.screenPath) : nullptr;
    return found == record.component ? found : nullptr;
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
    m_screenAnimations.push_back(record);
    GetGameTaskCalls().BlockPauseFor(length);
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
        if (component != nullptr)
        {
            component->SetEnabled(false);
            component->Reset(); // re-applies the loaded "enabled" among the rest
            component->SetEnabled(false);
        }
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
