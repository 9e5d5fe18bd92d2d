// The shop's new-item marker.
#include "game/items/shopnewitem.h"

#include "game/screens/shopscreen.h"

namespace Pulpstrike
{
namespace
{
int s_marks = 0;
} // namespace

void MarkShopNewItem()
{
    ++s_marks;
    // The shop opens at the first unseen row next time.
    ShopScreen::MarkNewItemScroll();
}

bool IsShopNewItemMarked()
{
    return s_marks > 0;
}

int GetShopNewItemMarkCount()
{
    return s_marks;
}

void ClearShopNewItemMark()
{
    s_marks = 0;
}
} // namespace Pulpstrike
