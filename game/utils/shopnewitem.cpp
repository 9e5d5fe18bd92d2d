// The shop's new-item marker.
#include "game/utils/shopnewitem.h"

namespace Pulpstrike
{
namespace
{
int s_marks = 0;
} // namespace

void MarkShopNewItem()
{
    ++s_marks;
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
