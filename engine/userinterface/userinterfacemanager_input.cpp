// The UI manager's input focus, its input pass for the input manager (each event classified, the pointer
// moved, the event routed), and the order in which it offers input to the component tree: the focus holder
// first, then the components under the pointer or answering a key, topmost first.
#include "engine/userinterface/userinterfacemanager.h"

#include "engine/debug/debugreport.h"
#include "engine/input/inputevent.h"
#include "engine/input/inputmanager.h"
#include "engine/keyboard/keyboard.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimessagedatahandleinput.h"

namespace Vellum
{
namespace
{
// The components under point (collected into hits, the manager's reused list) offered to offer topmost first;
// offer(component, handled so far) answers whether the event is handled now. A component that keeps input
// from the game ends the walk, handled. A handler that deletes a component leaves its entry null: it is
// skipped, and a deleted component does not end the walk.
template <typename Offer>
bool OfferTopmostFirst(Component* root, const Vector2T<float>& point, std::vector<Component*>& hits,
                       Offer&& offer)
{
    hits.clear();
    root->GetComponentsUnderPoint(point, hits);
    bool handled = false;
    for (size_t i = hits.size(); i-- > 0;)
    {
        Component* component = hits[i];
        if (component == nullptr)
        {
            continue;
        }
        handled = offer(component, handled);
        if (hits[i] != nullptr && component->BlocksInputFromGame())
        {
            handled = true;
            break;
        }
    }
    hits.clear();
    return handled;
}
} // namespace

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
    // Text being edited takes every key the holder leaves.
    if (!handled && m_textEntryKeyboard != nullptr && m_textEntryKeyboard->IsActive())
    {
        m_textEntryKeyboard->OnKey(key);
        return true;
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
    const auto offer = [&](Component* component, bool handledAbove)
    {
        if (!handledAbove)
        {
            return component->TouchDown(point, false);
        }
        if (component->m_bReceivesObscuredTouchDown)
        {
            component->TouchDown(point, true); // the press belongs to a component above: result ignored
        }
        return true;
    };
    const bool handled = OfferTopmostFirst(m_sceneRoot, point, m_hitList, offer);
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
    const auto offer = [&](Component* component, bool handledAbove)
    {
        if (component != m_focusHolder && component->m_bReceivesUnfocusedMoves)
        {
            return component->TouchMoved(point) || handledAbove;
        }
        return handledAbove;
    };
    const bool handled = OfferTopmostFirst(m_sceneRoot, point, m_hitList, offer);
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

// ---- the input pass -------------------------------------------------------------------------------------

void UserInterfaceManager::BeginHandleInput()
{
    m_isHandlingInput = true;
    m_inputConsumedThisFrame = false;
    m_pointerOverUIChecked = false;
}

bool UserInterfaceManager::HandleInput(InputEvent* event)
{
    DEBUG_ASSERT_MSG(
        m_isHandlingInput,
        "HandleInput should only be called between BeginHandleInput and EndHandleInput. Please fix "
        "this.");
    // A handler that deletes a component (its own, say) must not free a node the walk still holds: deletes
    // wait for the end of the next update, as they do during the update's own event callbacks.
    const bool buffering = m_bufferingComponentDeletes;
    if (!buffering)
    {
        BeginComponentDeleteBuffering();
    }
    const bool consumed = RouteInput(event);
    if (!buffering)
    {
        EndComponentDeleteBuffering();
    }
    m_inputConsumedThisFrame = m_inputConsumedThisFrame || consumed;
    return consumed;
}

bool UserInterfaceManager::EndHandleInput()
{
    m_isHandlingInput = false;
    return bool(m_inputConsumedThisFrame);
}

void UserInterfaceManager::UpdatePointerPosition(const UIInputSummary& s)
{
    // Positions arrive in the input manager's range; a range of no width or height moves nothing.
    const VellumRectangleT<float>& range = InputManager::GetInstance().GetInputRange();
    const float width = range.right - range.left;
    const float height = range.bottom - range.top;
    auto setX = [&](float x)
    {
        if (width != 0.0f)
        {
            m_pointerPosition.x = (x - range.left) / width * m_uiSize.x;
        }
    };
    auto setY = [&](float y)
    {
        if (height != 0.0f)
        {
            m_pointerPosition.y = (y - range.top) / height * m_uiSize.y;
        }
    };
    if (s.isMouseX)
    {
        setX(s.value);
    }
    if (s.isMouseY)
    {
        setY(s.value);
    }
    if (s.isPointer)
    {
        // A stale handle is reported by the handle itself; its record still belongs to the posting device.
        const InputPointer* pointer = s.event->pointer.operator->();
        if (pointer != nullptr)
        {
            setX(pointer->position.x);
            setY(pointer->position.y);
        }
    }
}

bool UserInterfaceManager::RouteInput(const InputEvent* event)
{
    m_inputConsumed = false;
    if (!m_isInitialised || event == nullptr)
    {
        return false;
    }
    const UIInputSummary s = UIInputSummary::Classify(event);
    if (PreHandleInput(s))
    {
        m_inputConsumed = true;
        return true;
    }
    if (m_sceneRoot == nullptr)
    {
        return false;
    }
    UIMessageDataHandleInput data(event);
    if (!PostMessage(UIMessage(UIMessageType::HandleInput, 0, nullptr, &data)))
    {
        return false;
    }
    UpdatePointerPosition(s);
    if (HandleInputEditMode(s))
    {
        m_inputConsumed = true;
        return true;
    }

    // Each event answers for itself: an earlier consumed event of the frame does not take this one from the
    // game.
    bool consumed = false;
    if (s.keyPressed)
    {
        consumed = RouteKeyPress(s.code) || consumed;
    }
    if (s.mousePressed)
    {
        m_pointerDown = true;
        consumed = RoutePointerPress(m_pointerPosition) || consumed;
    }
    if (s.mouseMoved)
    {
        consumed = RoutePointerMove(m_pointerPosition) || consumed;
    }
    if (s.mouseReleased)
    {
        m_pointerDown = false;
        consumed = RoutePointerRelease(m_pointerPosition) || consumed;
    }

    // A button or pointer state over a component that keeps input from the game is the UI's. The answer is
    // kept while the pointer stays where it was tested, so a frame's many events walk the tree once.
    const u32 buttonStates = InputEvent::PRESSED | InputEvent::DOWN | InputEvent::RELEASED | InputEvent::UP;
    if (!consumed && (s.isMouseCode || s.isTouchCode || s.isPointer) &&
        (event->eventType & buttonStates) != 0)
    {
        if (!m_pointerOverUIChecked || m_pointerPosition != m_pointerCheckedAt)
        {
            m_pointerOverBlocking = IsPointerOverBlockingComponent(m_pointerPosition);
            m_pointerCheckedAt = m_pointerPosition;
            m_pointerOverUIChecked = true;
        }
        consumed = bool(m_pointerOverBlocking);
    }
    m_inputConsumed = consumed;
    return consumed;
}
} // namespace Vellum
