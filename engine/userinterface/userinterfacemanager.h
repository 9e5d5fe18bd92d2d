// The one owner of the engine's retained-mode UI, reached through GetInstance. So far it carries the nine
// broadcast events that follow screens, buttons, text inputs and triggers, the list of message listeners
// with the broadcast that offers them each UI message (PostMessage), and the registry of named UI callbacks
// that event scripts run (InvokeCallback). The editor link's queries are virtual and answer "no editor".
//
// Main thread only; nothing here is locked.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/matrix.h"
#include "engine/containers/vector2.h"
#include "engine/input/userinterfaceinputhandler.h"
#include "engine/texture/texture2d.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/event.h"
#include "engine/userinterface/uiframestatistics.h"
#include "engine/userinterface/uiinputsummary.h"
#include "engine/userinterface/uimessage.h"
#include "engine/userinterface/uimessagelistenerlist.h"
#include "engine/userinterface/screenxmldata.h"
#include "engine/userinterface/uiprojectsettings.h"
#include "engine/userinterface/uistringtablereference.h"
#include "engine/userinterface/uistringvaluemap.h"
#include "engine/userinterface/uiversion.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Vellum
{
class Component;
class ComponentButton;
class ComponentButtonRadio;
class ComponentInstantiationDefinition;
class UIEventBase;
class ComponentDefinition;
class IComponentBuilder;
class ComponentScreen;
class ComponentTextInput;
class ComponentTrigger;
class UIEditorComms;
class UICallback;
struct DepthRange;
class Keyboard;

// Registered as the input manager's user-interface pass from Init until Destroy.
class UserInterfaceManager : public UserInterfaceInputHandler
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

    // Deletes what the manager owns, logging each step: the queues (owned events deleted), the scene root
    // with every screen, the cached templates, the 2D system when Init created it, the placeholder textures,
    // the component templates, the owned string tables and the callbacks. Leaves the input manager's pass
    // and forgets focus, text-entry keyboard, settings, SKU, the frame statistics and the unknown callback
    // names already reported, so that Init may run again; safe to call again (it only logs).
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
    // In this order: the built-in component builders (then the game's hook), a copy of settings, the SKU
    // skuName (or the primary SKU, logged, when skuName is not defined: without a current SKU no per-SKU
    // animation could be found), the language, the project's string tables, the 2D system when the settings
    // ask for it, the display size, the scene root, the placeholder textures, the font scale; then the
    // manager takes the input manager's user-interface pass. A second Init is reported and changes nothing.
    virtual void Init(const UIProjectSettings& settings, const AsciiString& skuName);
    // Init with the default settings but for the root path, the primary SKU, the SKU layout, whether the
    // 2D system is made, and the workspace size in pixels (truncated toward zero). A workspace side that
    // is not a number from 1 to 2^32 - 1 is reported ("UserInterfaceManager::InitWithParameters> ...") and
    // keeps its default. The three unnamed arguments are ignored.
    void InitWithParameters(const AsciiString& rootPath, std::uintptr_t, const AsciiString& skuName,
                            const AsciiString& primarySku,
                            const AsciiStringMap<SkuDefinition>& skuDefinitions, bool createsSimple2D,
                            float workspaceWidth, float workspaceHeight, std::uintptr_t = 0,
                            std::uintptr_t = 0);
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
    // The values of a list that property definitions name for the editor's drop-downs
    // (userinterfacemanager_enumerations.cpp): "fontNames" replaces values with the font list, "layerNames"
    // with the layer names by ascending number (equal numbers in configuration order), "UIAnimationLerp"
    // appends the easing curve names. Any other name gives false and leaves values alone. component is not
    // used.
    bool GetEnumerationValues(Component* component, const AsciiString& listName,
                              std::vector<AsciiString>& values) const;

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

    // ---- live components (userinterfacemanager_components.cpp) ----
    // Builders for the engine's own component types, the first registration of each name winning. Safe to
    // call again: nothing is built twice.
    void RegisterBuiltInComponentBuilders();
    // The builder of the type or of its nearest base type along the templates' base definitions; null
    // after the assertion "builder" when the chain ends without one.
    IComponentBuilder* GetBuilderForType(const AsciiString& typeName);
    IComponentBuilder* FindBuilder(const AsciiString& typeName) { return GetBuilderForType(typeName); }
    IComponentBuilder* GetBuilder(const AsciiString& typeName) { return GetBuilderForType(typeName); }
    ComponentDefinition* RegisterBuilder(const AsciiString& typeName, IComponentBuilder* builder)
    {
        return RegisterComponentType(typeName, builder);
    }
    ComponentDefinition* RegisterComponentBuilder(const AsciiString& typeName, IComponentBuilder* builder)
    {
        return RegisterComponentType(typeName, builder);
    }
    // The cached template of the type, or null.
    Component* FindCachedTemplate(const AsciiString& typeName) const;
    // A new parentless component of the type: a clone of the type's template, which the first request builds
    // and caches (logged). Null when no builder serves the type.
    Component* CreateComponent(const AsciiString& typeName);
    // A component of the type with id name under parent (finished at once when parent is initialised).
    Component* CreateChildComponent(Component* parent, const AsciiString& typeName, const AsciiString& name);
    // InstantiateComponent with the definition marked as a template child.
    virtual Component* InstantiateTemplate(Component* parent, ComponentInstantiationDefinition* definition);
    // Builds the component tree that definition describes under parent (null: parentless) and returns its
    // root; the component owns definition from then on. A screen under the scene root takes its version
    // from the definition's version text (0.0.0 when empty or unreadable, the latter logged), loads the string
    // table its "stringtable" names, and goes after every screen of its "screenPriority" or lower. Null
    // (panic) when the type cannot be built; definition stays the caller's.
    Component* InstantiateComponent(Component* parent, ComponentInstantiationDefinition* definition);
    virtual void BeginInstantiate() {}
    virtual void EndInstantiate() {}
    // The scene root "$ROOT$" whose children are the screens; null before Init and after Destroy.
    Component* GetRoot() const { return m_sceneRoot; }
    // The component at path from the scene root; null for an empty path or when nothing matches.
    Component* GetComponent(const AsciiString& path);
    // GetComponent; a miss reports the panic "Sorry, could not find required UI component '<path>'.".
    Component* GetRequiredComponent(const AsciiString& path);
    // The first component with that id at any depth, depth first.
    Component* FindComponentAnywhere(const AsciiString& id);
    // Fires the trigger at path from the scene root (its "OnTrigger" script and listeners, then
    // m_onTrigger); false, firing nothing, when the path names no component or one that is not a trigger.
    bool FireTrigger(const AsciiString& path);
    // Deletes component and its subtree now and nulls the caller's pointer. While trees are walked or
    // events fired the deletion is reported and deferred to the update's end instead (a screen is refused).
    virtual void DeleteComponent(Component*& component);
    // Renames the component "<id>_(to be deleted no:<n>)", marks it and deletes it at the end of the next
    // update. A component that may not be deleted is reported; a marked one is queued once.
    virtual void DeleteComponentDeferred(Component* component);
    // Drops every pending reference to a component that is being destroyed (called by its destructor).
    void PurgeComponent(Component* component);
    void OnComponentDestroyed(Component* component) { PurgeComponent(component); }
    // Moves component under parent at index (null parent: detaches it) at the end of the update; what
    // AddChild and Detach ask for while trees are walked.
    void QueueComponentMove(Component* component, Component* parent, int index);
    bool IsBufferingComponentDeletes() const { return bool(m_bufferingComponentDeletes); }
    void BeginComponentDeleteBuffering();
    void EndComponentDeleteBuffering();

    // ---- screens by name (userinterfacemanager_screens.cpp) ----
    // The project's UI folder ("rootPath" of the settings): screen files lie under its "screens/".
    const AsciiString& GetRootPath() const { return m_projectSettings.rootPath; }
    // The screen of the record of exactly that name; null when there is no record or its load failed.
    Component* FindScreen(const AsciiString& name);
    // The screen under the scene root whose id equals name ignoring case, or null.
    ComponentScreen* FindLoadedScreen(const AsciiString& name);
    // The screen of that name, left as it is when it is shown already (by a record, or built under the scene
    // root by other code); otherwise read from "<rootPath>/screens/<name>.uiscreen", placed among the screens
    // by its "screenPriority", disabled, renamed to name when its stored id differs (reported) and then
    // never renamed again, finished (OnScreenDisplayed) and returned. Null, after a panic naming the file,
    // when the name could leave the screens folder, the file is missing, unreadable or damaged (nothing of a
    // damaged file is built), or its root is not a screen; the record then stays, with no screen, and the
    // next call tries again.
    virtual Component* DisplayScreen(const AsciiString& name);
    // DisplayScreen, then the screen returned is enabled.
    Component* DisplayScreenAndEnable(const AsciiString& name);
    // The screen at that path from the scene root: detached, its record (under its id) erased, then
    // m_onScreenRemoved and the screen's "OnScreenRemoved" fire and it is deleted with its definition tree.
    // False (nothing done, nothing logged) when the path names no screen under the root. While the update
    // walks the trees or fires events, the events fire at once and the screen leaves the tree and is deleted
    // at the end of the update.
    virtual bool RemoveActiveScreen(const AsciiString& name);
    // Queues the name (once) for RemoveActiveScreen at the end of the next update.
    virtual void RemoveActiveScreenDeferred(const AsciiString& name);
    // The same for a screen in hand; what DeleteComponent does with a screen.
    bool RemoveScreen(ComponentScreen* screen);
    // The UI debugger screen "uidebugger": built from "<rootPath>/screens/uidebugger.xml" when that file
    // exists, else empty (taking the manager's version), with its debugger component, finished and kept
    // apart from the named screens. Showing it twice, or removing it when it is not shown, panics and
    // changes nothing; a damaged XML file builds nothing.
    virtual void DisplayUIDebuggerScreen();
    virtual void RemoveUIDebuggerScreen();
    ComponentScreen* GetUIDebuggerScreen() const { return m_uiDebuggerScreen; }
    // Makes sure screen has its "uidebuggerComponent" child (a "ComponentDebugger", 300 x 300, no
    // stretching), its size also stored for the primary SKU in the child's loaded data.
    void EnsureUIDebuggerComponent(Component* screen);
    // Shows the debugger screen when UIDebuggerState's enabled flag turns on and removes it when it turns
    // off; while on, gives the screen the record's layer (when not negative), else its layer name (when not
    // empty), else the highest layer drawn so far. Called at the start of every update.
    void SyncUIDebuggerScreen();
    // The records of the screens asked for by name (a failed load leaves one without a screen).
    const AsciiStringMap<ScreenXmlData>& GetScreenRecords() const { return m_screens; }
    // InstantiateComponent under parent (the scene root for a screen), which must give a ComponentScreen.
    // Takes definition in every case: a root of another type is reported ("Loaded component is not a
    // ComponentScreen: <id>"), detached and deleted with its definition; a type that cannot be built deletes
    // the definition. Null then.
    ComponentScreen* InstantiateScreen(Component* parent, ComponentInstantiationDefinition* definition);

    // The frame update (frame time in seconds): posts the Update message, walks every screen's tree
    // updating enabled components (each advances its animations, then runs its own update; one that the
    // update mask leaves out is skipped, except in the update where the display size changed, when it runs
    // an update of no time and is laid out for the new size) and filling the per-layer draw lists, fires the
    // queued events, runs the post-update pass, then applies the deferred moves, bring-to-front requests and
    // deletions. From the walk's hook on, the font manager's vertical
    // sign is -1 (y grows downwards in UI space); the caller's sign is put back at the end.
    void Update(float dt);
    virtual void OnUpdate(float dt) { (void)dt; }
    virtual bool FiltersDrawQueue() { return false; }
    // Runs FinishLoading on the record's new screen: its tree is complete and it is announced as loaded.
    virtual void OnScreenDisplayed(ScreenXmlData& record);
    // A screen under the root is about to be removed (its events not fired yet).
    virtual void OnScreenRemoving(ComponentScreen* screen) { (void)screen; }
    // Events fired after this frame's walk (not owned), and events the manager deletes after firing.
    void QueueEvent(UIEventBase* event);
    void QueueOwnedEvent(UIEventBase* event);
    // Drops the queued events whose source is source (an animation being replaced or destroyed).
    void PurgeEventsFrom(const void* source);
    // Moves the component behind its last sibling at the end of the update.
    void QueueBringToFront(Component* component) { m_bringToFrontQueue.push_back(component); }
    void SetUpdateMask(u32 mask) { m_updateMask = mask; }
    // The layer of screens that have none of their own (-1: none set, which the update reports).
    // Replacing a layer already set (0 or more) is logged as a hard-coded override.
    void SetDefaultScreenDrawLayer(int layer);
    int GetDefaultScreenDrawLayer() const { return m_defaultScreenDrawLayer; }
    u32 GetUpdateMask() const { return m_updateMask; }
    // This frame's visual components of a layer in tree order; empty for a layer nothing was queued on.
    const std::vector<Component*>& GetDrawList(int layer) const;
    // Whether the last update queued a visual component on the layer.
    bool IsLayerInUse(int layer) const;
    // The layers the last update queued visual components on, in the order it first met them.
    const std::vector<int>& GetLayersInUse() const { return m_layersInUse; }

    // ---- input focus and routing (userinterfacemanager_input.cpp) ----
    // One component at a time holds the focus, optionally exclusively; the manager tells components when
    // they gain or lose it. Deleting the holder (or a component above it) clears the focus without an
    // event on the dying component; detaching it from the tree releases the focus with the lost event.
    Component* GetFocusHolder() const { return m_focusHolder; }
    bool HasFocusHolder() const { return m_focusHolder != nullptr; }
    bool IsFocusExclusive() const { return bool(m_focusExclusive); }
    // Gives component (null: nobody) the focus; refused with the log "Current focus holder has exclusive
    // access." while another live holder has it exclusively. Asking for it again changes nothing.
    void SetFocus(Component* component) { SetFocusInternal(component, false); }
    void SetExclusiveFocus(Component* component) { SetFocusInternal(component, true); }
    // Clears the focus when component holds it; the lost event runs unless component is being deleted.
    // True when it was the holder.
    bool ReleaseFocus(Component* component);
    bool ClearFocus(Component* component) { return ReleaseFocus(component); }
    // Releases the focus when the holder is subtree or lies under it.
    void ReleaseFocusWithin(Component* subtree);
    // Offers classified input to the scene (points in UI units), topmost component first; true when the UI
    // consumed it. A key goes to the holder, then to the key responders; a press to the holder when outside
    // it, then to the components under the point; a move to the holder, then to the components under the
    // point that take unfocused moves; a release to the holder. A component that blocks input from the game
    // ends a press or move walk and consumes it.
    bool RouteKeyPress(u32 key);
    bool RoutePointerPress(const Vector2T<float>& point);
    bool RoutePointerMove(const Vector2T<float>& point);
    bool RoutePointerRelease(const Vector2T<float>& point);
    // Whether the scene root finds a component that blocks input from the game under the point.
    bool IsPointerOverBlockingComponent(const Vector2T<float>& point);

    // ---- the input manager's user-interface pass (userinterfacemanager_input.cpp) ----
    // Per frame: BeginHandleInput, HandleInput for every event of every device, EndHandleInput. HandleInput
    // moves the pointer (input-range positions scaled to the UI size), routes keys, presses, moves and
    // releases, and answers for that event alone whether the UI consumed it: a press, release or held
    // button over a component that blocks input from the game is consumed even when nobody handled it.
    // Before Init every event is left to the game.
    void BeginHandleInput() override;
    bool HandleInput(InputEvent* event) override;
    // Whether any event since BeginHandleInput was consumed.
    bool EndHandleInput() override;
    // Editor filters: true consumes the event, before any component sees it (PreHandleInput) or after the
    // pointer moved (HandleInputEditMode).
    virtual bool PreHandleInput(const UIInputSummary& summary)
    {
        (void)summary;
        return false;
    }
    virtual bool HandleInputEditMode(const UIInputSummary& summary)
    {
        (void)summary;
        return false;
    }
    // The pointer in UI units: (0, 0) top-left, GetUISize() bottom-right.
    const Vector2T<float>& GetPointerPosition() const { return m_pointerPosition; }
    // The pointer at the end of the previous update.
    const Vector2T<float>& GetPreviousPointerPosition() const { return m_previousPointerPosition; }
    bool IsPointerDown() const { return bool(m_pointerDown); }
    // The process's text-entry keyboard (not owned; null: none). While it is active, a key press that the
    // focus holder does not handle is its and consumed. Init initialises it when it is not yet; Destroy
    // forgets it.
    // Init takes the process-wide keyboard (Keyboard::GetInstance) when none is set.
    void SetTextEntryKeyboard(Keyboard* keyboard) { m_textEntryKeyboard = keyboard; }
    Keyboard* GetTextEntryKeyboard() const { return m_textEntryKeyboard; }

    // ---- start-up, display size and string tables (userinterfacemanager_init.cpp, _stringtables.cpp) ----
    // The display size (GetScreenSize) from the display manager's picture rectangle, the pixels that show
    // the logical display; the UI size follows it, and a change after Init sets the font scale anew
    // (UpdateFontScale), so texts bake again for the new size. Init and every update call it.
    void RefreshDisplaySize();
    // Extent of UI units (1 x 1 before Init): pointer positions are scaled to it.
    const Vector2T<float>& GetUISize() const { return m_uiSize; }
    void SetUISize(float width, float height) { m_uiSize = Vector2T<float>(width, height); }
    // Picks the string-table language from the application's device language, else the configuration's
    // default device language, through the language mappings (logged). 3 when neither maps and there is no
    // fallback suffix, else 0; without a mapping the suffix stays empty and each table falls back itself.
    int SelectLanguage();
    const AsciiString& GetLanguageSuffix() const { return m_languageSuffix; }
    void SetLanguageSuffix(const AsciiString& suffix) { m_languageSuffix = suffix; }
    void SetFallbackLanguageSuffix(const AsciiString& s) { m_projectSettings.defaultLanguageSuffix = s; }
    const AsciiString& GetFallbackLanguageSuffix() const { return m_projectSettings.defaultLanguageSuffix; }
    const AsciiString& GetStringTablesPath() const { return m_projectSettings.stringTablesPath; }
    // A width x height texture named "UIManager.blank(<w>, <h>)" filled with colour; null (reported) for
    // a size that is not positive.
    SmartPtr<Texture2D> CreateBlankTexture(int width, int height, const Colour& colour);
    // Sets the font system's scale from the display size against the workspace, clamped to 1 .. 4.
    void UpdateFontScale();
    // Loads every table the configuration lists and makes the configured default table the default.
    void LoadProjectStringTables();
    // Loads the table <path>/<id>_header.str with the body <path>/<id>_<suffix>.str, falling back to the
    // fallback suffix's body; a table already held is returned as it is (0). 1 when a file failed: the
    // table is then not kept and *out is null. An id that could leave the string-table folder ('/', '\',
    // "..", ':', control characters) is refused with 1.
    int LoadStringTable(const AsciiString& id, StringTable** out);
    int LoadStringTable(const AsciiString& id) { return LoadStringTable(id, nullptr); }
    // Keeps the reference under id (logged). An id already held keeps its table, warns, and the new reference
    // is released (an owned table is deleted, unless it is the very table already held).
    void AddStringTable(const AsciiString& id, UIStringTableReference reference);
    // The table, or null with a warning.
    StringTable* GetStringTable(const AsciiString& id);
    // Takes the table out (the caller owns it from then on), or null with a warning.
    StringTable* RemoveStringTable(const AsciiString& id);
    // Not owned through this call: the table stays owned by its reference.
    void SetDefaultStringTable(StringTable* table) { m_defaultStringTable = table; }
    StringTable* GetDefaultStringTable() const { return m_defaultStringTable; }

    // Registers the callback under its name and takes ownership; true when stored. A second callback under a
    // taken name is refused with a panic report and false: it stays the caller's to delete. Adding the
    // callback that is already registered changes nothing and answers true. Null is refused (false).
    virtual bool AddCallback(UICallback* callback);
    // Unregisters this very callback and hands it back undeleted; true when it was registered. Another
    // callback of the same name stays registered (panic report, false).
    virtual bool RemoveCallback(UICallback* callback);

    // The display size in UI pixels (width, height): visual components count as on screen when they overlap
    // (0, 0)-(width, height). (0, 0) until set.
    const Vector2T<float>& GetScreenSize() const { return m_screenSize; }
    void SetScreenSize(float width, float height) { m_screenSize = Vector2T<float>(width, height); }

    // ---- drawing by layer, metrics, placeholders, radio groups (userinterfacemanager_draw.cpp) ----
    // The pseudo-layer drawn by DrawOverlayLayer: no components, only DrawEditorOverlay.
    static constexpr int kOverlayLayer = 1337;
    // Draws the components the last update queued on layer, in tree order, between the frame's update and
    // the buffer swap. Nothing happens (no Draw message, no 2D block, no matrix change) without a scene root
    // or when the layer was not in use; a listener that stops the Draw message skips the layer. openBlock
    // opens a Simple2DSystem block and closes it with End over flushParameter (null: the whole depth range).
    // Unless keepMatrices, the components draw in display pixels, (0, 0) top-left and y downwards, and the
    // caller's matrices, 2D transform index and text direction are restored afterwards.
    void DrawLayer(int layer, const DepthRange* flushParameter, bool openBlock, bool keepMatrices);
    // DrawLayer(kOverlayLayer) over the whole depth range, with its own block and the UI matrices.
    void DrawOverlayLayer();
    // Removes every occurrence of the component from every layer's list, logging each removal (a second one
    // as a fault: a component is queued once a frame).
    void RemoveFromDrawQueue(Component* component);
    // Draws the component when it is enabled (one disabled after the update is skipped).
    void DrawComponent(Component* component);
    // The editor subclass draws its overlay here; the base draws nothing.
    virtual void DrawEditorOverlay() {}
    // The UI's view (from (0, 0, 1) towards the origin, y up) and orthographic projection over the screen
    // size: view x projection takes pixel (0, 0) to (-1, 1) and (width, height) to (1, -1).
    void GetViewProjection(Matrix44& view, Matrix44& projection) const;
    // The highest layer drawn so far (-1 before any) and the frame's counters.
    const UIFrameStatistics& GetFrameStatistics() const { return m_frameStats; }

    // The project's design size (workspaceWidth, workspaceHeight).
    Vector2T<float> GetWorkspaceSize() const;
    // Screen size over workspace size, per axis: how much bigger a pixel of the display is than a design one.
    Vector2T<float> GetDisplayScale() const;
    Vector2T<float> GetWorkspaceScale() const { return GetDisplayScale(); }
    // The smaller axis of GetDisplayScale.
    float GetWorkspaceScaleMin() const;
    // A TrueType font for languages that need their own: when set, it replaces every text component's font.
    void SetFontOverridePath(const AsciiString& path) { m_fontOverridePath = path; }
    const AsciiString& GetFontOverridePath() const { return m_fontOverridePath; }
    // The player's sound setting as the UI sees it: while set, the screens' "PlaySound" events play nothing.
    void SetSoundOff(bool soundOff) { m_soundOff = soundOff; }
    bool IsSoundOff() const { return m_soundOff; }
    // Preset font sizes (ascending) the text boxes shrink through; empty unless the host sets them.
    const std::vector<float>& GetFontSizes() const { return m_fontSizes; }
    void SetFontSizes(const std::vector<float>& sizes) { m_fontSizes = sizes; }
    // Text components bake their text as soon as they finish loading instead of at their first update on
    // screen. False from construction.
    bool IsBuildOnLoadEnabled() const { return m_bBuildOnLoad; }
    void SetBuildOnLoadEnabled(bool enabled) { m_bBuildOnLoad = enabled; }
    // Placeholder texture 0 (default), 1 (default box) or 2 (one white pixel); another kind reports the panic
    // "Not supported." and gives an empty pointer. Empty until set.
    SmartPtr<Texture2D> GetPlaceholderTexture(int kind) const;
    // Sets placeholder kind 0 to 2 (an empty pointer releases it); another kind is reported and ignored.
    void SetPlaceholderTexture(int kind, const SmartPtr<Texture2D>& texture);
    // The buttons of a radio group, which they keep themselves; a new group starts empty and stays the same
    // list object on later calls.
    std::vector<ComponentButtonRadio*>& GetRadioGroup(u32 groupId) { return m_radioGroups[groupId]; }
    // The first member of the group's list, in joining order, that is checked; null when none is.
    ComponentButtonRadio* GetSelectedRadioButton(u32 groupId) const;

    // Editor-link queries; the manager without an editor answers false or null.
    virtual bool IsComponentSelected(Component* component);
    virtual bool IsEditorConnected();
    virtual bool IsEditMode();
    virtual UIEditorComms* GetEditorComms();
    // Whether a component's property changes may go to a connected editor (not while a component tree is
    // being instantiated).
    virtual bool IsSendingPropertyChanges() { return true; }
    // Whether a change of property on component is the editor's own edit being put on the live component:
    // the editor was told of that edit already, so the change is not reported to it a second time.
    virtual bool IsEditorsOwnEdit(const Component* component, const AsciiString& property) const
    {
        (void)component, (void)property;
        return false;
    }
    // Called by Update once every screen's components have been updated, before the deferred work.
    virtual void OnComponentsUpdated() {}
    // Asks the editor something and blocks, pumping the link, until isDone says the answer came (type and
    // info as the editor manager's UICommsResponseType and its record); the manager without an editor
    // drops the delegate at once.
    virtual void WaitForEditorResponse(int type, void* info, Delegate3<void, int, void*, bool&> isDone)
    {
        (void)type, (void)info, (void)isDone;
    }
    virtual void SendEditorRequestAndWait(int type, void* info, Delegate3<void, int, void*, bool&> isDone)
    {
        WaitForEditorResponse(type, info, isDone);
    }
    // A component being destroyed: the editor manager drops it from its selection and inspector.
    virtual void ForgetComponent(Component* component) { (void)component; }
    // The values of the drop-down list sourceName that the editor offers for a property of component; the
    // base manager serves its enumerations (GetEnumerationValues). False, with items untouched, for a list
    // the manager does not know.
    virtual bool GetDropDownItems(Component* component, const AsciiString& sourceName,
                                  std::vector<AsciiString>& items);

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
    // Every registered callback by its name.
    const std::unordered_map<AsciiString, UICallback*, AsciiStringHash, AsciiStringEqual>& GetCallbacks() const
    {
        return m_callbacks;
    }

    // Plays the named animation on every screen; the longest length in seconds, 0 while there is no scene
    // root.
    float PlayAnimationOnAllScreens(const AsciiString& name);

protected:
    UserInterfaceManager() = default;
    // Makes instance (not owned; it must outlive its use) what GetInstance returns, so that the editor's
    // subclass serves every component; null returns to the built-in manager.
    static void SetInstance(UserInterfaceManager* instance);
    UserInterfaceManager(const UserInterfaceManager&) = delete;
    UserInterfaceManager& operator=(const UserInterfaceManager&) = delete;

private:
    // The child of component that its template made for the child definition (same id, same type), if any:
    // madeByTemplate holds the definitions of the template's children.
    static Component* FindTemplateChild(Component* component,
                                        const std::vector<ComponentInstantiationDefinition*>& madeByTemplate,
                                        const ComponentInstantiationDefinition* child);
    // Puts a screen's description of a template child onto it: its children (merged the same way), values,
    // events and animations. The description is deleted.
    void MergeIntoTemplateChild(Component* existing, ComponentInstantiationDefinition* child);
    // Makes each child of definition under component, or merges it into the child component's template already
    // made for it (madeByTemplate as for FindTemplateChild). The children are listed first, as merging moves
    // them.
    void InstantiateOrMergeChildren(Component* component,
                                    const std::vector<ComponentInstantiationDefinition*>& madeByTemplate,
                                    ComponentInstantiationDefinition* definition);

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
    // Deletes the scene root and the cached templates and empties the frame's queues.
    void DestroyComponents();
    // Creates the scene root "$ROOT$" (Init).
    void CreateSceneRoot();
    void UpdateComponentRecursive(float dt, Component* component, int inheritedLayer);
    void PostUpdateComponentRecursive(Component* component);
    void AddToDrawQueue(int layer, Component* component);
    void ApplyPendingMoves();

    struct PendingMove
    {
        Component* component;
        Component* parent; // null: detach only
        int index;
    };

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

    Component* m_sceneRoot = nullptr;                   // owned
    ComponentScreen* m_uiDebuggerScreen = nullptr;      // under the scene root, which owns it
    bool m_uiDebuggerEnabledSeen = false;               // the enabled flag as SyncUIDebuggerScreen last saw it
    UIStringValueMap<Component*> m_cachedTemplates;     // owned
    Bool32 m_bufferingComponentDeletes;
    u32 m_updateMask = 0xFFFFFFFFu;
    int m_defaultScreenDrawLayer = -1;
    Vector2T<float> m_screenSize{0.0f, 0.0f};
    // The display size changed in this update (RefreshDisplaySize): components outside the update mask get
    // an update of no time, so that they are laid out for it.
    bool m_displaySizeChanged = false;
    std::vector<Component*> m_deleteQueue;              // slots of destroyed components are null
    std::vector<Component*> m_bringToFrontQueue;
    std::vector<PendingMove> m_pendingMoves;
    std::vector<UIEventBase*> m_eventQueue;
    std::vector<UIEventBase*> m_eventDeleteQueue;       // owned
    std::vector<UIEventBase*> m_firingEvents;
    std::vector<UIEventBase*> m_firingEventDeletes;     // owned
    // Per layer, in first-use order; lists keep their capacity from frame to frame.
    std::vector<std::pair<int, std::vector<Component*>>> m_drawQueue;
    std::vector<int> m_layersInUse;
    std::unordered_set<AsciiString, AsciiStringHash, AsciiStringEqual> m_unknownCallbackNames;   // reported
    AsciiStringMap<ScreenXmlData> m_screens;      // by exact name; a record does not own its screen
    std::vector<AsciiString> m_screensToRemove;   // RemoveActiveScreenDeferred, in order, each name once
    u32 m_failedInstantiations = 0;               // components InstantiateComponent could not create, ever

    // Drawing, metrics and shared resources (userinterfacemanager_draw.cpp).
    UIFrameStatistics m_frameStats;
    Vector2T<float> m_uiSize{1.0f, 1.0f};
    AsciiString m_fontOverridePath;
    bool m_soundOff = false;
    std::vector<float> m_fontSizes;
    bool m_bBuildOnLoad = false;
    SmartPtr<Texture2D> m_placeholderTextures[3];
    std::unordered_map<u32, std::vector<ComponentButtonRadio*>> m_radioGroups;

    void SetFocusInternal(Component* component, bool exclusive);
    Component* m_focusHolder = nullptr; // not owned; cleared when it is deleted
    Bool32 m_focusExclusive;
    // Scratch list of the components under the pointer or answering a key, empty between uses; a component
    // deleted while it is walked leaves a null slot.
    std::vector<Component*> m_hitList;

    // Start-up, string tables and input pass (userinterfacemanager_init.cpp, _stringtables.cpp, _input.cpp).
    void LoadPlaceholderTextures();
    void ReleaseStringTables();
    bool RouteInput(const InputEvent* event);
    void UpdatePointerPosition(const UIInputSummary& s);
    Bool32 m_ownsSimple2DSystem;
    bool m_isInputHandler = false; // registered with the input manager
    Keyboard* m_textEntryKeyboard = nullptr; // not owned
    AsciiString m_languageSuffix;
    StringTable* m_defaultStringTable = nullptr; // owned by its reference in m_stringTables
    AsciiStringMap<UIStringTableReference> m_stringTables;
    Vector2T<float> m_pointerPosition{0.0f, 0.0f};
    Vector2T<float> m_previousPointerPosition{0.0f, 0.0f};
    Vector2T<float> m_pointerCheckedAt{0.0f, 0.0f}; // where the blocks-the-game test last ran
    Bool32 m_inputConsumed;
    Bool32 m_inputConsumedThisFrame;
    Bool32 m_isHandlingInput;
    Bool32 m_pointerOverUIChecked;
    Bool32 m_pointerOverBlocking; // the test's answer at m_pointerCheckedAt
    Bool32 m_pointerDown;
};

// Runs a named UI callback on the manager (UserInterfaceManager::InvokeCallback); what event scripts call.
int InvokeUICallback(Component* owner, const AsciiString& name, const std::vector<AsciiString>& parameters);
} // namespace Vellum
