// The shop's new-item marker.
#include "game/items/shopnewitem.h"

namespace Pulpstrike
{
namespace
{
int s_marks = 0;
// Constant-initialised: the shop screen installs its listener from a static initialiser.
void (*s_listener)() = nullptr;
} // namespace

void MarkShopNewItem()
{
    ++s_marks;
    // The shop opens at the first unseen row next time.
    if (s_listener != nullptr)
    {
        s_listener();
    }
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

void SetShopNewItemListener(void (*listener)())
{
    s_listener = listener;
}
} // namespace Pulpstrike
