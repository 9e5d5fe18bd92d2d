// The game's touch-driven vertical list: items stacked downwards from the menu's zero line, dragged by a
// touch, flung so that they come to rest on an item boundary, sprung back past either end, eased until an
// item's top edge sits on the zero line, and tapped to bring an item into place or, once it is in place, to
// call its callback. The shop pages and the leaderboard rows are its items.
#pragma once

#include "engine/containers/vector3.h"
#include "game/hud/hudcontrol.h"

#include <vector>

namespace Pulpstrike
{
class ScrollingMenuItem;

// HUD units throughout (origin at the screen centre, y up). The items' origin is m_position - m_scroll: a
// negative scroll moves the content up. The rates and gains are per 1/60 s: an update of dt applies each
// factor f as f^(60 dt), so the numbers below are exact at 60 updates a second.
//
// Touches come from the game's 16-slot touch table (gameWork.touches). While a touch drags the list, the
// blade slices nothing (kSlashNoSlicing in SlashEntity::s_slashModFlags).
//
// The HUD never deletes a menu (Reset sets m_notOwned); its owner does. The menu owns its items. Main thread
// only.
class ScrollingMenu : public HUDControl
{
public:
    // A rectangle relative to the menu's position.
    struct Rect
    {
        float left;
        float top;
        float right;
        float bottom;
    };

    ScrollingMenu();
    ~ScrollingMenu() override;

    void Init() override { Reset(); }
    void Release() override { Clear(); }
    // Forgets the touch, the motion and the tapped item; the items stay.
    void Reset() override;
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // Every item's Draw in list order.
    void Draw(const Vector3* tint) override;
    void Update(float dt) override;
    int GetControlType() const override { return kTypeScrollingMenu; }
    void OnPauseChanged() override {}
    // Forgets the tracked touch (the game was suspended); the pressed item and the blade stay as they are.
    void CancelTouch() override;

    // The item whose top edge was nearest the zero line in the last layout; the list must not be empty
    // (asserted).
    ScrollingMenuItem* GetItemClosestToZero() const;
    int GetItemClosestToZeroIndex() const { return m_itemClosestToZero; }
    virtual float GetHeight() const { return m_height; }
    virtual float GetWidth() const { return m_width; }
    virtual void SetHeight(float height) { m_height = height; }
    // Also sets the pickup rectangle to w wide and the hold rectangle to 1.25 w wide.
    virtual void SetWidth(float width);
    virtual void SetFlingHeight(float height) { m_flingHeight = height; }
    virtual float GetFlingHeight() const { return m_flingHeight; }

    // Appends item (owned from now on) and returns it.
    ScrollingMenuItem* AddItem(ScrollingMenuItem* item);
    // Deletes every item and lets the blade slice again; the totals stay (callers reset them).
    void Clear();
    // Deletes the item at index (asserted in range) and recomputes the total height. With eraseEntry the
    // list entry goes too; otherwise the caller takes it out at once.
    void RemoveItem(int index, bool eraseEntry);
    // Replaces the item at index (asserted in range) by a placeholder of its size that shrinks away.
    void RemoveItemAnimated(int index);
    // The list came to rest on an item in the last update.
    bool IsSettled() const { return m_settled; }
    // The items are drawn only inside rect (relative to the menu's position, like the pickup rectangle), cut
    // to it by the display's scissor: a list under a frame keeps its rows off the frame's border.
    void SetDrawClip(const Rect& rect);
    // The items are drawn wherever they lie (the default).
    void ClearDrawClip() { m_hasDrawClip = false; }
    bool HasDrawClip() const { return m_hasDrawClip; }

    int GetItemCount() const { return int(m_list.size()); }
    ScrollingMenuItem* GetItem(int index) const { return m_list[size_t(index)]; }
    float GetTotalHeight() const { return m_totalHeight; }
    const Vector3& GetScroll() const { return m_scroll; }
    const Vector3& GetVelocity() const { return m_velocity; }
    float GetSpeedScale() const { return m_speedScale; }
    int GetTouchIndex() const { return m_touchIndex; }
    int GetTargetIndex() const { return m_targetIndex; }
    bool HasMoved() const { return m_moved; }

    bool m_itemsTouchable = true; // items are offered presses
    bool m_clipToView = false;    // cull items against the menu's own view, not the whole screen
    Vector3 m_scroll{0.0f, 0.0f, 0.0f};
    Rect m_pickupRect; // where a new press is picked up
    Rect m_holdRect;   // where a tracked touch stays tracked

protected:
    // The first item, in list order, that takes a press by the slot; null when items are not touchable.
    ScrollingMenuItem* FindPressedItem(int touchIndex);

    float m_totalHeight = 0.0f;
    float m_totalWidth = 0.0f;
    std::vector<ScrollingMenuItem*> m_list; // owned

private:
    void PickUpTouch();
    void EndTracking();
    void ChooseTappedItem();
    void ScaleFlingToBoundary();
    void Drag();
    // Places the items; returns the distance of the chosen item's top edge above the zero line.
    float Layout(ScrollingMenuItem*& targetItem);
    void Spring(float delta, float dt);
    int FindTouch(const Rect& rect, int preferred) const;

    int m_touchIndex = -1;
    Vector3 m_touchStart{0.0f, 0.0f, 0.0f};
    Vector3 m_scrollAtPress{0.0f, 0.0f, 0.0f};
    Vector3 m_velocity{0.0f, 0.0f, 0.0f}; // per 1/60 s; only y moves
    float m_flingHeight;
    float m_height;
    float m_width;
    int m_itemClosestToZero = 0;
    int m_targetIndex = -1;
    float m_speedScale = 1.0f;
    bool m_moved = false;
    bool m_settled = false;
    ScrollingMenuItem* m_pressedItem = nullptr; // not owned
    Rect m_drawClip{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_hasDrawClip = false;
};
} // namespace Pulpstrike
