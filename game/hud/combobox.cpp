// The HUD's combo box.
#include "game/hud/combobox.h"

#include "engine/font/font.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/listbox.h"
#include "game/hud/widgetparts.h"

namespace Pulpstrike
{
Vellum::SmartPtr<Vellum::Texture> ComboBox::s_boxTexture;
Vellum::SmartPtr<Vellum::Texture> ComboBox::s_arrowTexture;

// The font is whatever hudFont holds at construction; a later change of that global reaches this
// box only through SetFont. The size is fixed here too: a cell width of 128 at scale 0.5 gives a
// box 64 wide.
ComboBox::ComboBox(const Vector3& position, const Vector3& scale, const std::vector<std::string>* items,
                   Vellum::u16 selected, const char* caption, Vellum::u8 rows, Vellum::u16 fontSize,
                   Vellum::u16 cellWidth, Vellum::u16 cellHeight)
    : m_items(items), m_selected(selected), m_rows(rows), m_caption(caption), m_cellWidth(cellWidth),
      m_cellHeight(cellHeight), m_fontSize(fontSize), m_font(hudFont)
{
    m_position = position;
    m_scale = scale;
    m_layerMask = 128;
    m_width = float(m_cellWidth) * scale.x;
    m_height = float(m_cellHeight) * scale.y;
}

ComboBox::~ComboBox()
{
    // Releasing here takes an open drop-down with the box, so neither the HUD nor the list's
    // callback is left pointing at a deleted object.
    ComboBox::Release();
}

void ComboBox::LoadTextures()
{
    LoadWidgetTexture(s_boxTexture, "box.tex", "ComboBox");
    LoadWidgetTexture(s_arrowTexture, "expand_arrow.tex", "ComboBox");
}

void ComboBox::UnloadTextures()
{
    s_boxTexture = nullptr;
    s_arrowTexture = nullptr;
}

void ComboBox::Release()
{
    CloseList();
    m_font = nullptr;
}

void ComboBox::CloseList()
{
    if (m_listBox == nullptr)
    {
        return;
    }
    if (gameWork.hud != nullptr)
    {
        // Removal must come before the delete, or the HUD would keep a dangling pointer to the
        // list.
        gameWork.hud->RemoveControl(m_listBox);
    }
    delete m_listBox;
    m_listBox = nullptr;
}

void ComboBox::SetPosition(float x, float y)
{
    m_position = Vector3(x, y, 1.0f);
    if (m_listBox != nullptr)
    {
        // The same offset as when the list is opened in Update: with y = 200 and a height of 16
        // the list goes to 183.
        m_listBox->SetPosition(x, y - m_height - 1.0f);
    }
}

void ComboBox::SetFont(Vellum::Font* font)
{
    if (font == nullptr)
    {
        return;
    }
    m_font = font;
    if (m_listBox != nullptr)
    {
        m_listBox->SetFont(font);
    }
}

void ComboBox::SetTextColour(Colour colour)
{
    m_textColour = colour;
    if (m_listBox != nullptr)
    {
        m_listBox->SetTextColour(colour);
    }
}

void ComboBox::OnListSelect()
{
    // A negative selection means no row, and the box then keeps its former choice.
    if (m_listBox != nullptr && m_listBox->GetSelected() >= 0)
    {
        m_selected = m_listBox->GetSelected();
    }
    // The list box is calling this through its own delegate, so deleting it here would destroy an
    // object whose method is still running. The flag leaves the deletion to the next Update.
    m_closeRequested = true;
}

void ComboBox::Update(float dt)
{
    (void)dt;
    // Handled before the touch is polled, so a press in the same update finds no list and opens a
    // new one instead of merely closing the old.
    if (m_closeRequested)
    {
        CloseList();
        m_closeRequested = false;
    }
    const Vector3& p = m_position;
    // The arrow belongs to the touch area: at x = 100 with a width of 128 and an arrow 32 wide at
    // scale 1, the right edge is 196.
    const float right = p.x + m_width / 2.0f + TextureWidth(s_arrowTexture) * m_scale.x;
    if (m_touch.Poll(p.x - m_width / 2.0f, right, p.y - m_height / 2.0f, p.y + m_height / 2.0f) !=
        TouchFollower::STEP_PRESSED)
    {
        return;
    }
    if (m_listBox != nullptr)
    {
        CloseList();
        return;
    }
    // The drop-down's rows have a fixed size of their own; it draws in this box's layer.
    m_listBox = new ListBox(Vector3(p.x, p.y - m_height - 1.0f, -1.0f), m_scale, m_items, m_selected, m_rows,
                            14, 128, 16);
    // This box keeps ownership and deletes the list in CloseList, so the mark is set before the
    // HUD gets the pointer.
    m_listBox->m_notOwned = true;
    m_listBox->SetLayerMasks(m_layerMask);
    m_listBox->SetFont(m_font);
    m_listBox->SetTextColour(m_textColour);
    m_listBox->Init();
    m_listBox->m_onSelect = Vellum::MakeCallee(this, &ComboBox::OnListSelect);
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(m_listBox, false);
    }
}

void ComboBox::Draw(const Vector3* tint)
{
    const Vector3& p = m_position;
    PrintHudText(m_font, m_caption,
                 Vector3(p.x + m_width / 2.0f + 25.0f * m_scale.x, p.y + 7.0f * m_scale.y, 0.0f),
                 TintColour(Colour(255, 255, 0, 255), tint), float(m_fontSize) * m_scale.x, 1);
    const Colour white(255, 255, 255, 255);
    if (s_boxTexture)
    {
        DrawTexturedQuad(s_boxTexture.Get(), Vector3(m_width, m_height, 1.0f), p, white);
    }
    const float arrowWidth = TextureWidth(s_arrowTexture) * m_scale.x;
    if (s_arrowTexture)
    {
        DrawTexturedQuad(s_arrowTexture.Get(), Vector3(arrowWidth, m_height, 1.0f),
                         Vector3(p.x + m_width / 2.0f + arrowWidth / 2.0f, p.y, p.z), white);
    }
    // The index given to the constructor is not checked there, so it is checked here: with three
    // strings, an index of 3 draws the box and arrow without a text.
    if (m_items != nullptr && m_selected >= 0 && m_selected < int(m_items->size()))
    {
        PrintHudText(m_font, (*m_items)[size_t(m_selected)].c_str(),
                     Vector3(p.x - m_width / 2.0f + 5.0f * m_scale.x, p.y + 7.0f * m_scale.y, 0.0f),
                     TintColour(m_textColour, tint), float(m_fontSize) * m_scale.x, 1);
    }
}
} // namespace Pulpstrike
