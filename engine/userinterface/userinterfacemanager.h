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
#include "engine/userinterface/uiprojectsettings.h"
#include "engine/userinterface/uistringvaluemap.h"
#include "engine/userinterface/uiversion.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Vellum
{
class Component;
class ComponentButton;
class ComponentDefinition;
class IComponentBuilder;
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

    // Deletes what the manager owns (the registered callbacks and the component templates), logging each
    // step, and forgets the project settings and the current SKU so that Init may run again; safe to call
    // again.
    virtual void Destroy();

    // ---- project configuration (userinterfacemanager_project.cpp) ----
    // Reads the project configuration file (any mount) and, when it loads, runs Init with it. Returns the
    // UIErrorCode; a failure reports the panic "Could not load QuillUI Project Configuration file. Error code:
    // <name> Cannot proceed. "<path>"" and leaves the manager uninitialised.
    int InitFromFile(const AsciiString& configPath, const AsciiString& skuName);
    int LoadProjectConfiguration(const AsciiString& configPath, const AsciiString& skuName)
    {
        return InitFromFile(configPath, skuName);
    }
    // Keeps a copy of settings and selects skuName, or the primary SKU (with a log line) when skuName is not
    // defined: without a current SKU no per-SKU animation could be found. A second Init is reported.
    virtual void Init(const UIProjectSettings& settings, const AsciiString& skuName);
    bool IsInitialised() const { return m_isInitialised; }
    // The name of a UIErrorCode ("EC_OK" ...; "EC_Unknown" for other codes).
    static const AsciiString& GetErrorCodeName(int code);
    static const AsciiString& GetConfigurationErrorName(int code) { return GetErrorCodeName(code); }
    const UIProjectSettings& GetProjectSettings() const { return m_projectSettings; }

    // ---- SKUs: exact, case-sensitive names ----
    // The SKU of the layout, or null.
    SkuDefinition* FindSkuDefinition(const AsciiString& name);
    bool HasSkuDefinition(const AsciiString& name) { return FindSkuDefinition(name) != nullptr; }
    bool SkuExists(const AsciiString& name) { return HasSkuDefinition(name); }
    // out = the SKU or null; whether it was found.
    bool TryGetSkuDefinition(const AsciiString& name, const SkuDefinition*& out);
    // The SKU; a missing one reports the panic "Sku Definition '<name>' does not exist in the layout.
    // Returning blank." and gives a blank record (empty names, zero sizes).
    SkuDefinition& GetSkuDefinition(const AsciiString& name);
    // The SKU's fallback ("~default" when the configuration gives none); "" after the panic above.
    const AsciiString& GetSkuFallback(const AsciiString& name);
    const AsciiString& GetSkuFallbackName(const AsciiString& name) { return GetSkuFallback(name); }
    // Number of SKUs in the layout: the bound of every fallback walk.
    u32 GetSkuCount() const { return u32(m_projectSettings.skuDefinitions.size()); }
    SkuDefinition* GetCurrentSku() { return m_currentSku; }
    // The current SKU's name; a shared empty string when none is selected.
    const AsciiString& GetCurrentSkuName() const;
    // Selects the SKU; an undefined name reports the assertion and leaves no SKU selected.
    void SetCurrentSku(const AsciiString& name);
    const AsciiString& GetPrimarySkuName() const { return m_projectSettings.primarySku; }
    // "~default": the name that ends every fallback chain and names no SKU.
    static const AsciiString& GetDefaultSkuName();

    // ---- layers, colours, fonts, folders ----
    // The number of the named draw layer; a missing name prints the warning "Sorry, could not find layer
    // '<name>'" and gives -1.
    int GetLayerIndex(const AsciiString& name) const;
    // The named colour of the configuration's colour mappings; false (out unchanged) when there is none.
    bool FindColourMapping(const AsciiString& name, Colour& out) const;
    // The project's root path followed by "/components/": where templates and editor prefabs lie.
    AsciiString GetComponentsFolder() const;
    const AsciiString& GetDefaultFont() const { return m_projectSettings.defaultFont; }
    void SetDefaultFont(const AsciiString& font) { m_projectSettings.defaultFont = font; }
    const std::vector<AsciiString>& GetFontList() const { return m_projectSettings.fonts; }

    // ---- component types and templates (userinterfacemanager_templates.cpp) ----
    // Records builder for the type when the type has none yet (a null builder too) and creates the type's
    // template, unloaded, when there is none. Returns the template, owned by the manager until Destroy.
    ComponentDefinition* RegisterComponentType(const AsciiString& typeName, IComponentBuilder* builder);
    ComponentDefinition* RegisterComponentDefinition(const AsciiString& typeName, IComponentBuilder* builder)
    {
        return RegisterComponentType(typeName, builder);
    }
    // The type's template, or null; creates and loads nothing.
    ComponentDefinition* FindComponentDefinition(const AsciiString& typeName) const;
    // The type's template, created when missing and loaded (once) when not loaded. Never null.
    ComponentDefinition* GetComponentDefinition(const AsciiString& typeName);
    ComponentDefinition* GetTemplate(const AsciiString& typeName) { return GetComponentDefinition(typeName); }
    // The builder registered for the type, or null (nearest-base lookup comes with the component model).
    IComponentBuilder* FindComponentBuilder(const AsciiString& typeName) const;
    // Loads every registered template that is not loaded yet.
    void LoadAllComponentDefinitions();
    // Templates in registration order.
    const UIStringValueMap<ComponentDefinition*>& GetComponentDefinitions() const { return m_componentDefinitions; }
    // Sets the type's template default of one property from its text form (the property's own type).
    // Reports a panic and changes nothing for an unknown property.
    void SetComponentTypeProperty(const AsciiString& typeName, const AsciiString& propertyName, const char* value);
    // The same with a typed value (the eight UI property value types).
    template <typename T>
    void SetComponentTypeProperty(const AsciiString& typeName, const AsciiString& propertyName, const T& value);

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
    // Deletes every template (userinterfacemanager_templates.cpp).
    void DestroyComponentDefinitions();

    UIVersion m_version{1, 0, 1};
    bool m_isInitialised = false;
    UIProjectSettings m_projectSettings;
    SkuDefinition* m_currentSku = nullptr; // points into m_projectSettings.skuDefinitions
    AsciiStringMap<IComponentBuilder*> m_componentBuilders;         // not owned
    UIStringValueMap<ComponentDefinition*> m_componentDefinitions; // owned
    UIMessageListenerList m_messageListenerList;
    s32 m_postDepth = 0; // PostMessage passes in progress
    std::vector<PendingListenerChange> m_pendingListenerChanges;

    std::unordered_map<AsciiString, UICallback*, AsciiStringHash, AsciiStringEqual> m_callbacks; // owned
    std::unordered_set<AsciiString, AsciiStringHash, AsciiStringEqual> m_unknownCallbackNames;   // reported
};

// Runs a named UI callback on the manager (UserInterfaceManager::InvokeCallback); what event scripts call.
int InvokeUICallback(Component* owner, const AsciiString& name, const std::vector<AsciiString>& parameters);
} // namespace Vellum
