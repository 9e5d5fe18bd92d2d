// The miss pop-up pool.
#include "game/screens/misscontrol.h"

#include "game/hud/hud.h"

#include <memory>
#include <vector>

namespace Pulpstrike
{
namespace
{
// Hands out miss and combo pop-ups from a pool, so that showing one allocates no new control.
// CreateMissPopups fills the pool and registers the pop-ups with the HUD, GetFreeFromPool picks
// one, and Show or ShowCombo starts the countdown that Update runs down. The pool, its cursor and
// the frame counter are shared without a lock.
std::vector<std::unique_ptr<MissControl>> s_popups;
size_t s_cursor = 0;
int s_updatedThisFrame = 0;
float s_poolFactor = 0.5f;
} // namespace

MissControl::MissControl()
{
    m_locked = true;
    m_notOwned = true;
    m_active = false;
}

void MissControl::StepPoolCounter()
{
    // With 3 pop-ups updated since the last step the factor is 3.5; with none it is 0.5, so it
    // never reaches zero.
    s_poolFactor = float(s_updatedThisFrame) + 0.5f;
    s_updatedThisFrame = 0;
}

float MissControl::GetPoolFactor()
{
    return s_poolFactor;
}

MissControl* MissControl::GetFreeFromPool()
{
    if (s_popups.empty())
    {
        return nullptr;
    }
    const size_t count = s_popups.size();
    for (size_t i = 0; i < count; ++i)
    {
        const size_t index = (s_cursor + i) % count;
        if (!s_popups[index]->m_active)
        {
            // The cursor moves past the pop-up handed out, so the next search tries it last. With
            // 4 pop-ups, the cursor at 2 and 2 and 3 busy, this returns 0 and leaves the cursor at
            // 1.
            s_cursor = (index + 1) % count;
            return s_popups[index].get();
        }
    }
    // With every pop-up busy, one still showing is reused, and the caller's Show overwrites its
    // request.
    MissControl* busy = s_popups[s_cursor % count].get();
    s_cursor = (s_cursor + 1) % count;
    return busy;
}

void MissControl::Show(const Vector3& position, int value, Vellum::SmartPtr<Vellum::Texture> texture)
{
    Request request;
    request.position = position;
    request.value = value;
    request.texture = texture.Get();
    // The request holds only a raw pointer; this reference keeps the texture alive for as long as
    // the request names it.
    m_texture = texture;
    Start(request);
}

void MissControl::ShowCombo(const Vector3& position, int count, int player, bool accuracy)
{
    Request request;
    request.combo = true;
    request.position = position;
    request.value = count;
    request.player = player;
    request.accuracy = accuracy;
    m_texture = nullptr;
    Start(request);
}

void MissControl::Start(const Request& request)
{
    m_request = request;
    m_position = request.position;
    m_timeLeft = kShowSeconds;
    m_active = true;
    ++m_shows;
}

void MissControl::Update(float dt)
{
    ++s_updatedThisFrame;
    m_timeLeft -= dt;
    if (m_timeLeft <= 0.0f)
    {
        m_active = false;
    }
}

void CreateMissPopups(int count, HUD* hud)
{
    // The old pool leaves the HUD passed here, so that must be the one it was added to.
    DestroyMissPopups(hud);
    for (int i = 0; i < count; ++i)
    {
        s_popups.push_back(std::make_unique<MissControl>());
        if (hud != nullptr)
        {
            hud->AddControl(s_popups.back().get(), false);
        }
    }
}

void DestroyMissPopups(HUD* hud)
{
    if (hud != nullptr)
    {
        for (const std::unique_ptr<MissControl>& popup : s_popups)
        {
            // The HUD holds plain pointers, so each pop-up has to leave it before the pool deletes
            // them.
            hud->RemoveControl(popup.get());
        }
    }
    s_cursor = 0;
    // The storage goes too: the pool lives until process exit, after the leak report.
    std::vector<std::unique_ptr<MissControl>>().swap(s_popups);
}

int GetMissPopupCount()
{
    return int(s_popups.size());
}
} // namespace Pulpstrike
