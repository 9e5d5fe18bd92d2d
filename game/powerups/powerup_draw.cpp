// The power-up's timer bar, draining as the power runs out.
#include "game/powerups/powerup.h"

#include "engine/display/matrixstack.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/powerups/gamemodifier.h"
#include "game/utils/fullscreenquad.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// The empty part of a draining bar: the bar's own picture, faint.
const Colour kTrackColour(255, 255, 255, 80);
} // namespace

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
    const float y = GetScreenHeight() * 0.5f + height * (hidden - 0.5f) + 1.0f;
    // The bar drains from the right as the power runs out, over a faint track of its full length; a bought
    // power and one without a timed modifier show it full.
    float fraction = 1.0f;
    if (m_purchasableInfo == nullptr)
    {
        float longest = 0.0f;
        for (const GameModifier* modifier : m_modifiers)
        {
            longest = std::max(longest, modifier->GetTimeRemaining());
        }
        const float total = std::max(m_totalTime, longest);
        fraction = total > 0.0f ? std::clamp(longest / total, 0.0f, 1.0f) : 1.0f;
    }
    if (fraction < 1.0f)
    {
        DrawBarPart(*m_barTexture, width, height, m_barOffset, y, 1.0f, kTrackColour);
    }
    if (fraction > 0.0f)
    {
        DrawBarPart(*m_barTexture, width, height, m_barOffset, y, fraction, Colour::White);
    }
}

void PowerUp::DrawBarPart(Vellum::Texture& bar, float width, float height, float x, float y, float fraction,
                          Colour colour)
{
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(width * fraction, height, 0.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(x - width * (1.0f - fraction) * 0.5f, y, 0.0f),
                     Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    bar.Set();
    DrawFullScreenQuad(colour, 0.0f, fraction, 0.0f, 1.0f, nullptr);
    bar.Unset();
}
} // namespace Pulpstrike
