// The component's side of UI input: hit testing against the local rectangle and the clipping hull, the
// collection of candidates ordered by layer, the touch and key handlers that raise the component's events,
// and the focus operations, which forward to the UI manager that keeps the one focus holder.
#include "engine/userinterface/component.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// The gate needs all three: enabled, input enabled, and at least one update bit shared with the
// manager. A manager mask of 6 lets through a component mask of 4 (6 & 4 = 4) and stops a mask of
// 1 (6 & 1 = 0). The collecting walks return at a closed gate, which cuts off the whole subtree.
bool Component::PassesInputGate() const
{
    const u32 managerMask = UserInterfaceManager::GetInstance()->GetUpdateMask();
    return IsEnabled() && IsInputEnabled() && (managerMask & u32(m_effectiveUpdateMask)) != 0;
}

// A point must lie both in the component's own rectangle and in the hull that clips it. When the
// world transform has no inverse, the local point comes back as a huge coordinate pair, which
// misses any rectangle of ordinary size.
bool Component::HitTest(const Vector2T<float>& point)
{
    const Vector2T<float> local = InverseTransformPoint(point);
    const VellumRectangleT<float> rect = GetLocalRect();
    // Edges belong to the rectangle; a NaN coordinate fails every comparison and misses.
    if (!(local.x >= rect.left && local.x <= rect.right && local.y >= rect.top && local.y <= rect.bottom))
    {
        return false;
    }
    // The hull lies in world space, so it is asked about the world point itself.
    return GetClippingHull().Contains(point);
}

// Finds one component that blocks input from the game. A parent is tested before its children and
// siblings in list order, and the first hit ends the walk. Layers play no part here, and out is
// left unwritten when nothing is hit.
bool Component::FindHitComponent(const Vector2T<float>& point, Component** out)
{
    if (!PassesInputGate())
    {
        return false;
    }
    if (BlocksInputFromGame() && HitTest(point))
    {
        if (out != nullptr)
        {
            *out = this;
        }
        return true;
    }
    // Reached also when the point misses this component, since children may extend beyond their
    // parent's rectangle.
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->FindHitComponent(point, out))
        {
            return true;
        }
    }
    return false;
}

// Unlike FindHitComponent this does not stop at the first hit: every component under the point
// whose ancestors in the walk pass the gate joins the list. The result says whether this subtree
// added anything, whatever the list held before.
bool Component::GetComponentsUnderPoint(const Vector2T<float>& point, std::vector<Component*>& list)
{
    if (!PassesInputGate())
    {
        return false;
    }
    bool added = false;
    if (HitTest(point))
    {
        InsertByLayer(list, this);
        added = true;
    }
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // The recursive call stands on the left of the operator so that it always runs. With the
        // operands swapped, the first hit would short-circuit the remaining siblings.
        added = child->GetComponentsUnderPoint(point, list) || added;
    }
    return added;
}

// The same walk as GetComponentsUnderPoint with a key test in place of the hit test. Position is
// irrelevant, so a clipped component can still answer a key.
bool Component::CollectKeyResponders(u32 key, std::vector<Component*>& list)
{
    if (!PassesInputGate())
    {
        return false;
    }
    bool added = false;
    if (RespondsToKey(key))
    {
        InsertByLayer(list, this);
        added = true;
    }
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        added = child->CollectKeyResponders(key, list) || added;
    }
    return added;
}

// Keeps the list in ascending layer order, provided it was already in that order. Equal layers
// keep their order of arrival: inserting layer 2 into 0, 2, 2, 5 passes both existing 2s and lands
// before the 5.
void Component::InsertByLayer(std::vector<Component*>& list, Component* component)
{
    const int layer = component->GetEffectiveLayer();
    // The common case: parents come before children and later siblings lie on top.
    if (list.empty() || layer >= list.back()->GetEffectiveLayer())
    {
        list.push_back(component);
        return;
    }
    auto at = list.begin();
    while (at != list.end() && (*at)->GetEffectiveLayer() <= layer)
    {
        ++at;
    }
    list.insert(at, component);
}

// Looks at direct children only and does not consult the input gate, so a disabled child can be
// returned. Where children overlap, the last one in the list wins. On a miss out receives null.
bool Component::FindLastHitChild(const Vector2T<float>& point, Component** out)
{
    Component* found = nullptr;
    for (Component* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->HitTest(point))
        {
            found = child;
        }
    }
    if (out != nullptr)
    {
        *out = found;
    }
    return found != nullptr;
}

// Inverts a transform computed afresh along the parent chain, not the one GetWorldTransform
// returns. Without an inverse the world position is returned unchanged, so the caller cannot tell
// failure from the result alone.
Vector3T<float> Component::WorldToLocal(const Vector3T<float>& world) const
{
    UIComponentTransform inverse;
    if (!UIComponentTransform::Invert(ComputeWorldTransform(), inverse))
    {
        DEBUG_WARNING("Transform is either NaN's, or Zero-scale, either way, we can't invert its transform. "
                      "Position has not been calculated");
        return world;
    }
    return UIComponentTransform::TransformPoint3(inverse, world);
}

// ---- handlers ------------------------------------------------------------------------------------------

bool Component::TouchDown(const Vector2T<float>& point, bool obscured)
{
    if (!PassesInputGate())
    {
        return false;
    }
    const Vector2 local = InverseTransformPoint(point);
    // Starts false because the result comes from the handlers: an event that nobody answers must
    // count as unhandled.
    bool handled = false;
    (obscured ? m_onTouchDownObscuredEvent : m_onTouchDownEvent).Invoke(this, local, handled);
    return handled;
}

// Lets the focus holder react to a press elsewhere. A handler that takes the touch keeps the focus
// in place; otherwise the focus is released and false tells the caller that the touch is still
// unclaimed.
bool Component::TouchDownOutside(const Vector2T<float>& point)
{
    if (!PassesInputGate() || !IsFocusHolder())
    {
        return false;
    }
    const Vector2 local = InverseTransformPoint(point);
    bool handled = false;
    m_onTouchDownOutsideEvent.Invoke(this, local, handled);
    if (handled)
    {
        return true;
    }
    ReleaseFocus();
    return false;
}

// A move is reported inside or outside by a fresh hit test on each call, so a drag that crosses
// the edge switches from one event to the other.
bool Component::TouchMoved(const Vector2T<float>& point)
{
    if (!PassesInputGate())
    {
        return false;
    }
    const Vector2 local = InverseTransformPoint(point);
    bool handled = false;
    (HitTest(point) ? m_onTouchMovedEvent : m_onTouchMovedOutsideEvent).Invoke(this, local, handled);
    return handled;
}

bool Component::TouchUp(const Vector2T<float>& point)
{
    // A closed gate skips the events but not the focus release below, so a component disabled
    // during a press does not hold on to the focus.
    if (PassesInputGate())
    {
        const Vector2 local = InverseTransformPoint(point);
        bool handled = false;
        (HitTest(point) ? m_onTouchUpEvent : m_onTouchUpHeldOutsideEvent).Invoke(this, local, handled);
        if (handled)
        {
            return true;
        }
    }
    // A release that nobody took ends the press: the holder gives the focus up.
    ReleaseFocus();
    return false;
}

// The key is passed on by reference, not as a copy, so a change made to it by the event would be
// seen by the caller.
bool Component::HandleKey(u32& key)
{
    if (!PassesInputGate())
    {
        return false;
    }
    bool handled = false;
    m_keyEvent.Invoke(this, key, handled);
    return handled;
}

// ---- focus ---------------------------------------------------------------------------------------------

void Component::SetFocus()
{
    UserInterfaceManager::GetInstance()->SetFocus(this);
}

void Component::SetExclusiveFocus()
{
    UserInterfaceManager::GetInstance()->SetExclusiveFocus(this);
}

bool Component::ReleaseFocus()
{
    // TouchUp and TouchDownOutside may call this without knowing who has the focus; this test
    // keeps a component from taking it away from another holder.
    if (!IsFocusHolder())
    {
        return false;
    }
    return UserInterfaceManager::GetInstance()->ReleaseFocus(this);
}

bool Component::IsFocusHolder() const
{
    return UserInterfaceManager::GetInstance()->GetFocusHolder() == this;
}

// The manager's holder decides the answer. The local flag is only compared with it, and a mismatch
// produces a warning without being corrected here.
bool Component::HasFocus() const
{
    const bool holder = IsFocusHolder();
    if (holder != bool(m_bHasFocus))
    {
        DEBUG_WARNING("Warning. m_bHasFocus flag is out of date.");
    }
    return holder;
}

bool Component::HasExclusiveFocus() const
{
    return HasFocus() && UserInterfaceManager::GetInstance()->IsFocusExclusive();
}

bool Component::IsFocusWithin() const
{
    const Component* holder = UserInterfaceManager::GetInstance()->GetFocusHolder();
    // There may be no holder at all, so the null test has to come before the ancestor test.
    return holder != nullptr && IsAncestorOf(holder);
}

// The flag changes before the event is raised, so a handler that calls HasFocus is not compared
// against the old flag. The handled value is required by the event and then dropped; OnFocusLost
// works the same way.
void Component::OnFocusGained()
{
    m_bHasFocus = true;
    bool handled = false;
    m_onFocusGainedEvent.Invoke(this, handled);
}

void Component::OnFocusLost()
{
    m_bHasFocus = false;
    bool handled = false;
    m_onFocusLostEvent.Invoke(this, handled);
}
} // namespace Vellum
