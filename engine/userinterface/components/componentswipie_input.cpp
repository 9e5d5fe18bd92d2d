// The swipe container's touch input (taps, drags shared with nested scrollers), loading and property changes.
#include "engine/userinterface/components/componentswipie.h"

#include "engine/userinterface/components/componentswipiepage.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cmath>

namespace Vellum
{
namespace
{
// A release whose last frame moved less than this along the axis (and that never started a drag) is a tap.
constexpr float kTapVelocity = 3.0f;
} // namespace

// ---- input -----------------------------------------------------------------------------------------------

void ComponentSwipie::BeginTouch(const Vector2& point, bool& handled, bool obscured)
{
    // An inactive or inert container leaves the touch unhandled and returns before any drag state
    // changes.
    if (!IsActive() || m_inert)
    {
        handled = false;
        return;
    }
    ScrollMotion::BeginDrag(this, point, obscured, m_touchStart, m_touchCurrent, m_offsetAtTouch);
    SetState(SwipieState::Dragged);
    // Cleared before the hit test, so that a touch that lands on no page leaves -1 and
    // HandleTouchUp cannot report a page from an earlier touch.
    m_tappedPage = -1;
    Component* hit = nullptr;
    if (m_pagesRoot != nullptr && m_pagesRoot->FindLastHitChild(TransformPoint(point), &hit) &&
        hit != nullptr)
    {
        if (ComponentSwipiePage* page = hit->Cast<ComponentSwipiePage>(); page != nullptr)
        {
            m_tappedPage = page->GetIndex();
        }
    }
    handled = true;
}

void ComponentSwipie::HandleTouchDown(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    BeginTouch(point, handled, false);
}

// Starts the same drag as HandleTouchDown; only the obscured flag passed on to
// ScrollMotion::BeginDrag differs.
void ComponentSwipie::HandleTouchDownObscured(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    BeginTouch(point, handled, true);
}

void ComponentSwipie::HandleTouchMoved(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)handled;
    ScrollMotion::FollowDrag(this, IsHorizontal(), point, m_touchStart, m_startMovementThreshold.GetValue(),
                             m_moved, m_touchCurrent);
}

void ComponentSwipie::HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)handled;
    // Without focus the point is ignored. FollowDrag is not called here, so this path does not set
    // m_moved itself.
    if (HasFocus())
    {
        m_touchCurrent = point;
    }
}

void ComponentSwipie::HandleTouchUp(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)point;
    if (!IsActive() || m_inert)
    {
        handled = false;
        return;
    }
    // Drift is dropped in one case: a tap on a page other than the current one while
    // m_scrollToTappedPage is set. With current page 1, a tap on page 3 raises the page-tapped
    // event with 3 and then makes 3 the target; a tap on page 1 raises the highlighted-page event
    // and still drifts.
    bool drift = true;
    // The speed is compared without its sign: -2.9 still counts as a tap, 3.0 in either direction
    // does not.
    if (!m_moved && std::fabs(Axis(m_velocity)) < kTapVelocity && m_tappedPage >= 0)
    {
        bool tapHandled = false;
        if (m_currentPage.GetValue() == m_tappedPage)
        {
            m_onHighlightedPageTappedEvent.Invoke(this, tapHandled);
        }
        else
        {
            int tapped = m_tappedPage;
            m_onPageTappedEvent.Invoke(this, tapped, tapHandled);
            if (m_scrollToTappedPage.GetValue())
            {
                drift = false;
                SetTargetPage(m_tappedPage);
            }
        }
        m_tappedPage = -1;
    }
    if (drift)
    {
        ReleaseDrift();
    }
    m_moved = false;
    ReleaseFocus();
    handled = true;
}

void ComponentSwipie::HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)point;
    (void)handled;
    // A release outside is never a tap, so it goes straight to the drift. m_tappedPage may keep
    // its value here, because the next BeginTouch clears it.
    if (m_inert)
    {
        return;
    }
    ReleaseDrift();
    m_moved = false;
    ReleaseFocus();
}

// ---- loading and properties ------------------------------------------------------------------------------

void ComponentSwipie::HandleFinishedLoading(Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    if (m_pagesRoot == nullptr)
    {
        FindScrollableSpace(); // a container cloned rather than instantiated (inside a page of another)
    }
    // Tested after FindScrollableSpace, which can itself set m_inert when the space is missing.
    if (m_inert)
    {
        return;
    }
    if (int(m_pages.size()) != NumPagesWanted())
    {
        ResizePageArray_Internal();
    }
    SetOrientation(ScrollMotion::ParseOrientation(m_orientationName.GetValue()));
    if (m_snapToPages.GetValue())
    {
        m_pendingInitialSnap = true;
    }
    m_seenScrollVersion = GetMoveCount() - 1; // forces one refresh of the current page
}

void ComponentSwipie::HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry,
                                            bool& handled)
{
    // Changes to other components are passed over, and so are values set before initialisation:
    // HandleFinishedLoading brings pages and orientation in line with those.
    if (component != this || !IsInitialised() || m_inert)
    {
        return;
    }
    if (m_numPages == entry)
    {
        ResizePageArray_Internal();
        handled = true;
    }
    else if (m_currentPage == entry)
    {
        ApplyCurrentPage(m_currentPage.GetValue());
        NotifyCurrentPageChanged();
    }
    else if (m_targetPage == entry)
    {
        // Reported before the snap sets the property back to -1, so listeners see the page asked for.
        const int target = m_targetPage.GetValue();
        // A negative target raises no event and is not remembered as the previous one: targets 2,
        // -1, 4 report a change to 2, then one from 2 to 4.
        if (target >= 0)
        {
            m_onTargetPageChangedEvent.Invoke(this, m_previousTargetPage, target);
            m_previousTargetPage = target;
        }
        BeginSnapToPage(target);
    }
    else if (m_orientationName == entry)
    {
        SetOrientation(ScrollMotion::ParseOrientation(m_orientationName.GetValue()));
    }
    else if (m_childrenCodeGenerated == entry)
    {
        for (ComponentSwipiePage* page : m_pages)
        {
            // Covers the pages that exist now; pages added later get the same flag in
            // ResizePageArray_Internal.
            page->SetSerializable(!m_childrenCodeGenerated.GetValue());
        }
    }
}
} // namespace Vellum
