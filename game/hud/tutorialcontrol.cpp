// The swipe hint's timeline, target tracking and drawing.
#include "game/hud/tutorialcontrol.h"

#include "engine/containers/matrix.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/hudquadbackend.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// HUD units per display pixel; 1 while the display size is unknown.
float PixelScale()
{
    const float height = Vellum::UserInterfaceManager::GetInstance()->GetScreenSize().y;
    return height > 0.0f ? kScreenHeight / height : 1.0f;
}

bool ContainsComponent(const Vellum::Component* root, const Vellum::Component* wanted)
{
    if (root == wanted)
    {
        return true;
    }
    for (const Vellum::Component* child = root->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (ContainsComponent(child, wanted))
        {
            return true;
        }
    }
    return false;
}

} // namespace

TutorialControl::TutorialControl()
{
    LoadLocalizedTexture(m_texture, kHandFile);
    LoadLocalizedTexture(m_rippleTexture, kRippleFile);
    m_layerMask = 8;
}

TutorialControl::~TutorialControl()
{
    if (m_listening)
    {
        Vellum::UserInterfaceManager::GetInstance()->m_onScreenRemoved.Remove(this,
                                                                               &TutorialControl::OnScreenRemoved);
    }
}

void TutorialControl::Init()
{
    m_layerMask = 8;
    if (!m_listening)
    {
        Vellum::UserInterfaceManager::GetInstance()->m_onScreenRemoved.Add(this, &TutorialControl::OnScreenRemoved);
        m_listening = true;
    }
    m_initialised = true;
    Reset();
}

void TutorialControl::OnScreenRemoved(Vellum::ComponentScreen* screen)
{
    // Only pointers are compared: the target may be gone already, the screen is still whole.
    if (m_target != nullptr && screen != nullptr && ContainsComponent(screen, m_target))
    {
        m_target = nullptr;
    }
}

void TutorialControl::RestartWait(Vellum::Component* target)
{
    if (target != nullptr)
    {
        m_target = target;
        RefreshTarget();
    }
    m_clock = -kWait;
}

void TutorialControl::ShortenWait(Vellum::Component* target)
{
    if (m_clock >= 0.0f)
    {
        return;
    }
    if (target != nullptr)
    {
        m_target = target;
        RefreshTarget();
    }
    m_clock = std::min(m_clock + 9.5f, 0.0f);
}

void TutorialControl::ForgetTarget(Vellum::Component* target)
{
    if (m_target == target)
    {
        m_target = nullptr;
    }
}

void TutorialControl::SetPosition(const Vector3& position)
{
    m_position = position;
    m_onRight = position.x > 0.0f;
    m_clock = -kWait;
}

bool TutorialControl::IsHintAllowed() const
{
    return std::fabs(gameWork.menuTransition) > 0.99f || (gameWork.hud != nullptr && gameWork.hud->m_popupAlpha < 1.0f);
}

void TutorialControl::RefreshTarget()
{
    if (m_target == nullptr || !m_target->IsInputEnabled())
    {
        m_target = nullptr;
        return;
    }
    const auto* visual = m_target->Cast<Vellum::ComponentVisual>();
    if (visual == nullptr)
    {
        m_target = nullptr; // nothing to point at
        return;
    }
    m_position = visual->GetWorldPosition();
    m_targetSize = std::max(visual->GetWidth() * visual->GetWorldScale().x,
                            visual->GetHeight() * visual->GetWorldScale().y);
    m_onRight = m_position.x > Vellum::UserInterfaceManager::GetInstance()->GetScreenSize().x / 2.0f;
}

void TutorialControl::Update(float dt)
{
    m_layerMask = 8;
    m_handPosition = Vector3(-1000.0f, -1000.0f, -1000.0f);
    m_handColour = Colour(0, 0, 0, 0);
    const float s = PixelScale();
    if (IsHintAllowed() && m_clock < kShowing)
    {
        m_clock += dt;
        const float k = std::clamp((m_clock - 1.0f) / 0.5f, 0.0f, 1.0f);
        m_handPosition = (Vector3(-0.5f, -0.075f, 0.0f) + Vector3(1.0f, 0.15f, 0.0f) * k) * (s * m_targetSize);
        if (m_onRight)
        {
            m_handPosition.x = -m_handPosition.x;
        }
        m_pressed = 1;
        if (m_clock > 0.0f)
        {
            m_handColour = Colour(255, 255, 255, 255);
            const float lift = -20.0f * s;
            if (m_clock < 0.35f)
            {
                m_handColour.a = Vellum::u8(m_clock / 0.35f * 255.0f);
                m_pressed = 0;
                m_handPosition.y += lift;
            }
            else if (m_clock < 0.6f)
            {
                m_pressed = 0;
                m_handPosition.y += lift * (1.0f - (m_clock - 0.35f) / 0.25f);
            }
            else if (m_clock < 2.25f)
            {
            }
            else if (m_clock < kShowing)
            {
                m_handColour.a = Vellum::u8(255.0f - (m_clock - 2.25f) / 0.5f * 254.0f);
                m_pressed = 0;
                m_handPosition.y += lift;
            }
            else
            {
                m_pressed = 0;
                m_handPosition.y += lift;
                m_clock = -kWait;
            }
        }
    }
    else if (!IsHintAllowed())
    {
        m_clock = -kWait;
    }
    if (m_target == nullptr)
    {
        m_clock = -kWait;
    }
    RefreshTarget();
    m_handPosition += m_position * s - Vector3(GetScreenWidth() / 2.0f, GetScreenHeight() / 2.0f, 0.0f);
    m_handPosition.y = -m_handPosition.y;
}

void TutorialControl::Draw(const Vector3* tint)
{
    (void)tint;
    if (m_clock <= 0.0f)
    {
        return;
    }
    const float d = m_onRight ? -1.0f : 1.0f;
    if (m_rippleTexture != nullptr && m_clock > 0.6f && m_clock < 2.25f)
    {
        for (int i = 0; i < 4; ++i)
        {
            const float f = float(i) + float(int(m_clock * 2000.0f) % 1000) / 1000.0f;
            int alpha = int(std::clamp(255.0f - (f - 3.0f) * 255.0f, 0.0f, 255.0f));
            if (m_clock < 0.85f)
            {
                alpha = int(float(alpha) * (m_clock - 0.6f) / 0.25f);
            }
            else if (m_clock > 2.0f)
            {
                alpha = int(float(alpha) * (1.0f - (m_clock - 2.0f) / 0.25f));
            }
            const float size = (2.0f * f) * (2.0f * f);
            DrawTexturedQuad(m_rippleTexture.Get(), Vector3(size, size, size), m_handPosition,
                             Colour(255, 255, 255, Vellum::u8(std::clamp(alpha, 0, 255))), 0.0f, 1.0f, 0.0f, 1.0f);
        }
    }
    if (m_texture != nullptr)
    {
        const float u = 0.5f * float(m_pressed);
        DrawTexturedQuad(m_texture.Get(), Vector3(d * 96.0f, 96.0f, 1.0f),
                         m_handPosition + Vector3(d * 12.0f, 39.0f, 0.0f), m_handColour, u, u + 0.5f, 0.0f, 1.0f);
    }
}
} // namespace Pulpstrike
