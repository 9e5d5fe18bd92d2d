// The swipe container: its properties and events, the movement state machine (drag, drift, snap,
// scroll-to), paging and the fading scrollbar.
#include "engine/userinterface/components/componentswipie.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/components/componentswipiepage.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Vellum
{
using ScrollMotion::CoveredOver;
using ScrollMotion::DecayOver;
using ScrollMotion::DecaySum;
using ScrollMotion::kFramesPerSecond;

namespace
{
// The starting best distance of the nearest-page search.
constexpr float kFarAway = 10000000.0f;

// This getter and the four after it build their string on first use and return the same object
// from then on, so UpdateScrollbar can look names up every frame without constructing strings.
const AsciiString& ScrollbarId()
{
    static const AsciiString s_id("scrollbar");
    return s_id;
}
const AsciiString& ScrollbarContainerId()
{
    static const AsciiString s_id("scrollbarContainer");
    return s_id;
}
const AsciiString& ColourName()
{
    static const AsciiString s_name("colour");
    return s_name;
}
const AsciiString& WidthName()
{
    static const AsciiString s_name("width");
    return s_name;
}
const AsciiString& HeightName()
{
    static const AsciiString s_name("height");
    return s_name;
}

// A channel of 255 at factor 0.25 gives 63.75 and is stored as 63. The factor must stay between 0
// and 1: a larger one could push a channel past what a u8 holds.
Colour Scaled(Colour colour, float factor)
{
    // Channels truncate toward zero; alpha stays.
    return Colour(u8(float(colour.r) * factor), u8(float(colour.g) * factor), u8(float(colour.b) * factor),
                  colour.a);
}
} // namespace

// Fetching the parent's type inside the initialiser makes sure it is built before this one. The
// static keeps one address for the whole run, which m_typeInfo points to.
const ComponentType& ComponentSwipie::GetStaticType()
{
    static const ComponentType s_type("ComponentSwipie", UICT_ComponentSwipie,
                                      &ComponentGenericScrollingPane::GetStaticType());
    return s_type;
}

ComponentSwipie::ComponentSwipie()
{
    // Runs after the base constructors, so this type replaces any they stored.
    m_typeInfo = &GetStaticType();
    RegisterEvent("OnCurrentPageChangedEvent", &m_onCurrentPageChangedEvent);
    RegisterEvent("OnCurrentPageChangedEventEx", &m_onCurrentPageChangedEventEx);
    RegisterEvent("OnTargetPageChangedEvent", &m_onTargetPageChangedEvent);
    RegisterEvent("OnPageTappedEvent", &m_onPageTappedEvent);
    RegisterEvent("OnHighlightedPageTappedEvent", &m_onHighlightedPageTappedEvent);
    RegisterEvent("OnPageArrayChangedEvent", &m_onPageArrayChangedEvent);

    m_numPages.Register(this, "numPages", 0);
    m_autoShowTemplate.Register(this, "autoShowTemplate", true);
    m_childrenCodeGenerated.Register(this, "childrenCodeGenerated", false);
    m_draggedMovementDelta.Register(this, "draggedMovementDelta", 0.95f);
    m_outOfBoundsMovementDraggedDelta.Register(this, "outOfBoundsMovementDraggedDelta", 0.8f);
    m_outOfBoundsMovementDriftDelta.Register(this, "outOfBoundsMovementDriftDelta", 0.4f);
    m_driftDelta.Register(this, "driftDelta", 0.65f);
    m_scrollToDelta.Register(this, "scrollToDelta", 0.25f);
    m_snapToPagesDelta.Register(this, "snapToPagesDelta", 0.4f);
    m_startMovementThreshold.Register(this, "startMovementThreshold", 3.5f);
    m_stopMovementThreshold.Register(this, "stopMovementThreshold", 0.0001f);
    m_detentNotchParent.Register(this, "detentNotchParent", 0.5f);
    m_detentNotchContent.Register(this, "detentNotchContent", 0.5f);
    m_snapToPages.Register(this, "snapToPages", true);
    m_clampAllRowsVisible.Register(this, "clampAllRowsVisible", false);
    m_currentPage.Register(this, "currentPage", 0);
    // -1 means that no target page is asked for; BeginSnapToPage puts it back to -1 once it has
    // taken a page.
    m_targetPage.Register(this, "targetPage", -1);
    m_orientationName.Register(this, "orientation", AsciiString("horizontal"));
    m_pageDimmingEnabled.Register(this, "pageDimmingEnabled", false);
    m_pageDimmingRange.Register(this, "pageDimmingRange", 5);
    m_minDimmedColour.Register(this, "minDimmedColour", Scaled(Colour::White, 0.25f));
    m_maxDimmedColour.Register(this, "maxDimmedColour", Scaled(Colour::White, 0.75f));
    m_highlightedColour.Register(this, "highlightedColour", Scaled(Colour::White, 1.0f));
    m_pageDimmingRate.Register(this, "pageDimmingRate", 0.15f);
    m_pageHighlightingRate.Register(this, "pageHighlightingRate", 0.55f);
    m_scrollToTappedPage.Register(this, "scrollToTappedPage", false);
    m_scrollbarFadeInRate.Register(this, "scrollbarFadeInRate", 2.0f);
    m_scrollbarFadeOutRate.Register(this, "scrollbarFadeOutRate", 2.0f);
    m_scrollbarFadeOutWait.Register(this, "scrollbarFadeOutWait", 0.5f);
    m_scrollbarBaseAlpha.Register(this, "scrollbarBaseAlpha", 255.0f);
    m_minScrollbarPercentageSize.Register(this, "minScrollbarPercentageSize", 0.05f);

    // The container follows a drag that began on a component above it (a button on a page).
    SetReceivesUnfocusedMoves(true);
    SetReceivesObscuredTouchDown(true);

    m_onTouchDownEvent.Add(this, &ComponentSwipie::HandleTouchDown);
    m_onTouchDownObscuredEvent.Add(this, &ComponentSwipie::HandleTouchDownObscured);
    m_onTouchUpEvent.Add(this, &ComponentSwipie::HandleTouchUp);
    m_onTouchUpHeldOutsideEvent.Add(this, &ComponentSwipie::HandleTouchUpHeldOutside);
    m_onTouchMovedOutsideEvent.Add(this, &ComponentSwipie::HandleTouchMovedOutside);
    m_onTouchMovedEvent.Add(this, &ComponentSwipie::HandleTouchMoved);
    m_onFinishedLoadingEvent.Add(this, &ComponentSwipie::HandleFinishedLoading);
    // Added after all the Register calls above, so setting up the defaults cannot reach
    // HandlePropertyChanged on a half-built container.
    m_onPropertyChangedEvent.Add(this, &ComponentSwipie::HandlePropertyChanged);
}

ComponentSwipie::~ComponentSwipie()
{
    // The pages die with the tree after this: they must not call back into a container that is gone.
    for (ComponentSwipiePage* page : m_pages)
    {
        page->SetOwner(nullptr);
    }
}

// The content has to be found first, because the pages are built inside it and the position reset
// uses it without a null check. An inert container leaves before any of that.
void ComponentSwipie::OnInstantiated()
{
    ComponentGenericScrollingPane::OnInstantiated();
    FindScrollableSpace();
    if (m_inert)
    {
        return;
    }
    // Offsets are measured from a content position of zero, so any position the content came with
    // is discarded.
    GetScrollableSpace()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    ResizePageArray_Internal();
    InvalidateLayout();
}

// Starts from Component's own dump, not the direct parent's. The 96 characters of the line buffer
// hold a label and even the longest float that %f can print.
AsciiString ComponentSwipie::DumpMembers()
{
    AsciiString out = Component::DumpMembers();
    char line[96];
    out += "\nswipieState = ";
    out += StateName(m_state);
    std::snprintf(line, sizeof(line), "\nscrolledPos = %f", double(GetScrollOffset()));
    out += line;
    std::snprintf(line, sizeof(line), "\nscrollDiff = %f", double(Axis(m_velocity)));
    out += line;
    std::snprintf(line, sizeof(line), "\nsnPDesScroll = %f", double(m_snapTarget));
    out += line;
    return out;
}

// The switch has no default, so a compiler can warn when a new state is left out. A value outside
// the enum, such as 4, falls through to "unknown".
const char* ComponentSwipie::StateName(SwipieState state)
{
    switch (state)
    {
    case SwipieState::Idle:
        return "Idle";
    case SwipieState::Dragged:
        return "Dragged";
    case SwipieState::Drifting:
        return "Drifting";
    case SwipieState::SnapToPage:
        return "SnapToPage";
    case SwipieState::ScrollingTo:
        return "ScrollingTo";
    }
    return "unknown";
}

void ComponentSwipie::FirePageArrayChanged()
{
    m_onPageArrayChangedEvent.Invoke(this);
}

// ---- offsets and bounds ----------------------------------------------------------------------------------

float ComponentSwipie::GetScrollOffset() const
{
    return Axis(GetScrollPosition());
}

void ComponentSwipie::SetScrollOffset(float offset)
{
    // The cross axis is always written as 0. An orientation that is not horizontal, including
    // unknown, counts as vertical here and in the other axis helpers.
    SetScrollPosition(IsHorizontal() ? Vector2(offset, 0.0f) : Vector2(0.0f, offset));
}

float ComponentSwipie::ContentSize() const
{
    const ComponentScrollableSpace* space = GetScrollableSpace();
    if (space == nullptr)
    {
        return 0.0f;
    }
    return IsHorizontal() ? space->GetWidth() : space->GetHeight();
}

float ComponentSwipie::ParentNotch() const
{
    return ViewSize() * m_detentNotchParent.GetValue();
}

int ComponentSwipie::NumPagesWanted() const
{
    // A negative "numPages" counts as no pages.
    return std::max(0, m_numPages.GetValue());
}

// The one test for "at rest": the movement code applies it to step lengths and velocities, so
// "stopMovementThreshold" also decides how long ProjectDrift loops.
bool ComponentSwipie::IsStopped(float value) const
{
    return FloatNearlyZero(value, m_stopMovementThreshold.GetValue());
}

float ComponentSwipie::GetPageTargetOffset(int index) const
{
    // With a view of 400, a parent notch of 0.5 and pages 200 long whose notch is in the middle,
    // page 0 has its notch at 100 and target 200 - 100 = 100, page 1 has -100 and page 2 has -300.
    // Targets fall as the index rises.
    return ParentNotch() - GetPageExtent(index).notch;
}

float ComponentSwipie::GetMinOffset() const
{
    // The last page has the lowest target, so it sets the lower bound. With "clampAllRowsVisible"
    // the plain content bounds apply even though the container still snaps.
    if (m_snapToPages.GetValue() && !m_clampAllRowsVisible.GetValue() && !m_pages.empty())
    {
        return GetPageTargetOffset(int(m_pages.size()) - 1);
    }
    // Content of 1000 in a view of 400 gives -600. Content shorter than the view gives 0, the same
    // as the upper bound, so it has no room to scroll.
    return std::min(0.0f, ViewSize() - ContentSize());
}

float ComponentSwipie::GetMaxOffset() const
{
    if (m_snapToPages.GetValue() && !m_clampAllRowsVisible.GetValue() && !m_pages.empty())
    {
        return GetPageTargetOffset(0);
    }
    return 0.0f;
}

// ---- state and paging ------------------------------------------------------------------------------------

void ComponentSwipie::SetState(SwipieState state)
{
    // Setting the same state again raises nothing, so callers need not check first.
    if (state == m_state)
    {
        return;
    }
    const SwipieState old = m_state;
    // Stored before the events go out, so a listener that asks for the state sees the new one.
    // Changes between two moving states are silent: Dragged, Drifting, SnapToPage, Idle makes one
    // start and one stop.
    m_state = state;
    if (old == SwipieState::Idle)
    {
        FireScrollStarted();
    }
    else if (state == SwipieState::Idle)
    {
        FireScrollStopped();
    }
}

void ComponentSwipie::ScrollTo(float offset)
{
    // A request made during a drag is dropped, not kept for later. The offset is not clamped here;
    // UpdateMovement ends the scroll when it runs past a bound.
    if (m_inert || offset == m_scrollToTarget || m_state == SwipieState::Dragged)
    {
        return;
    }
    m_scrollToTarget = offset;
    SetState(SwipieState::ScrollingTo);
}

void ComponentSwipie::GoToPage(int page, bool jump)
{
    m_currentPage.SetValue(page);
    if (jump)
    {
        // Reads the snap target that the page change is expected to have set through
        // BeginSnapToPage, so the property has to be written before this line.
        SetScrollOffset(m_snapTarget);
    }
}

void ComponentSwipie::SetTargetPage(int page)
{
    m_targetPage.SetValue(page);
}

int ComponentSwipie::GetCurrentPage() const
{
    return m_currentPage.GetValue();
}

void ComponentSwipie::SetNumPages(int count)
{
    m_numPages.SetValue(count);
}

void ComponentSwipie::SetOrientation(int code)
{
    if (code == m_orientation)
    {
        return;
    }
    // Stored before the name is written, so a handler of that write that calls back with the same
    // code returns at once.
    m_orientation = code;
    m_orientationName.SetValue(AsciiString(ScrollMotion::OrientationName(code)));
    InvalidateLayout();
}

// Without pages the result keeps its defaults: not found, target 0, index -1. The strict
// comparison gives a tie to the lower index: with targets 100 and -100, offset 0 picks page 0.
ComponentSwipie::NearestPage ComponentSwipie::FindNearestPage(float offset) const
{
    NearestPage nearest;
    float best = kFarAway;
    for (int i = 0; i < int(m_pages.size()); ++i)
    {
        const float target = GetPageTargetOffset(i);
        const float distance = std::fabs(target - offset);
        if (distance < best)
        {
            best = distance;
            nearest = {true, target, i};
        }
    }
    return nearest;
}

// Plays the drift forward in whole sixtieths of a second until the velocity counts as stopped, and
// returns the offset reached. From 0 with velocity 10 and decay 0.5 it adds 5, 2.5, 1.25 and so
// on, ending just short of 10.
float ComponentSwipie::ProjectDrift(float t, float v, float decay) const
{
    // With a decay of 1 or more the velocity would never die down and the loop would not end.
    // Written as a negated range so that NaN is turned away too.
    if (!(decay >= 0.0f && decay < 1.0f))
    {
        return t;
    }
    while (!IsStopped(v))
    {
        v *= decay;
        t += v;
    }
    return t;
}

// Picks the page a released drift should end on, given where it would stop by itself (projected)
// and where it is now (t). A drift that reaches another page's neighbourhood takes that page; a
// shorter one still never turns back while there is a page ahead.
float ComponentSwipie::ChooseSnapTarget(float projected, float t) const
{
    const NearestPage atRest = FindNearestPage(projected);
    const NearestPage now = FindNearestPage(t);
    if (atRest.index != now.index)
    {
        return atRest.target;
    }
    if ((projected < t) == (atRest.target < t))
    {
        return atRest.target; // the page's notch lies ahead in the direction of motion
    }
    // Both offsets are nearest the same page, but its notch is already behind. With targets 100,
    // -100 and -300, t = -110 and projected = -150 both pick page 1; the motion is towards lower
    // offsets, so page 2 at -300 is taken. Lower offsets mean higher indices.
    const int next = t - projected >= 0.0f ? atRest.index + 1 : atRest.index - 1;
    if (next >= 0 && next < int(m_pages.size()))
    {
        return GetPageTargetOffset(next);
    }
    return atRest.target;
}

// Adjusts the release velocity once so that the plain drift in UpdateMovement comes to rest on a
// page. Without "snapToPages" the velocity is left as it is.
void ComponentSwipie::ReleaseDrift()
{
    if (!m_snapToPages.GetValue())
    {
        return;
    }
    float& v = IsHorizontal() ? m_velocity.x : m_velocity.y;
    const float t = GetScrollOffset();
    const float low = GetMinOffset();
    const float high = GetMaxOffset();
    if (t < low)
    {
        // The overshoot becomes velocity back towards the bound: at -320 with a lower bound of
        // -300 the velocity gains 20. The upper bound mirrors this.
        v -= t - low;
        return;
    }
    if (t > high)
    {
        v -= t - high;
        return;
    }
    if (IsStopped(v))
    {
        v = 0.0f;
        return;
    }
    const float projected = ProjectDrift(t, v, m_driftDelta.GetValue());
    // A drift that would leave the bounds keeps its speed; the pull-back in UpdateMovement brings
    // it back and the snap follows.
    if (projected < low || projected > high)
    {
        return;
    }
    if (projected == t)
    {
        // Nowhere to scale towards (no decay): come to rest here and let the snap pick the page.
        v = 0.0f;
        return;
    }
    const float target = ChooseSnapTarget(projected, t);
    // The distance drifted is proportional to the starting velocity, so scaling one scales the
    // other. From -110 with a projected stop at -150 and a target of -300 the factor is -190 / -40
    // = 4.75. The check above keeps the divisor from being zero.
    v *= (target - t) / (projected - t); // the geometric drift of the next frames ends on target
}

void ComponentSwipie::BeginSnapToPage(int page)
{
    if (m_pages.empty() || page == -1)
    {
        return;
    }
    const int last = int(m_pages.size()) - 1;
    // Apart from -1, which was turned away above, an index out of range goes to the last page,
    // negative ones included: with three pages, both -2 and 7 become 2.
    if (page < 0 || (page >= last && page != 0))
    {
        page = last;
    }
    // Set before the state, so listeners of the scroll start already see where the container is
    // headed.
    m_snapTarget = GetPageTargetOffset(page);
    SetState(SwipieState::SnapToPage);
    m_targetPage.SetValue(-1);
}

// Starts a snap only for a page not yet known as current. Update records the page under the notch
// in m_knownCurrentPage before writing the property, so a page change that came from scrolling
// does not start a snap of its own.
void ComponentSwipie::ApplyCurrentPage(int page)
{
    if (m_pages.empty() || page == m_knownCurrentPage)
    {
        return;
    }
    m_knownCurrentPage = page;
    if (m_previousCurrentPage == -1)
    {
        // The first page applied becomes its own predecessor, so -1 is not reported as the page
        // left behind.
        m_previousCurrentPage = page;
    }
    BeginSnapToPage(page);
}

void ComponentSwipie::NotifyCurrentPageChanged()
{
    bool handled = false;
    m_onCurrentPageChangedEvent.Invoke(this, handled);
    // Read after the first event, whose listeners may have changed the page. The first event goes
    // out on every call, the second only when the page differs from the one last reported.
    const int current = m_currentPage.GetValue();
    if (current != m_previousCurrentPage)
    {
        m_onCurrentPageChangedEventEx.Invoke(this, m_previousCurrentPage, current);
    }
    m_previousCurrentPage = current;
}

// ---- update and movement ---------------------------------------------------------------------------------

void ComponentSwipie::Update(float dt)
{
    ComponentVisual::Update(dt);
    if (!IsInitialised() || m_inert)
    {
        return;
    }
    // Pages that other code handed to the UI manager for deletion are no longer ours.
    for (size_t i = m_pages.size(); i-- > 0;)
    {
        if (m_pages[i]->IsMarkedForDeletion())
        {
            DropPage(m_pages[i]);
        }
    }
    UpdateTemplateDisplay();
    if (m_pendingInitialSnap)
    {
        // Forgetting the known page lets ApplyCurrentPage through even if that page was applied
        // before, so m_snapTarget is fresh when the offset is set from it.
        m_knownCurrentPage = -1;
        ApplyCurrentPage(m_currentPage.GetValue());
        SetScrollOffset(m_snapTarget); // the first frame shows the current page
        m_pendingInitialSnap = false;
    }
    UpdateMovement(dt);
    // The current page and page visibility depend on the scroll position, so they are worked out
    // again only after it has moved. The known page is stored before "currentPage" is written, for
    // the guard in ApplyCurrentPage.
    if (GetMoveCount() != m_seenScrollVersion)
    {
        UpdateHighlightedPage();
        m_knownCurrentPage = m_highlightedPage;
        m_currentPage.SetValue(m_highlightedPage);
        UpdatePageVisibility();
        m_seenScrollVersion = GetMoveCount();
    }
    // These two run even when nothing scrolled, since their fades go on after the content has come
    // to rest.
    UpdatePageDimming(dt);
    UpdateScrollbar(dt);
}

void ComponentSwipie::UpdateTemplateDisplay()
{
    ScrollMotion::ShowTemplateOrPages(m_autoShowTemplate.GetValue(), m_pageTemplate, m_pagesRoot,
                                      GetScrollableSpace());
}

// Computes one step from the state at the start of the frame, adds the pull-back at the bounds,
// then decides whether the state ends. The flags below are taken once, so a snap begun in this
// step first moves the content in the next frame.
void ComponentSwipie::UpdateMovement(float dt)
{
    const float draggedDelta = m_draggedMovementDelta.GetValue();
    const float driftDelta = m_driftDelta.GetValue();
    const bool snap = m_snapToPages.GetValue();
    const float t = GetScrollOffset();
    const float low = GetMinOffset();
    const float high = GetMaxOffset();

    // Ends a drag whose pointer is no longer down even if no touch-up changed the state. Beyond a
    // bound the velocity is dropped, so only the pull-back moves the content.
    if (m_state == SwipieState::Dragged && !UserInterfaceManager::GetInstance()->IsPointerDown())
    {
        SetState(SwipieState::Drifting);
        if (t < low || t > high)
        {
            m_velocity = Vector2(0.0f, 0.0f);
        }
    }
    // Also keeps frames above zero for the divisions below, and turns NaN away.
    if (!(dt > 0.0f))
    {
        return; // no time passed: nothing moves and the velocity stands
    }
    // The factors are per sixtieth of a second.
    const float frames = dt * kFramesPerSecond;
    const bool dragged = m_state == SwipieState::Dragged;
    const bool drifting = m_state == SwipieState::Drifting;
    const bool snapping = m_state == SwipieState::SnapToPage;
    const bool scrolling = m_state == SwipieState::ScrollingTo;
    const float v = Axis(m_velocity);

    // d is this step's movement; w the movement per sixtieth of a second at the step's end, kept as the
    // velocity (at 60 frames a second the two are the same).
    float d = 0.0f;
    float w = 0.0f;
    if (dragged)
    {
        // The distance still missing to keep the content under the finger. Touched at 300 with the
        // offset at -100 and now at 250, the content belongs at -150; if it is at -120, -30
        // remains.
        const float remaining = Axis(m_touchCurrent) - Axis(m_touchStart) + Axis(m_offsetAtTouch) - t;
        d = ScrollMotion::DragStep(remaining, draggedDelta, frames, w);
    }
    // For a snapping container with "snapToPages" on, these values are replaced further down by
    // the step towards m_snapTarget.
    if (!dragged && (drifting || snapping))
    {
        d += v * DecaySum(driftDelta, frames);
        w += v * DecayOver(driftDelta, frames);
    }
    if (scrolling)
    {
        const float step = (m_scrollToTarget - t) * CoveredOver(m_scrollToDelta.GetValue(), frames);
        d += step;
        // Turns the step back into movement per sixtieth of a second: 30 covered in two frames is
        // a velocity of 15.
        w += step / frames;
    }

    // Measured from where the step would end, so an overshoot is already countered in the frame in
    // which it happens.
    const float pullBack = ScrollMotion::PullBack(t + d, low, high,
                                                  dragged ? m_outOfBoundsMovementDraggedDelta.GetValue()
                                                          : m_outOfBoundsMovementDriftDelta.GetValue(),
                                                  frames);

    // The scroll has arrived, or is too slow to matter. With snapping on, the nearest page takes
    // over, since the requested offset need not be a page's target.
    if (scrolling && IsStopped(d))
    {
        if (snap)
        {
            m_snapTarget = FindNearestPage(t).target;
            SetState(SwipieState::SnapToPage);
        }
        else
        {
            d = w = 0.0f;
            SetState(SwipieState::Idle);
        }
    }
    if (scrolling && pullBack != 0.0f)
    {
        // Scrolling never carries the content past an end: it stops where the pull-back leaves it.
        d = w = 0.0f;
        SetState(SwipieState::Idle);
    }
    if (!dragged && snap && snapping)
    {
        // Assigned, not added, so the remaining drift velocity cannot carry the content past the
        // page.
        d = (m_snapTarget - t) * CoveredOver(m_snapToPagesDelta.GetValue(), frames);
        w = d / frames;
        if (IsStopped(d))
        {
            d = w = 0.0f;
            SetState(SwipieState::Idle);
        }
    }
    // Both parts must have stopped: content beyond a bound with no velocity of its own is still
    // being pulled back and has to stay in Drifting.
    if (m_state == SwipieState::Drifting && IsStopped(d) && IsStopped(pullBack))
    {
        if (snap)
        {
            m_snapTarget = FindNearestPage(t).target;
            SetState(SwipieState::SnapToPage);
        }
        else
        {
            d = w = 0.0f;
            SetState(SwipieState::Idle);
        }
    }
    (IsHorizontal() ? m_velocity.x : m_velocity.y) = w;
    // At rest the scroll position is not written, so Update finds no move and skips the page work.
    if (d + pullBack != 0.0f)
    {
        SetScrollOffset(t + d + pullBack);
    }
}

// Places the bar from the scroll range, sizes it by the visible share of the content, then fades
// it. A container without a bar returns early.
void ComponentSwipie::UpdateScrollbar(float dt)
{
    // The bar's track is the container itself when "scrollbar" is a direct child, otherwise
    // "scrollbarContainer".
    ComponentVisual* track = this;
    Component* found = FindChild(ScrollbarId());
    if (found == nullptr)
    {
        Component* holder = FindChild(ScrollbarContainerId());
        track = holder != nullptr ? holder->Cast<ComponentVisual>() : nullptr;
        found = track != nullptr ? track->FindChild(ScrollbarId()) : nullptr;
    }
    ComponentVisual* bar = found != nullptr ? found->Cast<ComponentVisual>() : nullptr;
    if (bar == nullptr || track == nullptr)
    {
        return;
    }
    const bool horizontal = IsHorizontal();
    const float trackLength = horizontal ? track->GetWidth() : track->GetHeight();
    // The bar's thickness is its least length, so it never gets shorter than it is wide.
    const float minLength = horizontal ? bar->GetHeight() : bar->GetWidth();
    const float low = GetMinOffset();
    const float high = GetMaxOffset();
    // 0 at the highest offset, where the first page rests, and 1 at the lowest. With bounds 100
    // and -700, offset -100 gives -200 / -800 = 0.25. Equal bounds would divide by zero, so the
    // bar is centred instead.
    const float fraction = low != high ? (GetScrollOffset() - high) / (low - high) : 0.5f;
    const float content = ContentSize();
    float share = content != 0.0f ? ViewSize() / content : 1.0f;
    share = share <= m_minScrollbarPercentageSize.GetValue() ? m_minScrollbarPercentageSize.GetValue()
                                                             : std::min(share, 1.0f);
    // A view of 400 on content of 1000 has a share of 0.4; at fraction 0.25 the bar runs from 0.15
    // to 0.55, which is 60 to 220 on a track of 400.
    const float start = fraction * (1.0f - share);
    const float end = start + share;
    // Each end is clamped on its own, so the bar shrinks against the track's end when the content
    // is dragged past a bound: fraction -0.25 with share 0.4 gives -0.15 to 0.25, drawn as 0 to
    // 100 instead of 160 long.
    const float pixelStart =
        start * trackLength > 0.0f ? std::min(start * trackLength, trackLength - minLength) : 0.0f;
    const float pixelEnd =
        end * trackLength > minLength ? std::min(end * trackLength, trackLength) : minLength;
    Vector3 position = bar->GetPosition();
    (horizontal ? position.x : position.y) = pixelStart;
    if (position != bar->GetPosition())
    {
        bar->SetPosition(position);
    }
    const AsciiString& lengthName = horizontal ? WidthName() : HeightName();
    const float length = pixelEnd - pixelStart;
    // Written only when it differs, so a resting bar causes no property write every frame.
    if ((horizontal ? bar->GetWidth() : bar->GetHeight()) != length)
    {
        bar->SetProperty<float>(lengthName, length);
    }

    // A fade-out rate of 0 means that the bar stays fully visible, even when there is nothing to
    // scroll.
    if (m_scrollbarFadeOutRate.GetValue() == 0.0f)
    {
        m_scrollbarAlpha = 1.0f;
    }
    else if (m_state != SwipieState::Idle && share < 1.0f && low != high)
    {
        // Renewed in every moving frame, so the wait is counted from the moment the container
        // stops. With the defaults the bar stays for half a second, then takes another half second
        // to fade out from full.
        m_scrollbarFadeWait = m_scrollbarFadeOutWait.GetValue();
        m_scrollbarAlpha = std::min(1.0f, m_scrollbarAlpha + m_scrollbarFadeInRate.GetValue() * dt);
    }
    else if (m_scrollbarFadeWait > 0.0f)
    {
        m_scrollbarFadeWait -= dt;
    }
    else
    {
        m_scrollbarAlpha = std::max(0.0f, m_scrollbarAlpha - m_scrollbarFadeOutRate.GetValue() * dt);
    }
    const UIPropertyRef<Colour> colour = bar->GetPropertyIfPresent<Colour>(ColourName());
    // A bar without a "colour" property is still placed and sized, but does not fade.
    if (colour.IsNull())
    {
        return;
    }
    const float alpha = m_scrollbarBaseAlpha.GetValue() * m_scrollbarAlpha;
    Colour value = colour.GetValue();
    // Half of 255 is 127.5 and becomes 127. The comparison turns negative values and NaN into 0
    // and the clamp caps the rest, because converting a float outside the range of u8 is
    // undefined.
    value.a = u8(std::clamp(alpha >= 0.0f ? std::trunc(alpha) : 0.0f, 0.0f, 255.0f));
    if (value != colour.GetValue())
    {
        colour.SetValue(value);
    }
}

} // namespace Vellum
