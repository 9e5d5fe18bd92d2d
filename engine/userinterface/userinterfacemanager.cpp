// The UI manager's instance, message broadcast and callback registry.
#include "engine/userinterface/userinterfacemanager.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/input/inputmanager.h"
#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimanagereditor.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// While this is null, GetInstance falls back to the built-in manager. A constant initialiser makes
// it valid even for calls during static initialisation.
UserInterfaceManager* s_installedInstance = nullptr; // not owned
} // namespace

UserInterfaceManager* UserInterfaceManager::GetInstance()
{
    // The choice is made anew on each call, so SetInstance affects the next caller but not a
    // pointer that somebody kept from before.
    return s_installedInstance != nullptr ? s_installedInstance : UIManagerEditor::GetInstance();
}

void UserInterfaceManager::SetInstance(UserInterfaceManager* instance)
{
    s_installedInstance = instance;
}

UserInterfaceManager::~UserInterfaceManager()
{
    // Inside a destructor the virtual call resolves to this class's Destroy. A subclass's override
    // does not run from here, because the subclass part is already gone.
    Destroy();
}

bool UserInterfaceManager::IsComponentSelected(Component*)
{
    return false;
}

bool UserInterfaceManager::IsEditorConnected()
{
    return false;
}

bool UserInterfaceManager::IsEditMode()
{
    return false;
}

UIEditorComms* UserInterfaceManager::GetEditorComms()
{
    return nullptr;
}

bool UserInterfaceManager::GetDropDownItems(Component* component, const AsciiString& sourceName,
                                            std::vector<AsciiString>& items)
{
    return GetEnumerationValues(component, sourceName, items);
}

// ---- messages -------------------------------------------------------------------------------------------

bool UserInterfaceManager::PostMessage(const UIMessage& message)
{
    // Listeners may post further messages from HandleMessage, so this is a depth and not a flag. A
    // nested pass brings it back to 1, not 0, and leaves the pending changes to the outermost
    // pass.
    ++m_postDepth;
    // Nothing changes the list during the pass (changes wait in m_pendingListenerChanges), so its size and
    // entries stay those of the moment the message was posted.
    const s32 count = m_messageListenerList.GetSize();
    // Two separate reasons to end the loop: a handled message still returns true, and only a stop
    // response makes the result false.
    bool goOn = true;
    bool handled = false;
    for (s32 i = 0; i < count && goOn && !handled; ++i)
    {
        UIMessageListener* listener = m_messageListenerList.Get(i);
        // The emptiness test spares the usual pass a search per listener. WillBeRegistered only
        // compares the pointer, so a listener that was removed and then deleted earlier in the
        // pass is skipped without being dereferenced.
        if (!m_pendingListenerChanges.empty() && !WillBeRegistered(listener))
        {
            continue; // removed during this pass
        }
        // The queue is emptied only at depth 0, so it can only grow while a listener runs. A
        // different size afterwards therefore means that this listener, or something it called,
        // asked for a change.
        const size_t changesBefore = m_pendingListenerChanges.size();
        UIMessageResponse response = kUIMessageResponseContinue;
        handled = listener->HandleMessage(message, response);
        goOn = response != kUIMessageResponseStop;
        if (m_pendingListenerChanges.size() != changesBefore)
        {
            DEBUG_WARNING(
                "The message listener array has been modified by listener '%s'. This is not allowed "
                "during PostMessage handling.",
                listener->GetName().c_str());
        }
    }
    --m_postDepth;
    if (m_postDepth == 0 && !m_pendingListenerChanges.empty())
    {
        ApplyPendingListenerChanges();
    }
    return goOn;
}

bool UserInterfaceManager::AddMessageListener(UIMessageListener* listener)
{
    if (listener == nullptr)
    {
        DEBUG_LOG("UserInterfaceManager::AddMessageListener> Sorry, a null listener is not added.");
        return false;
    }
    if (m_postDepth == 0)
    {
        return m_messageListenerList.Add(listener);
    }
    // Judged against the list plus the queue. If a registered listener is removed and added again
    // within one pass, the list still holds it but the queue says removed, so the add is accepted
    // and queued.
    if (WillBeRegistered(listener))
    {
        return false;
    }
    m_pendingListenerChanges.push_back({listener, true});
    return true;
}

bool UserInterfaceManager::RemoveMessageListener(UIMessageListener* listener)
{
    if (m_postDepth == 0)
    {
        return m_messageListenerList.Remove(listener);
    }
    if (!WillBeRegistered(listener))
    {
        return false;
    }
    m_pendingListenerChanges.push_back({listener, false});
    return true;
}

bool UserInterfaceManager::WillBeRegistered(const UIMessageListener* listener) const
{
    bool registered = m_messageListenerList.Contains(listener);
    // The loop runs to the end on purpose: the latest queued change for the listener overrides
    // earlier ones and the list itself.
    for (const PendingListenerChange& change : m_pendingListenerChanges)
    {
        if (change.listener == listener)
        {
            registered = change.add;
        }
    }
    return registered;
}

void UserInterfaceManager::ApplyPendingListenerChanges()
{
    // Replayed in the order of the requests. A remove followed by an add moves the listener to the
    // end of the list; the reverse order would leave it unregistered.
    for (const PendingListenerChange& change : m_pendingListenerChanges)
    {
        if (change.add)
        {
            m_messageListenerList.Add(change.listener);
        }
        else
        {
            m_messageListenerList.Remove(change.listener);
        }
    }
    m_pendingListenerChanges.clear();
}

// ---- callbacks ------------------------------------------------------------------------------------------

bool UserInterfaceManager::AddCallback(UICallback* callback)
{
    if (callback == nullptr)
    {
        DEBUG_LOG("UserInterfaceManager::AddCallback> Sorry, a null callback is not added.");
        return false;
    }
    AsciiString name;
    // The map key is the name given at this moment, and RemoveCallback asks for the name again. A
    // callback must keep its name while registered, or its entry will not be found.
    callback->GetName(name);
    const auto found = m_callbacks.find(name);
    if (found == m_callbacks.end())
    {
        m_callbacks.emplace(name, callback);
        return true;
    }
    if (found->second == callback)
    {
        DEBUG_LOG("UserInterfaceManager::AddCallback> UICallback '%s' is registered already.", name.c_str());
        return true;
    }
    DEBUG_PANIC("UICallback couldn't be added as the name %s already exists", name.c_str());
    return false;
}

bool UserInterfaceManager::RemoveCallback(UICallback* callback)
{
    if (callback == nullptr)
    {
        DEBUG_LOG("UserInterfaceManager::RemoveCallback> Sorry, a null callback is not removed.");
        return false;
    }
    AsciiString name;
    callback->GetName(name);
    const auto found = m_callbacks.find(name);
    // Comparing the pointer as well as the name keeps a different callback that shares the name
    // from being unregistered.
    if (found == m_callbacks.end() || found->second != callback)
    {
        DEBUG_PANIC("UICallback with name %s couldn't be removed as it has not been added", name.c_str());
        return false;
    }
    m_callbacks.erase(found);
    return true;
}

UICallback* UserInterfaceManager::FindCallback(const AsciiString& name) const
{
    const auto found = m_callbacks.find(name);
    return found != m_callbacks.end() ? found->second : nullptr;
}

int UserInterfaceManager::InvokeCallback(Component* owner, const AsciiString& name,
                                         const std::vector<AsciiString>& parameters)
{
    const auto found = m_callbacks.find(name);
    if (found != m_callbacks.end())
    {
        // The iterator is not used once Execute has been entered, so a callback that adds or
        // removes callbacks does not disturb this lookup.
        return found->second->Execute(owner, parameters);
    }
    // insert reports true only when the name is new to the set, which limits the log to one line
    // per name even if a script asks every frame.
    if (m_unknownCallbackNames.insert(name).second)
    {
        DEBUG_LOG("UserInterfaceManager::InvokeCallback> Sorry, unknown UI callback '%s'.", name.c_str());
    }
    return 0;
}

float UserInterfaceManager::PlayAnimationOnAllScreens(const AsciiString& name)
{
    float longest = 0.0f;
    if (m_sceneRoot == nullptr)
    {
        return longest;
    }
    for (Component* screen = m_sceneRoot->GetFirstChild(); screen != nullptr; screen = screen->GetNextSibling())
    {
        // Keeps the maximum, not the sum: lengths of 0.5, 1.2 and 0.8 give 1.2. The next sibling
        // is read after this call, so the screen must still exist and be linked when PlayAnimation
        // returns.
        longest = std::max(longest, screen->PlayAnimation(name, true));
    }
    return longest;
}

int InvokeUICallback(Component* owner, const AsciiString& name, const std::vector<AsciiString>& parameters)
{
    // Going through GetInstance means that an installed subclass instance, with its own callback
    // registry, serves the scripts too.
    return UserInterfaceManager::GetInstance()->InvokeCallback(owner, name, parameters);
}
} // namespace Vellum
