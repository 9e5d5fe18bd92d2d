// The shrinking placeholder of a removed scrolling-menu entry.
#include "game/controls/scrollingmenuitemremoveanimate.h"

#include "game/controls/scrollingmenu.h"

#include <cmath>

namespace Pulpstrike
{
bool ScrollingMenuItemRemoveAnimate::Update(float dt)
{
    const float steps = dt * 60.0f;
    m_height *= steps == 1.0f ? 0.75f : std::pow(0.75f, steps);
    if (m_height > 0.01f)
    {
        return true;
    }
    ScrollingMenu* owner = m_owner;
    if (owner == nullptr)
    {
        return true; // nobody to take it out
    }
    // Find the entry by identity: entries above may have gone since it was made.
    for (int i = 0; i < owner->GetItemCount(); ++i)
    {
        if (owner->GetItem(i) == this)
        {
            owner->RemoveItem(i, false); // deletes this placeholder
            return false;
        }
    }
    return true;
}
} // namespace Pulpstrike
