// The widgets' followed touch.
#include "game/hud/touchfollower.h"

#include "game/core/gamework.h"
#include "game/core/touchtable.h"

namespace Pulpstrike
{
TouchFollower::Step TouchFollower::Poll(float minX, float maxX, float minY, float maxY)
{
    Step step = STEP_HELD;
    if (touchId < 0)
    {
        const int found = FindTouchInRect(minX, maxX, minY, maxY, -1);
        if (found < 0 || GetTouchState(found) != 2)
        {
            return STEP_NONE;
        }
        touchId = found;
        step = STEP_PRESSED;
    }
    if (GetTouchState(touchId) == 0)
    {
        touchId = -1;
        return STEP_RELEASED;
    }
    position = gameWork.touches[touchId];
    return step;
}

bool TouchFollower::PollTap(float minX, float maxX, float minY, float maxY)
{
    return Poll(minX, maxX, minY, maxY) == STEP_RELEASED && IsInsideRect(position, minX, maxX, minY, maxY);
}

bool IsInsideRect(const Vector3& p, float minX, float maxX, float minY, float maxY)
{
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}
} // namespace Pulpstrike
