// The scrolling menu's entry: label storage, its callback and its label drawing.
#include "game/controls/scrollingmenuitem.h"

#include "engine/containers/rectangle.h"
#include "engine/debug/debugoutput.h"
#include "engine/font/font.h"
#include "game/controls/scrollingmenu.h"
#include "game/core/gamework.h"
#include "game/hud/widgetparts.h"

#include <cstring>

namespace Pulpstrike
{
// Gives a menu entry its own copy of a label and prints it around the entry's position, cut off at
// the owning menu's edges when there is an owner. The menu's layout supplies the position that
// Draw reads.
void LogItemClicked(ScrollingMenuItem* item)
{
    (void)item;
    Vellum::DebugPrintMessage("clicked\n");
}

ScrollingMenuItem::ScrollingMenuItem() : m_callback(&LogItemClicked) {}

ScrollingMenuItem::ScrollingMenuItem(float height, float width, const char* label, const Callback& callback)
    : m_height(height), m_width(width), m_callback(callback)
{
    // A virtual call inside a constructor stays in this class: a derived class's SetLabel override
    // does not run here.
    SetLabel(label);
}

ScrollingMenuItem::~ScrollingMenuItem() = default;

void ScrollingMenuItem::FreeLabel()
{
    m_label.reset();
}

bool ScrollingMenuItem::Update(float dt)
{
    (void)dt;
    return true;
}

void ScrollingMenuItem::SetLabel(const char* label)
{
    FreeLabel();
    if (label == nullptr)
    {
        return;
    }
    const size_t length = std::strlen(label);
    // The extra byte carries the terminator: "abc" has length 3, so 4 bytes are allocated and
    // copied.
    m_label = std::make_unique<char[]>(length + 1);
    std::memcpy(m_label.get(), label, length + 1);
}

void ScrollingMenuItem::Draw()
{
    if (m_label == nullptr || hudFont == nullptr)
    {
        return;
    }
    const Vector3 position = m_position + m_labelOffset;
    if (m_owner == nullptr)
    {
        PrintHudText(hudFont, m_label.get(), position, m_colour, 30.0f, 15);
        return;
    }
    const Vector3& centre = m_owner->m_position;
    const float halfWidth = m_owner->GetWidth() / 2.0f;
    const float halfHeight = m_owner->GetHeight() / 2.0f;
    // The order is left, top, right, bottom, with y up. A 200 by 100 menu centred on (0, 0) gives
    // -100, 50, 100, -50.
    const VellumRectangleT<float> clip(centre.x - halfWidth, centre.y + halfHeight, centre.x + halfWidth,
                                       centre.y - halfHeight);
    PrintHudText(hudFont, m_label.get(), position, m_colour, 30.0f, 15, &clip);
}

bool ScrollingMenuItem::TestTouch(int touchIndex)
{
    (void)touchIndex;
    return false;
}

void ScrollingMenuItem::InvokeCallback()
{
    // SetCallback accepts an unbound delegate, so it is tested before the call.
    if (!m_callback.IsEmpty())
    {
        m_callback(this);
    }
}
} // namespace Pulpstrike
