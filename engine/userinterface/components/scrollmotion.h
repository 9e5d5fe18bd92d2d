// Movement helpers shared by the scrolling components (the credits roll, the swipe container): per-frame
// factors applied over a real frame time, the test for a scroller that may share a drag, and the orientation
// names of their "orientation" property.
//
// The factors of those components are given per sixtieth of a second; each helper below gives exactly the
// per-frame rule when frames is 1 and what that many frames in a row would give otherwise, so the feel does
// not change with the display's rate.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/types/asciistring.h"

namespace Vellum
{
class Component;
class ComponentGenericScrollingPane;
class ComponentVisual;

namespace ScrollMotion
{
constexpr float kFramesPerSecond = 60.0f;

// Orientation codes of the scrolling components.
enum Orientation : int
{
    kOrientationUnknown = 0,
    kOrientationHorizontal = 1,
    kOrientationVertical = 2,
};

// factor to the power frames: a per-frame decay.
float DecayOver(float factor, float frames);
// The share of a distance covered over frames when factor of what is left is covered each frame.
float CoveredOver(float factor, float frames);
// factor + factor^2 + ... + factor^frames: the sum of a per-frame movement that decays by factor each frame.
float DecaySum(float factor, float frames);
// One step of a drag over frames: the content covers draggedDelta of the distance still between it and the
// pointer per sixtieth of a second. remaining is that distance at the step's start. Answers the step's
// movement and sets perFrame to that of its last sixtieth (the velocity the scroller keeps).
float DragStep(float remaining, float draggedDelta, float frames, float& perFrame);
// The pull back into [low, high] over frames of a scroller headed for offset u: factor of the overshoot per
// sixtieth of a second; 0 inside the bounds.
float PullBack(float u, float low, float high, float factor, float frames);

// A swipe container or a credits roll: the scrollers that share a drag.
bool IsScroller(const Component* component);
// A press on a scroller that may become its drag: once the pointer, still down, has travelled threshold
// along the scroller's axis, moved is set and the scroller takes the focus, unless a nested scroller that
// is already moving holds it. Answers whether the scroller follows the pointer.
bool TrackDrag(Component* scroller, float travelled, float threshold, bool& moved);
// A touch-down that starts a scroller's drag: the scroller takes the focus unless the press was obscured,
// touchStart and touchCurrent become point and offsetAtTouch the scroll position.
void BeginDrag(ComponentGenericScrollingPane* scroller, const Vector2& point, bool obscured,
               Vector2& touchStart, Vector2& touchCurrent, Vector2& offsetAtTouch);
// A pointer move over a scroller (point in its local space): nothing unless the focus is within it; else
// TrackDrag on the travel along the axis since touchStart, and touchCurrent becomes point when the scroller
// follows the pointer.
void FollowDrag(Component* scroller, bool horizontal, const Vector2& point, const Vector2& touchStart,
                float threshold, bool& moved, Vector2& touchCurrent);
// With autoShow, selecting the page template in the editor shows it in place of the pages (under
// pagesRoot, inside space), and selecting those shows them again.
void ShowTemplateOrPages(bool autoShow, ComponentVisual* pageTemplate, Component* pagesRoot,
                         Component* space);
// The pages' parent inside space ("SwipiePagesRoot"), made when the space has none, guarded against renaming
// and deletion and enabled; null when it cannot be made.
Component* FindOrMakePagesRoot(Component* space);
// 1 for "horizontal", 2 for "vertical" (any case of A to Z), else 0.
int ParseOrientation(const AsciiString& text);
// "Horizontal", "Vertical" or "unknown".
const char* OrientationName(int code);
} // namespace ScrollMotion
} // namespace Vellum
