// Movement helpers shared by the scrolling components.
#include "engine/userinterface/components/scrollmotion.h"

#include "engine/file/stringfunctions_common.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componentgenericscrollingpane.h"
#include "engine/userinterface/componenttype.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cmath>

namespace Vellum
{
namespace ScrollMotion
{
// Stretches per-frame scrolling factors over a step of any length, and decides which scroller
// follows the pointer in a drag. DragStep and PullBack both build on the share that CoveredOver
// computes. In a drag, BeginDrag records the starting point, then FollowDrag measures the travel
// from it and lets TrackDrag decide whether the current touch point advances. The moved flag and
// the touch points belong to the caller, who must pass the same ones through the whole drag.
float DecayOver(float factor, float frames)
{
    if (frames == 1.0f)
    {
        return factor;
    }
    // std::pow of a negative base with a fractional exponent is NaN, hence the 0 for such factors.
    // A factor of 0.9 over 2 frames gives 0.81.
    return factor > 0.0f ? std::pow(factor, frames) : 0.0f;
}

float CoveredOver(float factor, float frames)
{
    // 0 covers nothing and 1 everything whatever the step, and above 1 the power below would get a
    // negative base.
    if (frames == 1.0f || factor <= 0.0f || factor >= 1.0f)
    {
        return factor;
    }
    // What is left shrinks by 1 - factor each frame: 0.2 over 2 frames leaves 0.64, so 0.36 is
    // covered.
    return 1.0f - std::pow(1.0f - factor, frames);
}

float DecaySum(float factor, float frames)
{
    if (frames == 1.0f)
    {
        return factor;
    }
    if (factor <= 0.0f)
    {
        return 0.0f;
    }
    // The closed form below would divide 0 by 0 here; the sum is simply one per frame.
    if (factor == 1.0f)
    {
        return frames;
    }
    // Geometric series: 0.5 over 2 frames gives 0.5 * 0.75 / 0.5 = 0.75, the same as 0.5 + 0.25.
    return factor * (1.0f - std::pow(factor, frames)) / (1.0f - factor);
}

float DragStep(float remaining, float draggedDelta, float frames, float& perFrame)
{
    const float d = remaining * CoveredOver(draggedDelta, frames);
    // The last sixtieth's share of the distance left before it.
    const bool geometric = frames != 1.0f && draggedDelta > 0.0f && draggedDelta < 1.0f;
    // Dividing what is left by 1 - draggedDelta steps back one sixtieth. With remaining 100,
    // draggedDelta 0.5 and 2 frames, d is 75, the 25 left came from 50, and half of that gives 25.
    // Otherwise the step's average is used.
    perFrame = geometric ? (remaining - d) / (1.0f - draggedDelta) * draggedDelta : d / frames;
    return d;
}

float PullBack(float u, float low, float high, float factor, float frames)
{
    // The result is signed, to be added to u: at u = -10 with low 0 and a factor of 0.2, one frame
    // gives +2.
    const float k = CoveredOver(factor, frames);
    if (u < low)
    {
        return (low - u) * k;
    }
    if (u > high)
    {
        return (high - u) * k;
    }
    return 0.0f;
}

bool IsScroller(const Component* component)
{
    const ComponentType* type = component != nullptr ? component->GetTypeInfo() : nullptr;
    return type != nullptr && (type->IsA(UICT_ComponentSwipie) || type->IsA(UICT_ComponentCredits));
}

bool TrackDrag(Component* scroller, float travelled, float threshold, bool& moved)
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    // Checked until the scroller has both the focus and moved set; after that the distance no
    // longer matters.
    if (ui->IsPointerDown() && (!scroller->HasFocus() || !moved))
    {
        if (std::fabs(travelled) >= threshold)
        {
            moved = true;
            Component* holder = ui->GetFocusHolder();
            // IsScroller answers false for null, so the cast is reached only with a real scroller.
            if (!IsScroller(holder) || !static_cast<ComponentGenericScrollingPane*>(holder)->IsMoving())
            {
                scroller->SetFocus();
            }
        }
    }
    // A focus holder that is not a scroller doesn't stop the content from following, even before
    // the threshold is reached.
    return scroller->HasFocus() || !IsScroller(ui->GetFocusHolder());
}

void BeginDrag(ComponentGenericScrollingPane* scroller, const Vector2& point, bool obscured,
               Vector2& touchStart, Vector2& touchCurrent, Vector2& offsetAtTouch)
{
    if (!obscured)
    {
        scroller->SetFocus();
    }
    // Recorded for an obscured press too, so a later move still measures from this point.
    touchStart = point;
    touchCurrent = point;
    offsetAtTouch = scroller->GetScrollPosition();
}

void FollowDrag(Component* scroller, bool horizontal, const Vector2& point, const Vector2& touchStart,
                float threshold, bool& moved, Vector2& touchCurrent)
{
    if (!scroller->IsFocusWithin())
    {
        return;
    }
    const float travelled = horizontal ? point.x - touchStart.x : point.y - touchStart.y;
    if (TrackDrag(scroller, travelled, threshold, moved))
    {
        touchCurrent = point;
    }
}

void ShowTemplateOrPages(bool autoShow, ComponentVisual* pageTemplate, Component* pagesRoot, Component* space)
{
    if (!autoShow || pageTemplate == nullptr)
    {
        return;
    }
    const bool templateSelected = pageTemplate->IsSelectedInEditor();
    const bool pagesSelected = (pagesRoot != nullptr && pagesRoot->IsSelectedInEditor()) ||
                               (space != nullptr && space->IsSelectedInEditor());
    // Acts only when exactly one side is selected; with both or neither, the current visibility
    // stays.
    if (pagesSelected != templateSelected)
    {
        pageTemplate->SetEnabled(templateSelected);
        if (pagesRoot != nullptr)
        {
            pagesRoot->SetEnabled(pagesSelected);
        }
    }
}

Component* FindOrMakePagesRoot(Component* space)
{
    static const char kPagesRootId[] = "SwipiePagesRoot";
    Component* root = space->FindChild(kPagesRootId);
    if (root == nullptr)
    {
        root = UserInterfaceManager::GetInstance()->CreateChildComponent(
            space, Component::GetStaticType().GetName(), kPagesRootId);
    }
    // Applied to a root that was found as well as to a new one, so each call also shows pages that
    // were disabled.
    if (root != nullptr)
    {
        root->SetCanRename(false);
        root->SetCanDelete(false);
        root->SetEnabled(true);
    }
    return root;
}

int ParseOrientation(const AsciiString& text)
{
    if (StrCompareNoCase(text.c_str(), "horizontal") == 0)
    {
        return kOrientationHorizontal;
    }
    if (StrCompareNoCase(text.c_str(), "vertical") == 0)
    {
        return kOrientationVertical;
    }
    return kOrientationUnknown;
}

const char* OrientationName(int code)
{
    switch (code)
    {
    case kOrientationHorizontal:
        return "Horizontal";
    case kOrientationVertical:
        return "Vertical";
    default:
        return "unknown";
    }
}
} // namespace ScrollMotion
} // namespace Vellum
