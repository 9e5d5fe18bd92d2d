// The credits roll: its properties, pages, layout with wrapping, drag, drift and automatic scrolling.
#include "engine/userinterface/components/componentcredits.h"

#include "engine/userinterface/components/scrollmotion.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
using ScrollMotion::DecayOver;
using ScrollMotion::DecaySum;
using ScrollMotion::kFramesPerSecond;

namespace
{
// Lays numbered pages end to end in a scrollable space and moves that space by drag, drift or
// automatic speed. Touch handlers only record points and start the Dragged state; UpdateMovement,
// run at each update, does the moving and makes the other state changes. ResolveStructure finds or
// makes the pages' parent and the template, and ResizePageArray then fills m_pages from them, so
// that order matters. For looped content each movement asks for a new layout, where WrapContent
// shifts the pages back into reach while the scroll position runs on.
const char kPageTemplateId[] = "SwipiePageTemplate";
const char kPagePrefix[] = "SwipiePage_";

// Pointer travel along the axis that makes a press a drag.
constexpr float kMoveThreshold = 3.5f;
// Movement in one step that counts as standing still. UpdateMovement uses it for coming to rest
// and for comparing a drift with the automatic speed.
constexpr float kStopThreshold = 0.0001f;
// Share of the automatic speed taken on per sixtieth of a second.
constexpr float kAutoScrollEase = 0.05f;
// The gap between two passes of looped content, as a share of the view.
constexpr float kLoopPeriodScale = 1.1f;
} // namespace

const ComponentType& ComponentCredits::GetStaticType()
{
    static const ComponentType s_type("ComponentCredits", UICT_ComponentCredits,
                                      &ComponentGenericScrollingPane::GetStaticType());
    return s_type;
}

ComponentCredits::ComponentCredits()
{
    m_typeInfo = &GetStaticType();
    m_numPages.Register(this, "numPages", 0);
    m_autoShowTemplate.Register(this, "autoShowTemplate", true);
    m_draggedMovementDelta.Register(this, "draggedMovementDelta", 0.95f);
    m_outOfBoundsMovementDraggedDelta.Register(this, "outOfBoundsMovementDraggedDelta", 0.8f);
    m_outOfBoundsMovementDriftDelta.Register(this, "outOfBoundsMovementDriftDelta", 0.4f);
    m_driftDelta.Register(this, "driftDelta", 0.65f);
    m_autoScrollEnabled.Register(this, "autoScrollEnabled", false);
    m_autoScrollSpeed.Register(this, "autoScrollSpeed", 10.0f);
    m_contentIsLooped.Register(this, "contentIsLooped", true);
    m_orientationName.Register(this, "orientation", AsciiString("horizontal"));
    m_childrenCodeGenerated.Register(this, "childrenCodeGenerated", false);

    // The roll follows a drag that began on a component above it.
    SetReceivesUnfocusedMoves(true);
    // Needed for HandleTouchDownObscured to start a drag when another component lies over the
    // roll.
    SetReceivesObscuredTouchDown(true);

    m_onTouchDownEvent.Add(this, &ComponentCredits::HandleTouchDown);
    m_onTouchDownObscuredEvent.Add(this, &ComponentCredits::HandleTouchDownObscured);
    m_onTouchUpEvent.Add(this, &ComponentCredits::HandleTouchUp);
    m_onTouchUpHeldOutsideEvent.Add(this, &ComponentCredits::HandleTouchUpHeldOutside);
    m_onTouchMovedOutsideEvent.Add(this, &ComponentCredits::HandleTouchMovedOutside);
    m_onTouchMovedEvent.Add(this, &ComponentCredits::HandleTouchMoved);
    m_onFinishedLoadingEvent.Add(this, &ComponentCredits::HandleFinishedLoading);
    m_onPropertyChangedEvent.Add(this, &ComponentCredits::HandlePropertyChanged);
}

// ---- structure -------------------------------------------------------------------------------------------

void ComponentCredits::OnInstantiated()
{
    ComponentGenericScrollingPane::OnInstantiated();
    ResolveStructure();
}

void ComponentCredits::ResolveStructure()
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    if (ComponentScrollableSpace* space = GetScrollableSpace(); space != nullptr)
    {
        m_pagesRoot = ScrollMotion::FindOrMakePagesRoot(space);
    }
    Component* found = FindChild(kPageTemplateId);
    m_pageTemplate = found != nullptr ? found->Cast<ComponentVisual>() : nullptr;
    // Creates a template only when no child has the id. A child of the wrong type is left in place
    // and reported below, so there are never two children with this id from here.
    if (m_pageTemplate == nullptr && found == nullptr)
    {
        Component* created =
            ui->CreateChildComponent(this, ComponentVisual::GetStaticType().GetName(), kPageTemplateId);
        m_pageTemplate = created != nullptr ? created->Cast<ComponentVisual>() : nullptr;
    }
    if (m_pageTemplate != nullptr)
    {
        // Locked because m_pageTemplate is a plain pointer kept between updates and the template
        // is looked up by its id.
        m_pageTemplate->SetCanRename(false);
        m_pageTemplate->SetCanDelete(false);
        m_pageTemplate->SetEnabled(false);
    }
    else
    {
        DEBUG_LOG("ComponentCredits::OnInstantiated> '%s' has a child '%s' that is not a visual: no pages.",
                  GetId().c_str(), kPageTemplateId);
    }
    // Comes last because cloning a page needs both the template and m_pagesRoot.
    ResizePageArray();
    InvalidateLayout();
}

Component* ComponentCredits::GetPage(int index)
{
    // A negative index must stop here: the cast to u32 below would turn -1 into 4294967295 and
    // search for a page of that number.
    if (m_pagesRoot == nullptr || index < 0)
    {
        return nullptr;
    }
    return m_pagesRoot->FindChild(AsciiString::AppendUInt(AsciiString(kPagePrefix), u32(index)));
}

void ComponentCredits::SetNumPages(int count)
{
    // Only writes the property. HandlePropertyChanged resizes the strip once loaded; before that,
    // HandleFinishedLoading notices the difference.
    m_numPages.SetValue(count);
}

void ComponentCredits::ResizePageArray()
{
    const size_t count = size_t(std::max(0, m_numPages.GetValue()));
    // Compares with the pages really held, not the count last asked for, so a strip that ended
    // early is tried again at the next call.
    if (m_pages.size() == count)
    {
        return;
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    // Walks from the end down to count. With 5 pages and a count of 3 it visits indices 4 and 3,
    // then stops.
    for (size_t i = m_pages.size(); i-- > count;)
    {
        Component* page = m_pages[i];
        // Pages may go while events are dispatched (a script that lowers "numPages"): then at the update's
        // end.
        page->SetCanDelete(true);
        if (ui->IsBufferingComponentDeletes())
        {
            ui->DeleteComponentDeferred(page);
        }
        else
        {
            ui->DeleteComponent(page);
        }
    }
    // The list is rebuilt from the tree: pages that stay are found again by id. A page whose
    // deletion is deferred may still be in the tree, but its index is at or past count, so the
    // loop does not look it up.
    m_pages.clear();
    m_pages.reserve(count);
    for (size_t i = 0; i < count && m_pagesRoot != nullptr; ++i)
    {
        const AsciiString id = AsciiString::AppendUInt(AsciiString(kPagePrefix), u32(i));
        Component* found = m_pagesRoot->FindChild(id);
        ComponentVisual* page = found != nullptr ? found->Cast<ComponentVisual>() : nullptr;
        if (found == nullptr && m_pageTemplate != nullptr)
        {
            Component* clone = m_pageTemplate->Clone();
            page = clone != nullptr ? clone->Cast<ComponentVisual>() : nullptr;
            if (page == nullptr)
            {
                break;
            }
            // The template is locked against renaming, so the clone is unlocked before it takes
            // its own id; it is locked again below with the pages that were found.
            page->SetCanRename(true);
            page->SetId(id);
            // The template is kept disabled, so a page cloned from it has to be enabled
            // explicitly.
            page->SetEnabled(true);
            m_pagesRoot->AddChild(page, -1);
            page->FinishLoading();
            // With "childrenCodeGenerated" set, cloned pages are left out of serialization. Pages
            // found in the tree keep their setting until that property changes.
            page->SetSerializable(!m_childrenCodeGenerated.GetValue());
        }
        if (page == nullptr)
        {
            break; // no template, or a child of that id that is not a visual: the strip ends here
        }
        page->SetCanRename(false);
        page->SetCanDelete(false);
        m_pages.push_back(page);
    }
    InvalidateLayout();
}

float ComponentCredits::ContentSize() const
{
    const ComponentScrollableSpace* space = GetScrollableSpace();
    if (space == nullptr)
    {
        return 0.0f;
    }
    return IsHorizontal() ? space->GetWidth() : space->GetHeight();
}

float ComponentCredits::GetMinScrollOffset() const
{
    // For a view of 400 and content of 1000, plain content stops at -600, its end level with the
    // view's end; looped content goes to -1000, just out of sight.
    return m_contentIsLooped.GetValue() ? -ContentSize() : ViewSize() - ContentSize();
}

float ComponentCredits::GetMaxScrollOffset() const
{
    // With a view of 400, looped content may start at 400, just past the far end; plain content
    // stops with its start at the view's start.
    return m_contentIsLooped.GetValue() ? ViewSize() : 0.0f;
}

// ---- layout ----------------------------------------------------------------------------------------------

void ComponentCredits::UpdateLayout()
{
    ComponentScrollableSpace* space = GetScrollableSpace();
    if (space == nullptr)
    {
        return;
    }
    float along = 0.0f;
    if (IsHorizontal())
    {
        float across = GetHeight();
        for (ComponentVisual* page : m_pages)
        {
            // The running length marks the page's edge, and adding the effective origin converts
            // it to the position of the page's origin. Pages 300 and 200 wide get their edges at 0
            // and 300, and the space becomes 500 wide.
            page->SetPosition(Vector3(along, 0.0f, 0.0f) + page->GetEffectiveOrigin());
            along += page->GetWidth();
            // Starts from the roll's own height, so the space is at least as high as the roll and
            // grows for a higher page.
            across = std::max(page->GetHeight(), across);
        }
        space->SetProperty<float>("width", along);
        space->SetProperty<float>("height", across);
    }
    else
    {
        float across = GetWidth();
        for (ComponentVisual* page : m_pages)
        {
            page->SetPosition(Vector3(0.0f, along, 0.0f) + page->GetEffectiveOrigin());
            along += page->GetHeight();
            across = std::max(page->GetWidth(), across);
        }
        space->SetProperty<float>("height", along);
        space->SetProperty<float>("width", across);
    }
    if (m_contentIsLooped.GetValue())
    {
        // Runs after the sizes are written, since the loop period uses them. The pages were just
        // placed from zero, so the shift replaces that of the last layout and does not add to it.
        WrapContent();
    }
}

void ComponentCredits::WrapContent()
{
    ComponentScrollableSpace* space = GetScrollableSpace();
    const VellumRectangleT<float> view = GetLocalRect();
    const VellumRectangleT<float> local = space->GetLocalRect();
    const UIComponentTransform& transform = space->GetLocalTransform();
    const Vector2 corners[4] = {Vector2(local.left, local.top), Vector2(local.right, local.top),
                                Vector2(local.right, local.bottom), Vector2(local.left, local.bottom)};
    // All four corners go through the transform and the box around them is used, so a rotated or
    // scaled space is still compared correctly with the view.
    Vector2 low = UIComponentTransform::TransformPoint2(transform, corners[0]);
    Vector2 high = low;
    for (const Vector2& corner : corners)
    {
        const Vector2 p = UIComponentTransform::TransformPoint2(transform, corner);
        low = Vector2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vector2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    // Content wholly past one edge of the view moves back by the whole periods it has travelled beyond it.
    // A period of zero (no view and no content) has nothing to wrap.
    const auto Offset =
        [](float near, float far, float contentNear, float contentFar, float period, bool& wrapped)
    {
        if (period <= 0.0f)
        {
            return 0.0f;
        }
        float k = 0.0f;
        if (contentNear > far)
        {
            wrapped = true;
            // View 0 to 100 and content 200 long give a period of 310. Content at 120 to 320 gives
            // 320 / 310, so k is 1 and it moves by -310 to -190 to 10, coming in at the near edge.
            // The small addend lets a quotient a rounding error below a whole number count as
            // whole.
            k = std::trunc((contentFar - near) / period + 0.0001f);
        }
        else if (near > contentFar)
        {
            wrapped = true;
            // The mirror case, where k is zero or negative. With the same sizes, content at -220
            // to -20 gives -320 / 310, so k is -1 and it moves by +310 to 90 to 290, coming in at
            // the far edge.
            k = std::trunc((contentNear - far) / period + 0.0001f);
        }
        return -k * period;
    };
    bool wrapped = false;
    const float periodY = (view.bottom - view.top) * kLoopPeriodScale + space->GetHeight();
    const float periodX = (view.right - view.left) * kLoopPeriodScale + space->GetWidth();
    const float oy = Offset(view.top, view.bottom, low.y, high.y, periodY, wrapped);
    const float ox = Offset(view.left, view.right, low.x, high.x, periodX, wrapped);
    // Content can be out of view and still have k at 0: it is in the gap between two passes and
    // stays hidden until a whole period is reached.
    if (!wrapped || (ox == 0.0f && oy == 0.0f))
    {
        return;
    }
    // The pages move, not the space, so the scroll position, the drag offset and the velocity are
    // not disturbed by a wrap.
    for (ComponentVisual* page : m_pages)
    {
        Vector3 position = page->GetPosition();
        position.x += ox;
        position.y += oy;
        page->SetPosition(position);
    }
}

// ---- update and movement ---------------------------------------------------------------------------------

void ComponentCredits::Update(float dt)
{
    // The call names ComponentVisual, so an Update of the scrolling pane in between is not run;
    // the roll's movement comes from UpdateMovement alone.
    ComponentVisual::Update(dt);
    UpdateTemplateDisplay();
    UpdateMovement(dt);
}

void ComponentCredits::UpdateTemplateDisplay()
{
    ScrollMotion::ShowTemplateOrPages(m_autoShowTemplate.GetValue(), m_pageTemplate, m_pagesRoot,
                                      GetScrollableSpace());
}

void ComponentCredits::UpdateMovement(float dt)
{
    const float draggedDelta = m_draggedMovementDelta.GetValue();
    const float outDraggedDelta = m_outOfBoundsMovementDraggedDelta.GetValue();
    const float outDriftDelta = m_outOfBoundsMovementDriftDelta.GetValue();
    const float driftDelta = m_driftDelta.GetValue();
    const bool autoScroll = m_autoScrollEnabled.GetValue();
    const float speed = m_autoScrollSpeed.GetValue();
    const bool looped = m_contentIsLooped.GetValue();

    // This is where a drag ends. The touch-up handlers leave m_state alone, so a drag whose
    // release went to another component ends here too.
    if (m_state == CreditsState::Dragged && !UserInterfaceManager::GetInstance()->IsPointerDown())
    {
        m_state = CreditsState::Drifting;
    }
    if (m_state == CreditsState::AutoScrolling && !autoScroll)
    {
        // Switching automatic scrolling off keeps the current velocity and lets it die away as a
        // drift.
        m_state = CreditsState::Drifting;
    }
    // Written as a negated test so that a dt that is not a number also returns here.
    if (!(dt > 0.0f))
    {
        return; // no time passed: nothing moves and the velocity stands
    }
    // The factors are per sixtieth of a second.
    const float frames = dt * kFramesPerSecond;
    // The three flags hold the state at the start of the step. A change made further down, such as
    // Idle to AutoScrolling, moves the roll only from the next update.
    const bool dragged = m_state == CreditsState::Dragged;
    const bool drifting = m_state == CreditsState::Drifting;
    const bool autoScrolling = m_state == CreditsState::AutoScrolling;
    Vector2 position = GetScrollPosition();
    const float t = Axis(position);
    (IsHorizontal() ? position.y : position.x) = 0.0f;
    const float v = Axis(m_velocity);

    // d is this step's movement; w the movement per sixtieth of a second at the step's end, kept as the
    // velocity (at 60 frames a second the two are the same).
    float d = 0.0f;
    float w = 0.0f;
    if (dragged)
    {
        // The distance still to go to where the finger wants the content. With a touch from 100 to
        // 160, an offset of -40 at the touch and the content now at -10, it is 60 - 40 + 10 = 30.
        const float remaining = Axis(m_touchCurrent) - Axis(m_touchStart) + Axis(m_offsetAtTouch) - t;
        d = ScrollMotion::DragStep(remaining, draggedDelta, frames, w);
    }
    else if (drifting)
    {
        d = v * DecaySum(driftDelta, frames);
        w = v * DecayOver(driftDelta, frames);
    }
    if (autoScrolling)
    {
        // The movement eases towards the automatic speed.
        const float ease = 1.0f - kAutoScrollEase;
        const float target = speed / kFramesPerSecond;
        // Only the difference from the target decays, so a velocity in the opposite direction
        // turns round smoothly. At speed 120 the target is 2 per sixtieth of a second; from rest,
        // w after one sixtieth is 2 - 2 * 0.95 = 0.1.
        d = target * frames + (v - target) * DecaySum(ease, frames);
        w = target + (v - target) * DecayOver(ease, frames);
    }

    float pullBack = 0.0f;
    if (!looped)
    {
        // Measured from where this step's movement ends, not from where it began. Looped content
        // skips this because wrapping replaces its limits.
        pullBack = ScrollMotion::PullBack(t + d, GetMinScrollOffset(), GetMaxScrollOffset(),
                                          dragged ? outDraggedDelta : outDriftDelta, frames);
    }

    // Both must be near zero: content beyond a limit whose velocity is spent keeps drifting until
    // it has been pulled back.
    if (m_state == CreditsState::Drifting && FloatNearlyZero(d, kStopThreshold) &&
        FloatNearlyZero(pullBack, kStopThreshold))
    {
        m_state = CreditsState::Idle;
        d = 0.0f;
        w = 0.0f;
        // The state is Idle before listeners hear of the stop; with automatic scrolling on, the
        // block below then leaves Idle within the same step.
        FireScrollStopped();
    }
    if (autoScroll)
    {
        if (m_state == CreditsState::Idle)
        {
            m_state = CreditsState::AutoScrolling;
        }
        else if (m_state == CreditsState::Drifting &&
                 CompareFloats(d, kStopThreshold) == CompareFloats(speed, kStopThreshold))
        {
            // A drift already on the same side of the threshold as the automatic speed passes over
            // without resting, so no stop event is fired. A drift the other way has to reach Idle
            // first.
            m_state = CreditsState::AutoScrolling;
        }
    }
    (IsHorizontal() ? m_velocity.x : m_velocity.y) = w;
    if (d + pullBack != 0.0f)
    {
        (IsHorizontal() ? position.x : position.y) = t + d + pullBack;
        SetScrollPosition(position);
        if (looped)
        {
            // Wrapping happens only in UpdateLayout, so without this the looped content would
            // scroll out of view and not return.
            InvalidateLayout();
        }
    }
}

// ---- input -----------------------------------------------------------------------------------------------

void ComponentCredits::BeginDrag(const Vector2& point, bool& handled, bool requestFocus)
{
    if (!IsActive())
    {
        handled = false;
        return;
    }
    ScrollMotion::BeginDrag(this, point, !requestFocus, m_touchStart, m_touchCurrent, m_offsetAtTouch);
    // Takes over from a drift or automatic scrolling at once; automatic scrolling cannot resume
    // until the pointer is up and the state has left Dragged.
    m_state = CreditsState::Dragged;
    // Fires at the touch-down itself, before the pointer has travelled the distance that counts as
    // a drag.
    FireScrollStarted();
    handled = true;
}

void ComponentCredits::HandleTouchDown(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    BeginDrag(point, handled, true);
}

void ComponentCredits::HandleTouchDownObscured(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    BeginDrag(point, handled, false);
}

void ComponentCredits::HandleTouchMoved(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)handled;
    ScrollMotion::FollowDrag(this, IsHorizontal(), point, m_touchStart, kMoveThreshold, m_moved,
                             m_touchCurrent);
}

void ComponentCredits::HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)handled;
    // Outside the roll, the drag target follows the pointer only while the roll holds the focus;
    // otherwise the last point stays.
    if (HasFocus())
    {
        m_touchCurrent = point;
    }
}

void ComponentCredits::HandleTouchUp(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)point;
    if (!IsActive())
    {
        handled = false;
        return;
    }
    // Resets the drag test for the next press. The velocity is kept, and UpdateMovement turns it
    // into a drift once the pointer is up.
    m_moved = false;
    ReleaseFocus();
    handled = true;
}

void ComponentCredits::HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component;
    (void)point;
    (void)handled;
    m_moved = false;
    ReleaseFocus();
}

// ---- loading, properties and orientation -----------------------------------------------------------------

void ComponentCredits::HandleFinishedLoading(Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    if (m_pagesRoot == nullptr && m_pageTemplate == nullptr)
    {
        ResolveStructure(); // a roll cloned rather than instantiated (inside a page of another roll)
    }
    else if (m_pages.size() != size_t(std::max(0, m_numPages.GetValue())))
    {
        // "numPages" may have been loaded after the strip was built, and HandlePropertyChanged
        // ignores changes made before the roll is initialised.
        ResizePageArray();
    }
    // Must precede the position: IsHorizontal decides which coordinate is cleared and which gets
    // the start offset.
    SetOrientation(ParseOrientation(m_orientationName.GetValue()));
    Vector2 position = GetScrollPosition();
    (IsHorizontal() ? position.y : position.x) = 0.0f;
    if (m_contentIsLooped.GetValue())
    {
        // Looped content starts just beyond the view's far end.
        (IsHorizontal() ? position.x : position.y) = GetMaxScrollOffset();
    }
    SetScrollPosition(position);
}

void ComponentCredits::HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry,
                                             bool& handled)
{
    // Ignores changes reported for other components and those made while loading, which
    // HandleFinishedLoading picks up.
    if (component != this || !IsInitialised())
    {
        return;
    }
    if (m_numPages == entry)
    {
        ResizePageArray();
        handled = true;
    }
    else if (m_orientationName == entry)
    {
        SetOrientation(ParseOrientation(m_orientationName.GetValue()));
    }
    else if (m_childrenCodeGenerated == entry)
    {
        for (ComponentVisual* page : m_pages)
        {
            // Applies the setting to every page held, including those found in the tree and not
            // cloned.
            page->SetSerializable(!m_childrenCodeGenerated.GetValue());
        }
    }
}

int ComponentCredits::ParseOrientation(const AsciiString& text)
{
    return ScrollMotion::ParseOrientation(text);
}

const char* ComponentCredits::OrientationName(int code)
{
    return ScrollMotion::OrientationName(code);
}

void ComponentCredits::SetOrientation(int code)
{
    if (code == m_orientation)
    {
        return;
    }
    // Stored before the name is written back. That write can bring HandlePropertyChanged here
    // again with the same code, and the test above then ends the round trip.
    m_orientation = code;
    m_orientationName.SetValue(AsciiString(OrientationName(code)));
    InvalidateLayout();
}
} // namespace Vellum
