// Movement helpers shared by the scrolling components (the credits roll, the swipe container): per-frame
// factors applied over a real frame time, the test for a scroller that may share a drag, and the orientation
// names of their "orientation" property.
//
// The factors of those components are given per sixtieth of a second; each helper below gives exactly the
// per-frame rule when frames is 1 and what that many frames in a row would give otherwise, so the feel does
// not change with the display's rate.
#pragma once

#include "engine/types/asciistring.h"

namespace Vellum
{
class Component;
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
// A swipe container or a credits roll: the scrollers that share a drag.
bool IsScroller(const Component* component);
// A press on a scroller that may become its drag: once the pointer, still down, has travelled threshold
// along the scroller's axis, moved is set and the scroller takes the focus, unless a nested scroller that
// is already moving holds it. Answers whether the scroller follows the pointer.
bool TrackDrag(Component* scroller, float travelled, float threshold, bool& moved);
// With autoShow, selecting the page template in the editor shows it in place of the pages (under
// pagesRoot, inside space), and selecting those shows them again.
void ShowTemplateOrPages(bool autoShow, ComponentVisual* pageTemplate, Component* pagesRoot, Component* space);
// The pages' parent inside space ("SwipiePagesRoot"), made when the space has none, guarded against renaming
// and deletion and enabled; null when it cannot be made.
Component* FindOrMakePagesRoot(Component* space);
// 1 for "horizontal", 2 for "vertical" (any case of A to Z), else 0.
int ParseOrientation(const AsciiString& text);
// "Horizontal", "Vertical" or "unknown".
const char* OrientationName(int code);
} // namespace ScrollMotion
} // namespace Vellum
