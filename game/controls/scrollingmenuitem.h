// One entry of a ScrollingMenu: its place (written by the menu's layout), size, colour, optional label and the
// callback a tap on it calls. The base of the shop's entries, the leaderboard rows and the shrinking
// placeholder a removed entry leaves behind.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/types/delegates/delegate.h"

#include <memory>

namespace Pulpstrike
{
class ScrollingMenu;
class ScrollingMenuItem;

// The callback every item starts with: logs "clicked".
void LogItemClicked(ScrollingMenuItem* item);

// Positions are HUD units (origin at the screen centre, y up). Main thread only.
class ScrollingMenuItem
{
public:
    using Callback = Vellum::Delegate1<void, ScrollingMenuItem*>;

    ScrollingMenuItem();
    // The defaults, then callback, a copy of label (null: none), height and width.
    ScrollingMenuItem(float height, float width, const char* label, const Callback& callback);
    ScrollingMenuItem(const ScrollingMenuItem&) = delete;
    ScrollingMenuItem& operator=(const ScrollingMenuItem&) = delete;
    virtual ~ScrollingMenuItem();

    virtual float GetHeight() const { return m_height; }
    virtual float GetWidth() const { return m_width; }
    virtual void SetHeight(float height) { m_height = height; }
    virtual void SetWidth(float width) { m_width = width; }
    // The item's centre, written by the owner's layout every update.
    virtual void SetPosition(const Vector3& position) { m_position = position; }
    virtual void FreeLabel();
    // The owner is not owned; AddItem sets it.
    virtual void SetOwner(ScrollingMenu* owner) { m_owner = owner; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    // False takes the item out of the owner's list (it has deleted itself through RemoveItem by then).
    virtual bool Update(float dt);
    // Keeps a copy of label; null clears it.
    virtual void SetLabel(const char* label);
    // The label centred on the item in hudFont, size 30, clipped to the owner's view; nothing without a
    // label or while hudFont is not loaded.
    virtual void Draw();
    virtual void OnPressCancelled() {}
    // Whether the item takes a press by the touch slot; no item does.
    virtual bool TestTouch(int touchIndex);
    virtual void OnPressReleased() {}

    void SetCallback(const Callback& callback) { m_callback = callback; }
    // Calls the callback with this item when one is bound.
    void InvokeCallback();

    const char* GetLabel() const { return m_label.get(); }
    const Vector3& GetPosition() const { return m_position; }
    ScrollingMenu* GetOwner() const { return m_owner; }
    bool IsVisible() const { return m_visible; }

    Colour m_colour{255, 255, 255, 255};
    Vector3 m_labelOffset{0.0f, 0.0f, 0.0f};

protected:
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    ScrollingMenu* m_owner = nullptr;
    float m_height = 25.0f;
    float m_width = 0.0f;
    bool m_visible = false;
    Callback m_callback;
    std::unique_ptr<char[]> m_label;
};
} // namespace Pulpstrike
