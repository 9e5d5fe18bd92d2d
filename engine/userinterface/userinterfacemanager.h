// The one owner of the engine's retained-mode UI, reached through GetInstance. So far it carries the nine
// broadcast events that follow screens, buttons, text inputs and triggers, the list of message listeners
// with the broadcast that offers them each UI message (PostMessage), and the registry of named UI callbacks
// that event scripts run (InvokeCallback). The editor link's queries are virtual and answer "no editor".
//
// Main thread only; nothing here is locked.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/event.h"
#include "engine/userinterface/uimessage.h"
#include "engine/userinterface/uimessagelistenerlist.h"
#include "engine/userinterface/uiversion.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Vellum
{
class Component;
class ComponentButton;
class ComponentScreen;
class ComponentTextInput;
class ComponentTrigger;
class QuillUICommsBase;
class UICallback;

class UserInterfaceManager
{
public:
    // The one manager, constructed on the first call (possibly during static initialisation) and destroyed
    // at program exit.
    static UserInterfaceManager* GetInstance();

    // Publishing points for other code: the manager never adds listeners to them or clears them. Listeners
    // must remove themselves before they die. Fired by the screens, buttons, text inputs and triggers, except
    // m_onScreenRemoved, which the manager fires when it removes a screen. Pointers are valid for the call.
    Event1<ComponentScreen*> m_onScreenDisplayed;
    Event1<ComponentScreen*> m_onScreenLoaded;
    Event1<ComponentScreen*> m_onScreenRemoved;
    Event1<ComponentScreen*> m_onScreenEnabled;
    Event1<ComponentScreen*> m_onScreenDisabled;
    Event1<ComponentButton*> m_onButtonPressed;
    Event1<ComponentTextInput*> m_onTextInputEdited;
    Event1<ComponentTextInput*> m_onTextInputFinishedEdit;
    Event1<ComponentTrigger*> m_onTrigger;

    // Deletes what the manager owns (the registered callbacks), logging each step; safe to call again.
    virtual void Destroy();

    // Registers the callback under its name and takes ownership; true when stored. A second callback under a
    // taken name is refused with a panic report and false: it stays the caller's to delete. Adding the
    // callback that is already registered changes nothing and answers true. Null is refused (false).
    virtual bool AddCallback(UICallback* callback);
    // Unregisters this very callback and hands it back undeleted; true when it was registered. Another
    // callback of the same name stays registered (panic report, false).
    virtual bool RemoveCallback(UICallback* callback);

    // Editor-link queries; the manager without an editor answers false or null.
    virtual bool IsComponentSelected(Component* component);
    virtual bool IsEditorConnected();
    virtual bool IsEditMode();
    virtual QuillUICommsBase* GetEditorComms();

    virtual ~UserInterfaceManager();

    // Offers the message to each registered listener in registration order until one handles it or answers
    // 2 (stop). False when a listener answered 2, else true. The pass walks the list as it was when the
    // message was posted: listeners added or removed meanwhile (from inside a listener) take effect when the
    // outermost pass ends, and a listener removed during the pass is not asked again.
    bool PostMessage(const UIMessage& message);
    // Registers a listener (not owned); false when it is registered already or null.
    bool AddMessageListener(UIMessageListener* listener);
    // Unregisters a listener; false when it is not registered.
    bool RemoveMessageListener(UIMessageListener* listener);
    const UIMessageListenerList& GetMessageListenerList() const { return m_messageListenerList; }

    // The UI version (1.0.1), written into screen XML and stamped on the UI debugger screen.
    const UIVersion& GetVersion() const { return m_version; }

    // Runs the callback registered under exactly name (case-sensitive) with owner and parameters and returns
    // its script state; 0 when none is, logged once per unknown name.
    int InvokeCallback(Component* owner, const AsciiString& name, const std::vector<AsciiString>& parameters);
    int ExecuteCallback(Component* owner, const AsciiString& name, const std::vector<AsciiString>& parameters)
    {
        return InvokeCallback(owner, name, parameters);
    }
    // The callback registered under exactly name, or null.
    UICallback* FindCallback(const AsciiString& name) const;

    // Plays the named animation on every screen; the longest length in seconds, 0 while there is no scene
    // root.
    float PlayAnimationOnAllScreens(const AsciiString& name);

protected:
    UserInterfaceManager() = default;
    UserInterfaceManager(const UserInterfaceManager&) = delete;
    UserInterfaceManager& operator=(const UserInterfaceManager&) = delete;

private:
    // A listener change requested while a message is being posted, applied when the outermost pass ends.
    struct PendingListenerChange
    {
        UIMessageListener* listener;
        bool add; // false: remove
    };

    // Whether listener is registered once the pending changes are applied.
    bool WillBeRegistered(const UIMessageListener* listener) const;
    void ApplyPendingListenerChanges();

    UIVersion m_version{1, 0, 1};
    UIMessageListenerList m_messageListenerList;
    s32 m_postDepth = 0; // PostMessage passes in progress
    std::vector<PendingListenerChange> m_pendingListenerChanges;

    std::unordered_map<AsciiString, UICallback*, AsciiStringHash, AsciiStringEqual> m_callbacks; // owned
    std::unordered_set<AsciiString, AsciiStringHash, AsciiStringEqual> m_unknownCallbackNames;   // reported
};

// Runs a named UI callback on the manager (UserInterfaceManager::InvokeCallback); what event scripts call.
int InvokeUICallback(Component* owner, const AsciiString& name, const std::vector<AsciiString>& parameters);
} // namespace Vellum
