// The HUD's list box.
#include "game/hud/listbox.h"

#include "engine/font/font.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/verticalscroller.h"
#include "game/hud/widgetparts.h"

#include <algorithm>

namespace Pulpstrike
{
Vellum::SmartPtr<Vellum::Texture> ListBox::s_bar;

// Takes position as the centre of the first row, not of the whole list; the other rows hang below
// it. The strings are not copied, only pointed to.
ListBox::ListBox(const Vector3& position, const Vector3& scale, const std::vector<std::string>* items,
                 int selected, Vellum::u8 rows, Vellum::u16 fontSize, Vellum::u16 cellWidth,
                 Vellum::u16 cellHeight)
    : m_items(items), m_selected(selected), m_font(hudFont), m_cellWidth(cellWidth), m_cellHeight(cellHeight),
      m_fontSize(fontSize), m_rows(rows)
{
    m_position = position;
    m_scale = scale;
    m_layerMask = 2048;
    m_width = float(m_cellWidth) * scale.x;
    m_rowHeight = float(m_cellHeight) * scale.y;
    const int count = m_items != nullptr ? int(m_items->size()) : 0;
    // Covers a null or empty list too: count is 0 then, and any index from 0 up becomes -1.
    if (m_selected >= count)
    {
        m_selected = -1;
    }
    if (count > int(m_rows))
    {
        const int maxScroll = count - int(m_rows);
        // With 10 strings, 4 rows and string 7 selected, maxScroll is 6 and first is 5, so rows 5
        // to 8 show and 7 is the third. With 9 selected, 7 is clamped to 6 and the selected string
        // is on the fourth row.
        const int first = std::clamp(std::max(m_selected, 0) - 2, 0, maxScroll);
        m_scroller = new VerticalScroller(Vector3(0.0f, 0.0f, -1.0f), scale, 0, maxScroll, 1, first, true,
                                          m_rows, 0, Vellum::u16(m_rows * 16));
        m_scroller->m_notOwned = true;
        PlaceScroller(position.x, position.y);
        // PlaceScroller sets z to 1, so this has to come after it.
        m_scroller->m_position.z = -1.0f;
        m_scroller->Init();
        if (gameWork.hud != nullptr)
        {
            gameWork.hud->AddControl(m_scroller, false);
        }
    }
}

ListBox::~ListBox()
{
    ListBox::Release();
}

void ListBox::LoadTextures()
{
    LoadWidgetTexture(s_bar, "box.tex", "ListBox");
}

void ListBox::UnloadTextures()
{
    s_bar = nullptr;
}

void ListBox::Release()
{
    if (m_scroller != nullptr)
    {
        if (gameWork.hud != nullptr)
        {
            // The HUD must let go of the scroller before it is deleted, or it would keep a pointer
            // to freed memory. Clearing the pointer lets the destructor call Release again after
            // an owner has done so.
            gameWork.hud->RemoveControl(m_scroller);
        }
        delete m_scroller;
        m_scroller = nullptr;
    }
    m_font = nullptr;
}

void ListBox::PlaceScroller(float x, float y)
{
    if (m_scroller == nullptr)
    {
        return;
    }
    // The scroller's left edge touches the list's right edge, and its centre lies halfway between
    // the first and the last row: 4 rows of height 20 put it 30 below y.
    m_scroller->m_position = Vector3(x + m_width / 2.0f + m_scroller->m_width / 2.0f,
                                     y - float(int(m_rows) - 1) * m_rowHeight / 2.0f, 1.0f);
}

void ListBox::SetPosition(float x, float y)
{
    m_position = Vector3(x, y, 1.0f);
    PlaceScroller(x, y);
}

void ListBox::SetLayerMasks(Vellum::u32 mask)
{
    m_layerMask = mask;
    if (m_scroller != nullptr)
    {
        m_scroller->m_layerMask = mask;
    }
}

int ListBox::GetFirstRow() const
{
    return m_scroller != nullptr ? m_scroller->m_value : 0;
}

int ListBox::ShownRows() const
{
    const int count = m_items != nullptr ? int(m_items->size()) : 0;
    return std::min(count, int(m_rows));
}

bool ListBox::IsInsideRows(const Vector3& p) const
{
    const float top = m_position.y + m_rowHeight / 2.0f;
    // An empty list still counts as one row high here; RowAt then answers -1. With y 100 and 4
    // shown rows of height 20, the rows reach from 110 down to 30.
    const float bottom = top - m_rowHeight * float(std::max(ShownRows(), 1));
    return IsInsideRect(p, m_position.x - m_width / 2.0f, m_position.x + m_width / 2.0f, bottom, top);
}

// Expects a y that has passed IsInsideRows. With the top at 110, rows of height 20 and first row
// 5, y 75 gives 35 / 20, cut to row 1, and so string 6.
int ListBox::RowAt(float y) const
{
    // Leaving at 0 shown rows also keeps a null m_items from being read below.
    const int shown = ShownRows();
    if (shown <= 0 || m_rowHeight <= 0.0f)
    {
        return -1;
    }
    const float top = m_position.y + m_rowHeight / 2.0f;
    // The bottom edge belongs to the last shown row, not to the one below it.
    const int row = std::min(int((top - y) / m_rowHeight), shown - 1);
    const int index = GetFirstRow() + row;
    return index < int(m_items->size()) ? index : -1;
}

void ListBox::Update(float dt)
{
    (void)dt;
    // A pointer that leaves the rows does not clear m_hovered, so the last row it was over stays
    // highlighted.
    if (IsInsideRows(gameWork.pointerPosition))
    {
        m_hovered = RowAt(gameWork.pointerPosition.y);
    }
    const float top = m_position.y + m_rowHeight / 2.0f;
    const float bottom = top - m_rowHeight * float(std::max(ShownRows(), 1));
    const TouchFollower::Step step =
        m_touch.Poll(m_position.x - m_width / 2.0f, m_position.x + m_width / 2.0f, bottom, top);
    if (step == TouchFollower::STEP_NONE)
    {
        return;
    }
    if (IsInsideRows(m_touch.position))
    {
        m_hovered = RowAt(m_touch.position.y);
    }
    if (step == TouchFollower::STEP_RELEASED && IsInsideRows(m_touch.position))
    {
        const int row = RowAt(m_touch.position.y);
        if (row >= 0)
        {
            // The selection is stored before the callback so that a handler reading GetSelected
            // gets the new row. Tapping the row already selected calls back too.
            m_selected = row;
            m_onSelect();
        }
    }
}

void ListBox::Draw(const Vector3* tint)
{
    if (m_items == nullptr)
    {
        return;
    }
    const int first = GetFirstRow();
    for (int i = 0; i < ShownRows() && first + i < int(m_items->size()); ++i)
    {
        const int index = first + i;
        const Vector3 centre(m_position.x, m_position.y - float(i) * m_rowHeight, m_position.z);
        // Both tests use the string's index, not the row on screen, so the colours move with the
        // strings when the list scrolls. The hovered colour wins over the selected one.
        const Colour colour = index == m_hovered    ? Colour(80, 150, 255, 255)
                              : index == m_selected ? Colour(0, 0, 255, 255)
                                                    : Colour(255, 255, 255, 255);
        if (s_bar)
        {
            DrawTexturedQuad(s_bar.Get(), Vector3(m_width, m_rowHeight, 1.0f), centre, colour);
        }
        PrintHudText(
            m_font, (*m_items)[size_t(index)].c_str(),
            Vector3(m_position.x - m_width / 2.0f + 5.0f * m_scale.x, centre.y + 7.0f * m_scale.y, 0.0f),
            TintColour(m_textColour, tint), float(m_fontSize) * m_scale.x, 1);
    }
}
} // namespace Pulpstrike
