// One row of the developer menu: its press test and its label.
#include "game/debug/developermenubutton.h"

#include "engine/containers/vector3.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "game/debug/developermenu.h"
#include "game/debug/developermenu_internal.h"

#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
// Keeps a row's label, press flag and unscrolled anchor, and turns touches into one call on the
// owning menu. The menu hands the same scroll to Update, LiesBetween and Draw, so the hit box and
// the label move together. Update sets the flag that its own next call and Draw read.
DeveloperMenuButton::DeveloperMenuButton(const char* label, int actionId, const Vector2& position,
                                         DeveloperMenu* owner)
    : m_barTexture(LoadDeveloperMenuTexture(DeveloperMenu::kBarTextureFile)), m_owner(owner),
      m_actionId(actionId), m_buttonPos(position), m_text(MakeDeveloperMenuText("", true))
{
    SetLabel(label);
}

DeveloperMenuButton::~DeveloperMenuButton() = default;

void DeveloperMenuButton::SetLabel(const char* text)
{
    std::snprintf(m_label, sizeof(m_label), "%s", text != nullptr ? text : "");
    if (m_text)
    {
        m_text->SetText(m_label);
    }
}

bool DeveloperMenuButton::Contains(const Vector2& point, float scroll) const
{
    const float bottom = m_buttonPos.y + scroll;
    // The anchor is the box's middle in x but its bottom in y: at y 100 with a scroll of 36, the
    // row takes touches from 136 to 172.
    return std::fabs(point.x - m_buttonPos.x) <= kHalfWidth && point.y >= bottom && point.y <= bottom + kRowHeight;
}

bool DeveloperMenuButton::LiesBetween(float bottom, float top, float scroll) const
{
    const float own = m_buttonPos.y + scroll;
    return own >= bottom && own + kRowHeight <= top;
}

void DeveloperMenuButton::Update(float scroll)
{
    const bool wasPressed = m_pressed;
    // Cleared before the drag test, so a drag forgets the press and lifting the finger afterwards
    // fires nothing.
    m_pressed = false;
    if (m_owner->IsDragging())
    {
        return;
    }
    for (int slot = 0; slot < kTouchSlots; ++slot)
    {
        if (IsTouchActive(slot) && Contains(TouchPoint(slot), scroll))
        {
            m_pressed = true;
            break;
        }
    }
    // A finger that slides off while still down has already cleared the flag, so its later lift
    // does not count.
    if (wasPressed && !m_pressed && !AnyTouchActive())
    {
        m_owner->OnButtonPressed(m_actionId);
    }
}

void DeveloperMenuButton::Draw(float scroll) const
{
    if (!m_barTexture || !m_text)
    {
        return;
    }
    const Vector3 at(m_buttonPos.x + kLabelOffsetX, m_buttonPos.y + scroll + kLabelOffsetY, 0.0f);
    m_text->Draw(at, m_pressed ? kPressedScale : 1.0f, 0.0f, DeveloperMenu::kAlignLabel);
}
} // namespace Pulpstrike
