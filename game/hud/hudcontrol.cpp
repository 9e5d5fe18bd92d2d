// The HUD control base and the tint of a control's colour.
#include "game/hud/hudcontrol.h"

#include "engine/debug/debugreport.h"
#include "game/core/gamehelpers.h"

#include <algorithm>

namespace Pulpstrike
{
// Supplies the defaults that controls inherit and the colour arithmetic for tints. The layer draw
// steps forward to the plain ones, so a control overrides whichever level it needs. Close only
// sets flags; the HUD does the removal later.
void IgnoreControlRemoved(HUDControl* control)
{
    (void)control;
}

HUDControl::HUDControl() : m_onRemoved(&IgnoreControlRemoved) {}

HUDControl::~HUDControl()
{
    HUDControl::Release();
}

void HUDControl::DrawBelowLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    (void)layerMask;
    DrawBelow(tint);
}

void HUDControl::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    (void)layerMask;
    Draw(tint);
}

bool HUDControl::Close()
{
    if (m_locked)
    {
        return false;
    }
    // HUD::Update removes a finished control and deletes it unless m_notOwned is set, so clearing
    // that flag hands over the deletion. HUD::CloseAll puts it back for controls it did not own.
    m_finished = true;
    m_notOwned = false;
    return true;
}

Vector3 HUDControl::GetScreenPosition() const
{
    Vector3 position;
    ScreenPoint(position, m_position, Vector3(m_anchor.x, m_anchor.y, 0.0f));
    return position;
}

namespace
{
Vellum::u8 ScaleChannel(Vellum::u8 value, float factor)
{
    // Truncated toward zero, then clamped; a NaN factor gives 0.
    const float product = float(value) * factor;
    // Written as a negation so that NaN, which fails every comparison, is caught before the
    // integer conversion.
    if (!(product > 0.0f))
    {
        return 0;
    }
    // 200 times 1.5 is 300 and gives 255; 101 times 0.5 is 50.5 and gives 50.
    return Vellum::u8(std::min(product, 255.0f));
}
} // namespace

Colour TintColour(Colour colour, const Vector3* tints)
{
    DEBUG_ASSERT(tints);
    if (tints == nullptr)
    {
        return colour;
    }
    return Colour(ScaleChannel(colour.r, tints->x), ScaleChannel(colour.g, tints->y), ScaleChannel(colour.b, tints->z),
                  colour.a);
}

Colour TintToColour(const Vector3* tints)
{
    DEBUG_ASSERT(tints);
    if (tints == nullptr)
    {
        return Colour(255, 255, 255, 255);
    }
    return TintColour(Colour(255, 255, 255, 255), tints);
}
} // namespace Pulpstrike
