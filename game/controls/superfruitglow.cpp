// The super fruit's halo.
#include "game/controls/superfruitglow.h"

#include "game/controls/superfruitcontrol.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/utils/randomint.h"

#include <algorithm>

namespace Pulpstrike
{
// Draws a halo that fades in around a fruit and fades out again once the fruit is sliced or
// removed. Update moves m_intensity, and both the alpha and the drawn size follow from it. The
// fruit is not owned, so Release and OnFruitRemoved unsubscribe before they clear the pointer.
SuperFruitGlow::SuperFruitGlow(Fruit* fruit) : m_fruit(fruit)
{
    m_layerMask = SuperFruitControl::kTextLayer;
    if (m_fruit != nullptr)
    {
        m_fruit->OnRemoved().Add(this, &SuperFruitGlow::OnFruitRemoved);
    }
    m_texture = SuperFruitControl::GetGlowTexture();
    m_rotation = float(RandomIntInRange(10, 170, 0.0f));
    m_scale = Vector3(150.0f, 150.0f, 150.0f);
    m_colour = Colour(255, 255, 255, 0);
}

SuperFruitGlow::~SuperFruitGlow()
{
    SuperFruitGlow::Release();
}

void SuperFruitGlow::Release()
{
    m_texture = nullptr;
    if (m_fruit != nullptr)
    {
        m_fruit->OnRemoved().Remove(this, &SuperFruitGlow::OnFruitRemoved);
        m_fruit = nullptr;
    }
}

bool SuperFruitGlow::Close()
{
    Release();
    return HUDControl::Close();
}

void SuperFruitGlow::OnFruitRemoved(Fruit* fruit)
{
    if (fruit == m_fruit && m_fruit != nullptr)
    {
        m_fruit->OnRemoved().Remove(this, &SuperFruitGlow::OnFruitRemoved);
        m_fruit = nullptr;
    }
    // Outside the test, so the fade starts even when the pointer is already cleared.
    m_fadeOut = true;
}

void SuperFruitGlow::Update(float dt)
{
    // A pause stops the turn and the fade, while the place and colour below are still refreshed.
    if (!gameWork.paused)
    {
        m_rotation += kTurnRate * dt;
        if (m_fruit != nullptr && m_fruit->IsSliced())
        {
            m_fadeOut = true;
        }
        if (m_fadeOut)
        {
            m_intensity -= kFadeRate * dt;
            if (m_intensity <= 0.0f)
            {
                m_intensity = 0.0f;
                m_finished = true;
            }
        }
        else
        {
            m_intensity = std::min(m_intensity + kFadeRate * dt, 1.0f);
        }
    }
    // Without a fruit the halo fades out at its last place.
    if (m_fruit != nullptr)
    {
        m_position = m_fruit->m_position;
        m_position.z = m_fruit->m_effectDepth + kDepthOffset;
    }
    m_colour = Colour(255, 255, 255, Vellum::u8(int(m_intensity * kMaxAlpha)));
}

void SuperFruitGlow::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    (void)layerMask;
    const Vector3 scale = m_scale;
    const float rotation = m_rotation;
    // Draw takes scale and rotation from the members, so they are changed for the two passes and
    // then put back; a scale left multiplied would shrink further with every frame.
    m_scale = scale * m_intensity;
    Draw(tint);
    m_rotation = -rotation;
    Draw(tint);
    m_rotation = rotation;
    m_scale = scale;
}
} // namespace Pulpstrike
