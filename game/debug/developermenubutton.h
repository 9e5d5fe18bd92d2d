// One row of the developer menu: a text label with an action id that fires when a touch that rested on the
// row is lifted, unless the page was dragged meanwhile.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/texture/texture2d.h"
#include "engine/types/referencecounter.h"

#include <memory>

namespace Vellum
{
class FancyBakedString;
}

namespace Pulpstrike
{
class DeveloperMenu;

// Positions are play-field units (origin at the screen centre, y up). Main thread only.
class DeveloperMenuButton
{
public:
    // Half the width and the height of a row's hit box, and the label's offset from the row's anchor.
    static constexpr float kHalfWidth = 160.0f;
    static constexpr float kRowHeight = 36.0f;
    static constexpr float kLabelOffsetX = -144.0f;
    static constexpr float kLabelOffsetY = 8.0f;
    static constexpr float kPressedScale = 1.4f;
    static constexpr int kLabelCapacity = 256;

    // position is the row's anchor (its box's left-middle x and bottom y before scrolling); owner outlives
    // the button. Loads the bar texture (only its presence matters: without it the button draws nothing)
    // and bakes the label in the game's font when there is one.
    DeveloperMenuButton(const char* label, int actionId, const Vector2& position, DeveloperMenu* owner);
    ~DeveloperMenuButton();
    DeveloperMenuButton(const DeveloperMenuButton&) = delete;
    DeveloperMenuButton& operator=(const DeveloperMenuButton&) = delete;

    // Copies text (cut to 255 characters) as the label and bakes it.
    void SetLabel(const char* text);
    const char* GetLabel() const { return m_label; }
    int GetActionId() const { return m_actionId; }
    bool IsPressed() const { return m_pressed; }
    const Vector2& GetPosition() const { return m_buttonPos; }

    // Whether point lies in the row's box with the page scrolled by scroll (bounds included).
    bool Contains(const Vector2& point, float scroll) const;
    // Whether the row's box, with the page scrolled by scroll, lies wholly between the heights bottom and
    // top.
    bool LiesBetween(float bottom, float top, float scroll) const;
    // The press test of one update: pressed while an active touch is on the row and the page is not being
    // dragged; when the last touch is lifted off a pressed row, the owner's OnButtonPressed gets the id.
    void Update(float scroll);
    // Draws the label (larger while pressed) with the page scrolled by scroll; nothing without the bar
    // texture.
    void Draw(float scroll) const;

private:
    Vellum::SmartPtr<Vellum::Texture2D> m_barTexture;
    DeveloperMenu* m_owner; // not owned
    int m_actionId;
    bool m_pressed = false;
    char m_label[kLabelCapacity] = {};
    Vector2 m_buttonPos;
    std::unique_ptr<Vellum::FancyBakedString> m_text; // null without the game's font
};
} // namespace Pulpstrike
