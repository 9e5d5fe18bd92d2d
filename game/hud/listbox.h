// A list of strings in rows, in which the pointer highlights a row and a tap selects it; when it has more
// strings than rows it puts a vertical scroller at its right edge and shows the rows from the scroller's value
// on. The combo box's drop-down, and usable alone. Layer mask 2048 (drawn by no pass of the game task) unless
// the owner sets another through SetLayerMasks.
#pragma once

#include "engine/containers/colour.h"
#include "engine/texture/texture.h"
#include "engine/types/delegates/delegate.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/touchfollower.h"

#include <string>
#include <vector>

namespace Vellum
{
class Font;
}

namespace Pulpstrike
{
class VerticalScroller;

// Sizes are unscaled units times the control's scale: x for widths and font sizes, y for heights. Rows and
// selections are indices into the caller's strings (-1: none), which the caller keeps alive and unchanged
// while the list exists. Main thread only; LoadTextures before the first update.
class ListBox : public HUDControl3d
{
public:
    static constexpr int kControlType = 5;

    // With more strings than rows, a scroller (its value the first row shown, at first keeping the selected
    // string on the third row where the range allows) is made, initialised and added to the HUD; the list owns
    // it.
    ListBox(const Vector3& position, const Vector3& scale, const std::vector<std::string>* items, int selected,
            Vellum::u8 rows, Vellum::u16 fontSize, Vellum::u16 cellWidth, Vellum::u16 cellHeight);
    ~ListBox() override;

    // "box.tex", the row picture, through the localised lookup; a missing one is logged and the rows are drawn
    // without it (their strings still show).
    static void LoadTextures();
    static void UnloadTextures();

    // Takes the scroller out of the HUD and deletes it; the font is forgotten.
    void Release() override;
    void Init() override {}
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // The shown rows from the first: the row picture in light blue under the pointer, blue when selected,
    // else white; each string left-aligned in the text colour times the tint.
    void Draw(const Vector3* tint) override;
    // The pointer over the rows picks the hovered row; a touch pressed on the rows and released on them
    // selects the row it was last over and calls back. A release outside selects nothing.
    void Update(float dt) override;
    int GetControlType() const override { return kControlType; }

    // The position becomes (x, y, 1); the scroller follows to the right edge.
    void SetPosition(float x, float y);
    void SetFont(Vellum::Font* font) { m_font = font; }
    void SetTextColour(Colour colour) { m_textColour = colour; }
    // The list's and its scroller's layer masks.
    void SetLayerMasks(Vellum::u32 mask);
    int GetSelected() const { return m_selected; }
    int GetHovered() const { return m_hovered; }
    // The first row shown: the scroller's value, 0 without one.
    int GetFirstRow() const;
    VerticalScroller* GetScroller() const { return m_scroller; }

    Vellum::Delegate0<void> m_onSelect;

    static Vellum::SmartPtr<Vellum::Texture> s_bar;

private:
    int ShownRows() const;
    // The string under y inside the rows (the bottom edge counts as the last shown row); -1 past the strings.
    int RowAt(float y) const;
    bool IsInsideRows(const Vector3& p) const;
    void PlaceScroller(float x, float y);

    const std::vector<std::string>* m_items = nullptr;
    int m_selected = -1;
    int m_hovered = -1;
    VerticalScroller* m_scroller = nullptr; // owned
    Vellum::Font* m_font = nullptr;         // not owned
    Colour m_textColour{0, 0, 0, 255};
    Vellum::u16 m_cellWidth = 0;
    Vellum::u16 m_cellHeight = 0;
    Vellum::u16 m_fontSize = 0;
    float m_width = 0.0f;
    float m_rowHeight = 0.0f;
    TouchFollower m_touch;
    Vellum::u8 m_rows = 0;
};
} // namespace Pulpstrike
