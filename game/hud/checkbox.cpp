// The HUD's check box.
#include "game/hud/checkbox.h"

#include "engine/debug/debugreport.h"
#include "game/hud/widgetparts.h"

namespace Pulpstrike
{
namespace
{
constexpr float kHitHalfWidth = 36.0f;
constexpr float kHitHalfHeight = 28.5f;
constexpr float kBoxWidth = 128.0f;
constexpr float kBoxHeight = 64.0f;
} // namespace

Vellum::SmartPtr<Vellum::Texture> CheckBox::s_checked;
Vellum::SmartPtr<Vellum::Texture> CheckBox::s_unchecked;

void CheckBox::LoadTextures()
{
    // Both pictures are static and shared by every check box, so one load serves them all.
    LoadWidgetTexture(s_checked, "checked.tex", "CheckBox");
    LoadWidgetTexture(s_unchecked, "unchecked.tex", "CheckBox");
}

void CheckBox::ReleaseTextures()
{
    s_checked = nullptr;
    s_unchecked = nullptr;
}

void CheckBox::Update(float dt)
{
    (void)dt;
    const Vector3& p = m_position;
    // The touch area is narrower than the picture: for a box at x = 100 a tap counts from 64 to
    // 136, while the picture is drawn 128 wide.
    if (m_touch.PollTap(p.x - kHitHalfWidth, p.x + kHitHalfWidth, p.y - kHitHalfHeight, p.y + kHitHalfHeight))
    {
        // Flipped before the callback runs, so a listener that reads the box sees the new state.
        m_checked = !m_checked;
        DEBUG_LOG("About to call callback");
        if (m_onToggled.IsEmpty())
        {
            DEBUG_LOG("Callback is null");
        }
        m_onToggled();
    }
}

void CheckBox::Draw(const Vector3* tint)
{
    // The label starts 64 to the right of the centre, at x = 164 for a box at 100.
    DrawToggle(tint, m_position.x + kBoxWidth / 2.0f, Vector2(kBoxWidth, kBoxHeight), s_checked, s_unchecked);
}
} // namespace Pulpstrike
