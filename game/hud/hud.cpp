// The HUD's control list.
#include "game/hud/hud.h"

#include "engine/debug/debugreport.h"
#include "game/hud/hudcontrol.h"

#include <algorithm>

namespace Pulpstrike
{
HUD::~HUD()
{
    for (HUDControl* control : m_controls)
    {
        if (!control->IsPersistent())
        {
            delete control;
        }
    }
}

void HUD::AddControl(HUDControl* control, bool atFront)
{
    DEBUG_ASSERT(control);
    if (control == nullptr || std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end())
    {
        return;
    }
    if (atFront)
    {
        m_controls.insert(m_controls.begin(), control);
    }
    else
    {
        m_controls.push_back(control);
    }
}

void HUD::RemoveControl(HUDControl* control)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
}

void HUD::Clear()
{
    std::vector<HUDControl*> kept;
    for (HUDControl* control : m_controls)
    {
        if (control->IsPersistent())
        {
            kept.push_back(control);
        }
        else
        {
            delete control;
        }
    }
    m_controls.swap(kept);
}

void HUD::Update(float dt)
{
    // By index: a control's update may add controls (they run from this update on).
    for (size_t i = 0; i < m_controls.size(); ++i)
    {
        m_controls[i]->Update(dt);
    }
    // Finished controls leave after the pass, so none is deleted while its own update runs.
    for (size_t i = 0; i < m_controls.size();)
    {
        HUDControl* control = m_controls[i];
        if (!control->IsFinished())
        {
            ++i;
            continue;
        }
        m_controls.erase(m_controls.begin() + std::ptrdiff_t(i));
        if (!control->IsPersistent())
        {
            delete control;
        }
    }
}

void HUD::PreDraw(float dt)
{
    for (HUDControl* control : m_controls)
    {
        control->PreDraw(dt);
    }
}

void HUD::Draw(int layerMask)
{
    for (HUDControl* control : m_controls)
    {
        if ((control->GetLayerMask() & layerMask) != 0)
        {
            control->Draw(layerMask);
        }
    }
}

void HUD::Save()
{
    for (HUDControl* control : m_controls)
    {
        control->Save();
    }
}

void HUD::CloseAll()
{
    for (HUDControl* control : m_controls)
    {
        control->Close();
    }
}

void HUD::NotifyPauseChanged()
{
    for (HUDControl* control : m_controls)
    {
        control->OnPauseChanged();
    }
}

void HUD::DropScrollingTouches()
{
    for (HUDControl* control : m_controls)
    {
        if (control->GetType() == HUDControl::kTypeScrollingMenu)
        {
            control->DropTouches();
        }
    }
}
} // namespace Pulpstrike
