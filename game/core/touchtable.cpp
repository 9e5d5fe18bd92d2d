// The touch table's queries.
#include "game/core/touchtable.h"

#include "game/core/gamework.h"

namespace Pulpstrike
{
namespace
{
bool IsInside(const Vector3& p, float minX, float maxX, float minY, float maxY)
{
    // The edges count as inside; a rectangle whose minimum exceeds its maximum contains no point.
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}
} // namespace

bool IsTouchSlot(int slot)
{
    return slot >= 0 && slot < kTouchSlots;
}

int GetTouchState(int slot)
{
    if (!IsTouchSlot(slot))
    {
        return 0;
    }
    const float state = gameWork.touches[slot].z;
    // Released (0) and up (-1) both give 0, so a caller cannot tell them apart here.
    return state == kTouchPressed ? 2 : (state == kTouchHeld ? 1 : 0);
}

int FindTouchInRect(float minX, float maxX, float minY, float maxY, int preferredSlot)
{
    // The slot is checked before it is used as an index, so -1 can be passed for no preference.
    // With slots 2 and 5 both inside, a preference for 5 returns 5, and -1 returns 2.
    if (IsTouchSlot(preferredSlot) && gameWork.touches[preferredSlot].z > 0.0f &&
        IsInside(gameWork.touches[preferredSlot], minX, maxX, minY, maxY))
    {
        return preferredSlot;
    }
    for (int slot = 0; slot < kTouchSlots; ++slot)
    {
        if (gameWork.touches[slot].z > 0.0f && IsInside(gameWork.touches[slot], minX, maxX, minY, maxY))
        {
            return slot;
        }
    }
    return -1;
}
} // namespace Pulpstrike
