// The first game's hints, gameWork.tutorialControl: a HUD control that shows nothing yet.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// Main thread only.
class TutorialControl : public HUDControl
{
public:
    void Init() override { m_initialised = true; }
    // Stays through the new game's HUD::CloseAll: gameWork keeps it for the whole game task.
    bool Close() override { return false; }
    bool IsInitialised() const { return m_initialised; }

    // The hint's target: the wait starts again (a non-null target is taken), is shortened (the same), or
    // the target is dropped when it is that component.
    void RestartWait(Vellum::Component* target) { m_target = target != nullptr ? target : m_target; }
    void ShortenWait(Vellum::Component* target) { m_target = target != nullptr ? target : m_target; }
    void ForgetTarget(Vellum::Component* target)
    {
        if (m_target == target)
        {
            m_target = nullptr;
        }
    }
    Vellum::Component* GetTarget() const { return m_target; }

private:
    bool m_initialised = false;
    Vellum::Component* m_target = nullptr; // not owned
};
} // namespace Pulpstrike
