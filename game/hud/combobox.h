// A one-line selector: a box showing the selected string of the caller's strings, an arrow to its right and a
// caption right of the arrow. A press on the box or the arrow opens a list box below it (the drop-down, drawn
// in the combo box's own layer); a tap on a row selects it and the drop-down closes at the next update; a
// second press closes it without a change.
#pragma once

#include "engine/containers/colour.h"
#include "engine/texture/texture.h"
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
class ListBox;

// The selection is an index into the caller's strings, which the caller keeps alive and unchanged while the
// box exists. Main thread only; LoadTextures (and ListBox::LoadTextures) before the first update.
class ComboBox : public HUDControl3d
{
public:
    static constexpr int kControlType = 5;

    // caption is not copied. Layer mask 128.
    ComboBox(const Vector3& position, const Vector3& scale, const std::vector<std::string>* items,
             Vellum::u16 selected, const char* caption, Vellum::u8 rows, Vellum::u16 fontSize,
             Vellum::u16 cellWidth, Vellum::u16 cellHeight);
    ~ComboBox() override;

    // "box.tex" and "expand_arrow.tex" through the localised lookup; a missing one is logged, not drawn and
    // sized 0.
    static void LoadTextures();
    static void UnloadTextures();

    // Closes the drop-down; the font is forgotten.
    void Release() override;
    void Init() override {}
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // The caption in yellow, the box, the arrow and the selected string, the texts times the tint.
    void Draw(const Vector3* tint) override;
    void Update(float dt) override;
    int GetControlType() const override { return kControlType; }

    // Takes the drop-down out of the HUD and deletes it.
    void CloseList();
    // The position becomes (x, y, 1); an open drop-down follows below.
    void SetPosition(float x, float y);
    // Ignored when null; passed on to an open drop-down.
    void SetFont(Vellum::Font* font);
    void SetTextColour(Colour colour);
    int GetSelected() const { return m_selected; }
    ListBox* GetListBox() const { return m_listBox; }

private:
    // The drop-down's selection becomes the box's; the drop-down closes at the next update.
    void OnListSelect();

    const std::vector<std::string>* m_items = nullptr;
    int m_selected = 0;
    Vellum::u8 m_rows = 0;
    const char* m_caption = nullptr;
    Vellum::u16 m_cellWidth = 0;
    Vellum::u16 m_cellHeight = 0;
    Vellum::u16 m_fontSize = 0;
    float m_width = 0.0f;
    float m_height = 0.0f;
    Vellum::Font* m_font = nullptr; // not owned
    Colour m_textColour{0, 0, 0, 255};
    ListBox* m_listBox = nullptr; // owned
    bool m_closeRequested = false;
    TouchFollower m_touch;

    static Vellum::SmartPtr<Vellum::Texture> s_boxTexture;
    static Vellum::SmartPtr<Vellum::Texture> s_arrowTexture;
};
} // namespace Pulpstrike
