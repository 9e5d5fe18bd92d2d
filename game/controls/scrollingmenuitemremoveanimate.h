// The placeholder a removed scrolling-menu entry leaves: it keeps the entry's height, shrinks it to nothing
// (so the entries below slide up) and then takes itself out of the menu.
#pragma once

#include "game/controls/scrollingmenuitem.h"

namespace Pulpstrike
{
// Main thread only.
class ScrollingMenuItemRemoveAnimate : public ScrollingMenuItem
{
public:
    // index: the list entry it stands in for.
    explicit ScrollingMenuItemRemoveAnimate(int index) : m_index(index) {}
    ~ScrollingMenuItemRemoveAnimate() override = default;

    // The height shrinks by a quarter each 1/60 s; at 0.01 or less the owner deletes this placeholder through
    // RemoveItem and the answer is false (the entry goes).
    bool Update(float dt) override;
    // Draws nothing.
    void Draw() override {}

    int GetIndex() const { return m_index; }

private:
    int m_index;
};
} // namespace Pulpstrike
