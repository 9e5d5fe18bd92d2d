// The check box's and radio button's common part.
#include "game/hud/togglebox.h"

#include "game/hud/widgetparts.h"

namespace Pulpstrike
{
ToggleBox::ToggleBox(const Vector3& position, const Vector3& scale, const char* label) : m_label(label)
{
    m_position = position;
    m_scale = scale;
    m_layerMask = 128;
}

void ToggleBox::DrawToggle(const Vector3* tint, float labelX, const Vector2& size,
                           const Vellum::SmartPtr<Vellum::Texture>& checked,
                           const Vellum::SmartPtr<Vellum::Texture>& unchecked) const
{
    PrintWidgetLabel(m_label, Vector3(labelX, m_position.y + 10.0f, 0.0f), tint);
    const Vellum::SmartPtr<Vellum::Texture>& box = m_checked ? checked : unchecked;
    if (box && size.x > 0.0f && size.y > 0.0f)
    {
        DrawTextureQuad(box.Get(), m_position, size, Colour(255, 255, 255, 255));
    }
}
} // namespace Pulpstrike
