// The pop-ups' soft-spring layout.
#include "game/modes/popuparranger.h"

#include "engine/math/random.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
// Moves each enabled pop-up one step along the sum of its pushes from the screen edges and from
// its neighbours. Positions are written back inside the loop, so a later pop-up already sees where
// the earlier ones went. The step is dt times this stiffness: at 1/60 s a quarter of the overlap
// is removed, and above 1/15 s a step would overshoot.
constexpr float kStiffness = 15.0f;

Vellum::ComponentVisual* EnabledVisual(Vellum::Component* popup)
{
    Vellum::ComponentVisual* visual = popup != nullptr ? popup->Cast<Vellum::ComponentVisual>() : nullptr;
    return visual != nullptr && visual->IsEnabled() ? visual : nullptr;
}
} // namespace

void PopupArranger::AddPopup(Vellum::Component* popup)
{
    if (popup != nullptr)
    {
        m_popups.push_back(popup);
    }
}

void PopupArranger::Arrange(float dt)
{
    const Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    // Without a UI manager a 480 x 320 screen is assumed, which makes r exactly 70.
    Arrange(dt, ui != nullptr ? Vector2(ui->GetScreenSize().x, ui->GetScreenSize().y) : Vector2(480.0f, 320.0f));
}

void PopupArranger::Arrange(float dt, const Vector2& screenSize)
{
    const float half[2] = {screenSize.x * 0.5f, screenSize.y * 0.5f};
    const float r = screenSize.x / 480.0f * 70.0f;
    for (Vellum::Component* component : m_popups)
    {
        Vellum::ComponentVisual* p = EnabledVisual(component);
        if (p == nullptr)
        {
            continue;
        }
        const Vector3 pos = p->GetPosition();
        Vector3 push(0.0f, 0.0f, 0.0f);
        const float at[2] = {pos.x, pos.y};
        float* pushAxis[2] = {&push.x, &push.y};
        for (int a = 0; a < 2; ++a)
        {
            // On a 480 wide screen half is 240 and r is 70, so x = 200 lies 30 past the limit of
            // 170 and gets a push of -30, or -7.5 at 1/60 s.
            if (r - half[a] > at[a])
            {
                *pushAxis[a] += (r - half[a]) - at[a];
            }
            else if (half[a] - r < at[a])
            {
                *pushAxis[a] += (half[a] - r) - at[a];
            }
        }
        Vector3 move = push * (dt * kStiffness);
        for (Vellum::Component* other : m_popups)
        {
            Vellum::ComponentVisual* q = other != component ? EnabledVisual(other) : nullptr;
            if (q == nullptr)
            {
                continue;
            }
            Vector3 d = pos - q->GetPosition();
            const float lengthSquared = d.LengthSquared();
            if (r * r <= lengthSquared)
            {
                continue;
            }
            float length = 1.0f;
            if (lengthSquared > 0.0f)
            {
                length = std::sqrt(lengthSquared);
            }
            else
            {
                const float angle = Vellum::Math::GetGlobalRandom().GetRandomFloat(6.2831853f);
                // A zero vector has no direction, so a random unit vector replaces it; length
                // stays 1 to match it and keeps the division below away from zero.
                d = Vector3(std::cos(angle), std::sin(angle), 0.0f);
            }
            // Dividing by length makes d a unit direction, so the push equals the overlap: at
            // distance 50 with r = 70 it is 20, or 5 at 1/60 s.
            move += d * ((r - length) / length * dt * kStiffness);
        }
        p->SetPosition(pos + move);
    }
}
} // namespace Pulpstrike
