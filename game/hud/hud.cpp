// The HUD's control list, its walks and its draw passes.
#include "game/hud/hud.h"

#include "engine/debug/debugreport.h"
#include "game/core/gamework.h"
#include "game/hud/hudcontrol.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/hudquadbatch.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace Pulpstrike
{
namespace
{
// Constant-initialised: the miss pop-ups install their step from a static initialiser.
void (*s_updateStep)() = nullptr;
} // namespace

void HUD::SetUpdateStep(void (*step)())
{
    s_updateStep = step;
}

HUD::~HUD()
{
    Clear();
}

void HUD::AddControl(HUDControl* control, bool atFront)
{
    DEBUG_ASSERT(control);
    if (control == nullptr)
    {
        return;
    }
    if (Contains(control))
    {
        DEBUG_LOG("HUD::AddControl> control %p is already listed; not added again", static_cast<void*>(control));
        return;
    }
    if (atFront)
    {
        m_controls.push_front(control);
    }
    else
    {
        m_controls.push_back(control);
    }
}

void HUD::RemoveControl(HUDControl* control)
{
    if (control == nullptr || !Contains(control))
    {
        return;
    }
    control->m_onRemoved(control);
    if (m_walkDepth > 0)
    {
        std::replace(m_controls.begin(), m_controls.end(), control, static_cast<HUDControl*>(nullptr));
        m_hasNullEntries = true;
    }
    else
    {
        m_controls.remove(control);
    }
}

void HUD::Update(float dt)
{
    if (s_updateStep != nullptr)
    {
        s_updateStep();
    }
    m_popupAlpha = 1.0f;
    ++m_walkDepth;
    // end() is read at every step: controls appended meanwhile are visited in this walk too.
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it)
    {
        HUDControl* control = *it;
        if (control == nullptr)
        {
            continue;
        }
        if (control->m_active && !control->m_finished)
        {
            control->Update(dt);
            if (*it != control)
            {
                continue; // it took itself out during its update
            }
        }
        if (!control->m_finished)
        {
            continue;
        }
        // Null the entry before the callback and the deletion, so nothing they do can reach it again.
        *it = nullptr;
        m_hasNullEntries = true;
        control->m_onRemoved(control);
        if (!control->m_notOwned)
        {
            delete control;
        }
    }
    EndWalk();
}

void HUD::PreDraw(float dt)
{
    ForEachControl([dt](HUDControl* control) {
        if (control->m_active)
        {
            control->PreDraw(dt);
        }
    });
}

void HUD::Draw(Vellum::u32 layerMask)
{
    const Vector3 white(1.0f, 1.0f, 1.0f);
    // Runs of plain quads go into the pass's 2D batch; any other control draws what the batch holds first,
    // then itself as it always does. The batch is the engine backend's: another backend sees every quad.
    HUDQuadBatch batch;
    const bool batching =
        HUDQuadBatch::IsEnabled() && HUDControl3d::GetQuadBackend() == HUDControl3d::GetEngineQuadBackend();
    ForEachControl([this, &white, layerMask, &batch, batching](HUDControl* control) {
        if (!control->m_active || (control->m_layerMask & layerMask) == 0)
        {
            return;
        }
        if (batching && typeid(*control) == typeid(HUDControl3d))
        {
            batch.Open();
        }
        else
        {
            batch.Close();
        }
        const Vector3* tint = control->m_useHudTint ? &m_tint : &white;
        control->DrawBelowLayer(tint, layerMask);
        control->DrawLayer(tint, layerMask);
    });
    batch.Close();
}

void HUD::ResetAll()
{
    ForEachControl([](HUDControl* control) { control->Reset(); });
}

void HUD::CloseAll()
{
    // Closed controls with whether the HUD owned them before Close made them owned.
    std::vector<std::pair<HUDControl*, bool>> closed;
    ++m_walkDepth;
    const auto end = m_controls.end();
    for (auto it = m_controls.begin(); it != end; ++it)
    {
        HUDControl* control = *it;
        if (control == nullptr)
        {
            continue;
        }
        const bool wasOwned = !control->m_notOwned;
        if (control->Close())
        {
            closed.emplace_back(control, wasOwned);
        }
    }
    for (const auto& [control, wasOwned] : closed)
    {
        if (!Contains(control))
        {
            continue; // a closing control took it out already
        }
        RemoveControl(control);
        if (wasOwned)
        {
            delete control;
        }
        else
        {
            control->m_notOwned = true; // still its owner's, who may show it again
        }
    }
    EndWalk();
}

void HUD::OnPauseChanged()
{
    ForEachControl([](HUDControl* control) { control->OnPauseChanged(); });
}

void HUD::Save()
{
    // Entries are null only while removed during a walk: those are skipped, not a fault.
    ForEachControl([](HUDControl* control) { control->Save(); });
}

void HUD::CancelMenuTouches()
{
    ForEachControl([](HUDControl* control) {
        if (control->GetControlType() == HUDControl::kTypeScrollingMenu)
        {
            control->CancelTouch();
        }
    });
}

void HUD::Clear()
{
    const bool wasClearing = gameWork.hudClosing;
    gameWork.hudClosing = true;
    ++m_walkDepth;
    for (auto it = m_controls.begin(); it != m_controls.end(); ++it)
    {
        HUDControl* control = *it;
        if (control == nullptr || control->m_notOwned)
        {
            continue;
        }
        *it = nullptr;
        control->m_onRemoved(control);
        delete control;
    }
    // Everything left is forgotten, the not-owned controls without a callback.
    for (HUDControl*& control : m_controls)
    {
        control = nullptr;
    }
    m_hasNullEntries = true;
    EndWalk();
    gameWork.hudClosing = wasClearing;
}

std::vector<HUDControl*> HUD::GetControls() const
{
    std::vector<HUDControl*> controls;
    for (HUDControl* control : m_controls)
    {
        if (control != nullptr)
        {
            controls.push_back(control);
        }
    }
    return controls;
}

bool HUD::Contains(const HUDControl* control) const
{
    return control != nullptr && std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

void HUD::EndWalk()
{
    --m_walkDepth;
    if (m_walkDepth == 0 && m_hasNullEntries)
    {
        m_controls.remove(nullptr);
        m_hasNullEntries = false;
    }
}
} // namespace Pulpstrike
