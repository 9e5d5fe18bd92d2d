// The HUD's radio button.
#include "game/hud/radiobutton.h"

#include "game/hud/widgetparts.h"

namespace Pulpstrike
{
// Makes a tap an exclusive choice: Update checks this button and clears its m_group, while Draw
// shows one of two static pictures shared by all buttons.
Vellum::SmartPtr<Vellum::Texture> RadioButton::s_checked;
Vellum::SmartPtr<Vellum::Texture> RadioButton::s_unchecked;

void RadioButton::LoadTextures()
{
    LoadWidgetTexture(s_checked, "checked.tex", "RadioButton");
    LoadWidgetTexture(s_unchecked, "unchecked.tex", "RadioButton");
}

void RadioButton::ReleaseTextures()
{
    s_checked = nullptr;
    s_unchecked = nullptr;
}

void RadioButton::Update(float dt)
{
    (void)dt;
    const float halfWidth = TextureWidth(s_checked) / 2.0f;
    const float halfHeight = TextureHeight(s_checked) / 2.0f;
    // Without the picture's size there is no area to hit, so a touch being followed is dropped.
    if (halfWidth <= 0.0f || halfHeight <= 0.0f)
    {
        m_touch.Cancel();
        return;
    }
    const Vector3& p = m_position;
    // PollTap stands before the m_checked test so that the touch is followed on a checked button
    // too.
    if (m_touch.PollTap(p.x - halfWidth, p.x + halfWidth, p.y - halfHeight, p.y + halfHeight) && !m_checked)
    {
        m_checked = true;
        for (RadioButton* other : m_group)
        {
            other->SetChecked(false);
        }
    }
}

void RadioButton::Draw(const Vector3* tint)
{
    const Vector2 size(TextureWidth(s_checked), TextureHeight(s_checked));
    DrawToggle(tint, m_position.x + 10.0f + size.x / 2.0f, size, s_checked, s_unchecked);
}
} // namespace Pulpstrike
