// One touch of the game's touch table followed by a small HUD widget (check box, radio button, slider,
// scroller, list and combo box): taken only when it is pressed inside the widget in this frame, so a touch that
// slides onto the widget is not; its position kept while it is down.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
// Plain data. Main thread only.
struct TouchFollower
{
    enum Step
    {
        STEP_NONE,     // no touch followed
        STEP_PRESSED,  // a touch was pressed inside the rectangle in this frame and is followed from now on
        STEP_HELD,     // the followed touch is still down
        STEP_RELEASED, // the followed touch has ended: no longer followed; position is its last place while down
    };

    // One widget update: takes or follows the touch against the rectangle (edges included) and copies the
    // followed touch's table entry (x, y and its state in z) into position while it is down.
    Step Poll(float minX, float maxX, float minY, float maxY);
    // Poll, answering whether the followed touch has just ended with its last place inside the rectangle: a
    // tap that began and ended on the widget.
    bool PollTap(float minX, float maxX, float minY, float maxY);
    // Forgets the followed touch.
    void Cancel() { touchId = -1; }

    int touchId = -1;
    Vector3 position{0.0f, 0.0f, 0.0f};
};

// Whether p lies inside the rectangle, edges included.
bool IsInsideRect(const Vector3& p, float minX, float maxX, float minY, float maxY);
} // namespace Pulpstrike
