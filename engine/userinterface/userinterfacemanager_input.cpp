// The UI manager's input focus and the order in which it offers classified input to the component tree:
// the focus holder first, then the components under the pointer or answering a key, topmost first.
#include "engine/userinterface/userinterfacemanager.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"

namespace Vellum
{
void UserInterfaceManager::SetFocusInternal(Component* component, bool exclusive)
{
    if (component == m_focusHolder)
    {
        return;
    }
    // A holder that waits for deletion no longer counts: it neither refuses nor hears that it lost the focus.
    const bool live = m_focusHolder != nullptr && !m_focusHolder->IsMarkedForDeletion();
    if (live && m_focusExclusive)
    {
        DEBUG_LOG("Current focus holder has exclusive access.");
        return;
    }
    if (live)
    {
        ReleaseFocus(m_focusHolder);
        // A lost-focus listener may have handed the focus on already; that hand-over gives way to this
        // request, so that no component keeps believing it holds the focus.
        if (m_focusHolder == component)
        {
            m_focusExclusive = component != nullptr && exclusive;
            return;
        }
        ReleaseFocus(m_focusHolder);
    }
    m_focusHolder = component;
    m_focusExclusive = component != nullptr && exclusive;
    if (component != nullptr)
    {
        component->OnFocusGained();
    }
}

bool UserInterfaceManager::ReleaseFocus(Component* component)
{
    if (component == nullptr || component != m_focusHolder)
    {
        return false;
    }
    // Cleared even for a component being deleted, so that no pointer to it survives.
    m_focusHolder = nullptr;
    m_focusExclusive = false;
    if (!component->IsMarkedForDeletion())
    {
        component->OnFocusLost();
    }
    return true;
}

void UserInterfaceManager::ReleaseFocusWithin(Component* subtree)
{
    if (subtree != nullptr && m_focusHolder != nullptr && subtree->IsAncestorOf(m_focusHolder))
    {
        ReleaseFocus(m_focusHolder);
    }
}

// ---- routing -------------------------------------------------------------------------------------------
// The walks index m_hitList from the back and skip null slots: a handler may delete components that are
// still to be visited, and PurgeComponent nulls their slots.

bool UserInterfaceManager::RouteKeyPress(u32 key)
{
    bool handled = false;
    if (m_focusHolder != nullptr)
    {
        u32 code = key;
        handled = m_focusHolder->HandleKey(code);
    }
    if (handled || m_sceneRoot == nullptr)
    {
        return handled;
    }
    m_hitList.clear();
    m_sceneRoot->CollectKeyResponders(key, m_hitList);
    for (size_t i = m_hitList.size(); i-- > 0;)
    {
        Component* responder = m_hitList[i];
        if (responder != nullptr && (!handled || responder->m_bReceivesHandledKeys))
        {
            u32 code = key;
            handled = responder->HandleKey(code) || handled;
        }
    }
    m_hitList.clear();
    return handled;
}

bool UserInterfaceManager::RoutePointerPress(const Vector2T<float>& point)
{
    bool consumed = false;
    if (m_focusHolder != nullptr && !m_focusHolder->HitTest(point))
    {
        consumed = m_focusHolder->TouchDownOutside(point);
    }
    if (m_sceneRoot == nullptr)
    {
        return consumed;
    }
    m_hitList.clear();
    m_sceneRoot->GetComponentsUnderPoint(point, m_hitList);
    bool handled = false;
    for (size_t i = m_hitList.size(); i-- > 0;)
    {
        Component* component = m_hitList[i];
        if (component == nullptr)
        {
            continue;
        }
        if (!handled)
        {
            handled = component->TouchDown(point, false);
        }
        else if (component->m_bReceivesObscuredTouchDown)
        {
            component->TouchDown(point, true); // the press belongs to a component above: result ignored
        }
        if (m_hitList[i] != nullptr && component->BlocksInputFromGame())
        {
            handled = true;
            break;
        }
    }
    m_hitList.clear();
    return consumed || handled;
}

bool UserInterfaceManager::RoutePointerMove(const Vector2T<float>& point)
{
    bool consumed = false;
    if (m_focusHolder != nullptr)
    {
        consumed = m_focusHolder->TouchMoved(point);
    }
    if (m_sceneRoot == nullptr)
    {
        return consumed;
    }
    m_hitList.clear();
    m_sceneRoot->GetComponentsUnderPoint(point, m_hitList);
    bool handled = false;
    for (size_t i = m_hitList.size(); i-- > 0;)
    {
        Component* component = m_hitList[i];
        if (component == nullptr)
        {
            continue;
        }
        if (component != m_focusHolder && component->m_bReceivesUnfocusedMoves)
        {
            handled = component->TouchMoved(point) || handled;
        }
        if (m_hitList[i] != nullptr && component->BlocksInputFromGame())
        {
            handled = true;
            break;
        }
    }
    m_hitList.clear();
    return consumed || handled;
}

bool UserInterfaceManager::RoutePointerRelease(const Vector2T<float>& point)
{
    return m_focusHolder != nullptr && m_focusHolder->TouchUp(point);
}

bool UserInterfaceManager::IsPointerOverBlockingComponent(const Vector2T<float>& point)
{
    return m_sceneRoot != nullptr && m_sceneRoot->FindHitComponent(point, nullptr);
}
} // namespace Vellum
