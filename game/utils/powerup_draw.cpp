// The power-up's timer bar.
#include "game/utils/powerup.h"

#include "engine/display/matrixstack.h"
#include "game/gamehelpers.h"
#include "game/gamework.h"
#include "game/hud/hud.h"
#include "game/utils/fullscreenquad.h"

namespace Pulpstrike
{
// Draws the timer bar as a textured quad that slides in from the top edge as the fade rises, using
// the world matrix for size and place; it draws nothing at zero fade or without a texture.
void PowerUp::Draw() const
{
    if (m_fade <= 0.0f || m_barTexture == nullptr)
    {
        return;
    }
    const float width = float(m_barTexture->GetInfo().GetWidth());
    const float height = float(m_barTexture->GetInfo().GetHeight());
    const float effectScale = gameWork.hud != nullptr ? gameWork.hud->m_effectScale : 1.0f;
    // Hidden just beyond the top edge at fade 0, just inside it at full fade.
    const float hidden = (1.0f - m_fade * effectScale) * (1.0f - m_fade * effectScale);
    // With height 40 and effect scale 1, fade 0 puts the centre 21 above half the screen height,
    // fade 0.5 (hidden 0.25) 9 below it, and fade 1 19 below it.
    const float y = GetScreenHeight() * 0.5f + height * (hidden - 0.5f) + 1.0f;
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(width, height, 0.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(m_barOffset, y, 0.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    m_barTexture->Set();
    DrawFullScreenQuad(Colour::White, 0.0f, 1.0f, 0.0f, 1.0f, nullptr);
    m_barTexture->Unset();
}
} // namespace Pulpstrike
