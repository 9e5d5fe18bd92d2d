// The UI manager as the external UI editor sees it: the manager the program runs with, which, once the
// editor link is on, keeps the selection the editor and edit mode share, the component shown in the
// editor's inspector, and edit mode, in which the game's animations stop and the component trees are drawn
// with their bounds. Without the link it behaves exactly as the base manager. Main thread only.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/debug/reportlimiter.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/editorundoring.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <unordered_map>
#include <vector>

namespace Vellum
{
class ComponentDefinition;
class ComponentScreen;
class ComponentInstantiationAnimation;
class ComponentInstantiationDefinition;
class EditorUndoAction;
class EditorUndoGroup;
class QuillUICommsBase;
class UIEventBase;
class UIValueKeyFrameGeneric;

// The editor answer a WaitForEditorResponse waits for.
enum UICommsResponseType : s32
{
    UECT_NONE = 0,
    UECT_FILE_REQUESTED = 1,       // a file's bytes (message 9), info an EditorFileFetch
    UECT_SAVE_UNSAVED_CHANGES = 2, // yes or no to saving a changed screen (11), info an EditorFileRequest
    UECT_FILE_SAVED = 3,           // the editor wrote a file (10), info an EditorFileRequest
    UECT_RECEIVED_COMPONENT = 4,   // the editor's "RECEIVED_COMPONENT" text, info a Bool32 to set
};

// A screen file the game offers the editor, and whether the editor's answer came.
struct EditorFileRequest
{
    s32 contentHash = 0;
    ScreenXmlData* screen = nullptr;
    AsciiString filename;
    bool done = false;
    u32 offersRefused = 0; // the editor's "not saved" answers to the offer so far
};

// A file whose bytes the game asked the editor for.
struct EditorFileFetch
{
    AsciiString filename;
    s32 knownHash = 0;
    s32 resultHash = 0;
    Bool32 done;
    s32 unchanged = 0;
};

// What an animation edit from the editor works on, found by ResolveAnimationEdit.
struct AnimationEditContext
{
    Component* component = nullptr;
    ComponentDefinition* componentTemplate = nullptr;
    ComponentInstantiationDefinition* definition = nullptr;
    ComponentInstantiationAnimation* animation = nullptr; // for the current SKU or its fallback
    u32 propertyType = 0;
    ComponentInstantiationAnimation::KeyframeTrackGeneric* track = nullptr;
    UIValueKeyFrameGeneric* keyframe = nullptr;
};

class UIManagerEditor : public UserInterfaceManager
{
public:
    // How long WaitForEditorResponse waits for its answer before it gives up (logged).
    static constexpr float kDefaultResponseTimeoutSeconds = 30.0f;

    // Whether Init opens the editor link (its socket and worker thread): off unless the command line has
    // "-editorlink" (NoteEditorLinkSwitch) or a test switches it on.
    static void EnableEditorLink(bool enabled) { s_editorLinkEnabled = enabled; }
    static bool IsEditorLinkEnabled() { return s_editorLinkEnabled; }
    static void NoteEditorLinkSwitch(int argc, char** argv);

    // The predicates WaitForEditorResponse is given: the record's done flag for its type, false for any
    // other type.
    static void IsFileFetched(int type, void* info, bool& done);
    static void IsUnsavedChangesAnswered(int type, void* info, bool& done);
    static void IsFileSaved(int type, void* info, bool& done);

    // The program's manager: UserInterfaceManager::GetInstance gives the same object unless a test installed
    // another one.
    static UIManagerEditor* GetInstance();

    UIManagerEditor();
    ~UIManagerEditor() override;

    // The link the editor's messages go through (not owned; null switches the link off): the manager listens
    // to its messages from then on (SubscribeEditorMessages). While it is set and connected, the manager is
    // "connected to the editor".
    void SetEditorLink(QuillUICommsBase* comms);
    QuillUICommsBase* GetEditorLink() const { return m_comms; }

    // The base's Init with the project's name kept and property notices allowed; then, when the link is
    // enabled, the comms manager (made a server unless something made it already), the link's channel
    // subscribed, registered and connected, which starts its socket.
    void Init(const UIProjectSettings& settings, const AsciiString& skuName) override;
    // The link dropped (disconnected first), then the base.
    void Destroy() override;

    // ---- the link's pump ----
    // Runs the comms manager's update when this manager made it (or a response is awaited), with type and
    // info as the awaited answer while the messages are handled; then raises the connection events on a
    // change of the link's state.
    void UpdateEditorComms(UICommsResponseType type, void* info);
    // Pumps the link every 16 ms until isDone sets its flag, the editor is no longer connected or the
    // time-out ran out (logged).
    void WaitForEditorResponse(int type, void* info, Delegate3<void, int, void*, bool&> isDone) override;
    void SetResponseTimeout(float seconds) { m_responseTimeoutSeconds = seconds; }
    UICommsResponseType GetAwaitedResponse() const { return m_connectionState.type; }
    void* GetAwaitedResponseInfo() const { return m_connectionState.info; }
    bool IsSendingPropertyChanges() override { return bool(m_sendPropertyChanges); }
    // The properties EditProperty set on live components since the components' last update: their change
    // notices, at once and from that update (a moved component's transform), are the edit's own.
    bool IsEditorsOwnEdit(const Component* component, const AsciiString& property) const override;
    void OnComponentsUpdated() override { m_ownEdits.clear(); }
    void BeginInstantiate() override { m_sendPropertyChanges = false; }
    void EndInstantiate() override { m_sendPropertyChanges = true; }
    // The link came up: logged; the upload waits for the editor's request.
    void OnEditorConnectionEstablished();
    // The link went down: logged, the window's parent dropped (message 64 kept for a new peer), then
    // ResetEditorState.
    void OnEditorConnectionLost();
    Event0 m_onEditorConnected;
    Event0 m_onEditorConnectionLost;

    // A connected editor hears of the displayed screen (message 14), then the base finishes it.
    void OnScreenDisplayed(ScreenXmlData& record) override;

    // ---- selection, inspection, visibility and edit mode ----
    bool IsSelected(const Component* component) const;
    bool IsComponentSelected(Component* component) override { return IsSelected(component); }
    // Selecting: refused while an ancestor is selected; any selected component below it is deselected
    // first; a component already selected stays listed once. Deselecting removes it. A null component is a
    // panic. The selection goes to the editor while connected.
    void SetSelected(Component* component, bool selected);
    // The selection becomes the component alone (null: none), logged.
    void SelectOnly(Component* component);
    void ClearSelection();
    bool HasSelection() const { return !m_selection.empty(); }
    const std::vector<Component*>& GetSelection() const { return m_selection; }
    // The one selected component, or null when none or several are.
    Component* GetSingleSelection() const { return m_selection.size() == 1 ? m_selection.front() : nullptr; }
    // Not a template part.
    bool IsEditable(const Component* component) const;
    // The component in the editor's inspector (null: none), told to the editor while connected.
    void SetInspectedComponent(Component* component);
    Component* GetInspectedComponent() const { return m_inspectedComponent; }
    // The editor's visibility of one component in edit mode, echoed while connected.
    void SetComponentVisible(Component* component, bool visible);
    // Only while connected: switching on stops every animation of the tree once; the state is echoed.
    void SetEditMode(bool on);
    bool IsEditMode() override { return bool(m_editMode); }
    bool FiltersDrawQueue() override { return bool(m_editMode); }
    // A removed screen takes the undo history with it.
    void OnScreenRemoving(ComponentScreen* screen) override;
    // The selection's dotted paths to the editor.
    void SendSelectionToEditor();

    // ---- the editor link's state ----
    bool IsEditorConnected() override;
    UIEditorComms* GetEditorComms() override;
    // Forgets the component (a destroyed one): out of the selection and the inspector.
    void ForgetComponent(Component* component) override;

    // The component at a dotted path from the UI root ("." + screen id + ...), or null (an empty path too).
    Component* FindComponentByPath(const char* path);

    // ---- the handshake and the scene upload ----
    // The editor's texts (message 1): "CONNECTED" is answered with "CONNECTED" and makes the manager
    // connected; "REQUEST_SCENE" uploads templates, project, components, selection and callbacks;
    // "REQUEST_COMPONENT_SYNC(<path>)" sends that component's synchronisation packet; each is logged.
    void HandleMessageCustom(const char* text);
    // Every component template in one block (message 61).
    void UploadComponentTemplatesToEditor();
    // The project and its SKUs (13), every component from the scene root, parents first (65 each), and the
    // selection (63).
    void UploadAllComponentsToEditor();
    // One message 48 per registered callback.
    void UploadEventCallbacksToEditor();
    void SendCallbackToEditor(UICallback* callback);
    // The editor went away: edit mode off, the selection empty, the handshake to be done again.
    void ResetEditorState();
    bool IsEditorReady() const { return bool(m_editorReady); }
    bool IsUploadedToEditor() const { return m_uploadedToEditor; }

    // The deletion of a loaded component not yet marked for it is told to a connected editor (message 12),
    // then the base deletes.
    void DeleteComponent(Component*& component) override;
    void DeleteComponentDeferred(Component* component) override;
    // The base's registry, then a connected editor hears of the callback (48) or of its removal (49).
    bool AddCallback(UICallback* callback) override;
    bool RemoveCallback(UICallback* callback) override;

    // ---- deleting, naming, copying and previewing ----
    // Deletes the component given, or the one at path when component is null: refused (logged) when it does
    // not allow deletion; otherwise a connected editor hears message 12, and the component is disabled and
    // detached, not destroyed. With noUndoRecord false the deletion pushes its own undo action and gives
    // null; with true the caller keeps the component and gets its loaded data for its own record.
    ComponentInstantiationDefinition* DeleteComponent(Component* component, const char* path, bool noUndoRecord);
    // An id no child of parent uses yet, wantedId itself when free; component (null for one not made yet)
    // keeps its id when it does not allow renaming.
    AsciiString MakeUniqueId(Component* component, Component* parent, const AsciiString& wantedId);
    // The selection as the clipboard document to the editor (message 16).
    void CopySelection();
    // One component type shown alone under the UI root, its parts editable, the screens hidden meanwhile;
    // ended by EndTemplatePreview (the editor's "$NULL$").
    void BeginTemplatePreview(const AsciiString& typeName);
    void EndTemplatePreview();
    bool IsTemplatePreviewActive() const { return bool(m_templatePreviewActive); }

    // ---- saving screens through the editor (the game never writes screen files itself) ----
    // How often an offer to save that the editor answers "not saved" is made again before the wait ends.
    static constexpr u32 kMaxRepeatedSaveOffers = 3;
    // The record's definition tree as screen XML (message 58 with its bytes and their HashData hash); the
    // hash, 0 when there was nothing to write.
    s32 SaveScreenToEditor(ScreenXmlData& record);
    // SaveScreenToEditor, then waits for the editor's message 10 (or the wait's end).
    void SaveScreenAndWait(ScreenXmlData& record);
    // Every screen record, each saved and waited for; then message 2 to a connected editor.
    void SaveAllScreensToEditor();
    // The editor's answers (9, 10, 11): each is acted on only while its wait is in progress and only for
    // the awaited file; otherwise it is reported and ignored.
    void OnFileContents(const char* fileName, u32 hash, const u8* bytes, u32 size);
    void OnFileSaved(const char* fileName, bool saved);
    void OnSaveUnsavedChangesAnswer(const char* fileName, bool yes);
    // Undo history cleared; a connected editor is offered the screen's unsaved changes (11) and waited
    // for, then hears of the screen's deletion (12); then the base removes it. An unknown name is logged.
    bool RemoveActiveScreen(const AsciiString& name) override;

    // ---- screen, SKU and window requests from the editor ----
    // The largest window side a request may ask for, in pixels.
    static constexpr s32 kMaxWindowSide = 8192;
    // Another SKU of the layout becomes current: the window takes its viewport size, the editor hears 46
    // and every component reloads for its values. An unknown SKU warns; the current one is logged.
    void ChangeSku(const AsciiString& name);
    // 42: the window reshaped to width:height, keeping its height (width >= height) or its width; a zero
    // side is refused.
    void HandleMessageResolution(u32 width, u32 height);
    // 45: the screen of that name saved through the editor, then message 2.
    void HandleMessageScreenSave(const char* name);
    void HandleMessageChangeSku(const char* name);
    void HandleMessageScreenNew(const char* name);

    // ---- undo and redo ----
    // Flushes the pending drag group, clears redo and pushes the action (owned from then on).
    void PushUndo(EditorUndoAction* action);
    // Each flushes the pending drag group first; an empty stack does nothing.
    void Undo();
    void Redo();
    // The drag or nudges being collected go on the undo stack.
    void FlushPendingDragGroup();
    // Both stacks emptied, redo first (a removed screen, a lost link).
    void ClearUndoHistory();
    EditorUndoRing& GetUndoStack() { return m_undoStack; }
    EditorUndoRing& GetRedoStack() { return m_redoStack; }
    EditorUndoGroup* GetPendingDragGroup() const { return m_pendingDragGroup; }
    // Deletes a component an undo action holds, detached, with the deletion guard the component's
    // destructor asks for.
    static void DeleteHeldComponent(Component* component);

    // ---- structural edits from the editor (messages 3, 4, 5, 17, 26, 27) ----
    // Moves the component at path under the component at newParentPath (empty: its parent), at index (-1:
    // where it is), with newId (empty: its id) made unique there; recorded for undo. Screens, parentless
    // components and a move below the component itself are refused with a report.
    void MoveComponent(const char* path, const char* newParentPath, s32 index, const char* newId);
    // A new component under parentPath: the project's editor prefab of that name when there is one, else a
    // component of that type with its template's editor prefabs; recorded for undo. Only a plain name (no
    // '/', '\', ':' or "..") reaches the prefab folder.
    void CreateComponentFromTemplate(const char* parentPath, const char* templateName);
    // Appends clones of the template's editor prefabs to definition, its base templates' first.
    void AddEditorPrefabsRecursive(ComponentInstantiationDefinition* definition,
                                   ComponentDefinition* componentTemplate);
    // The property edit of message 5, recorded for undo with the current SKU's text before it.
    void SetPropertyFromEditor(const char* path, const char* property, const char* sku, const char* value);
    // The clipboard document's components made under parentPath and selected; one undo removes them all.
    void PasteComponentsFromEditor(const char* parentPath, const char* xml);

    // ---- edit-mode input ----
    // In edit mode every input stops here: the pointer picks, cycles through and drags the selection.
    bool HandleInputEditMode(const UIInputSummary& summary) override;
    // The editor's keys: Tilde toggles the debugger; with Ctrl Z, Y, C, X, V and E; in edit mode Del and
    // Escape; the arrows nudge (Alt: resize) the selection. True when the key was consumed.
    bool PreHandleInput(const UIInputSummary& summary) override;
    bool HandleKeyInput(const UIInputSummary& summary) { return PreHandleInput(summary); }
    // Fills hits with the pickable components under the point, parents before children; whether any.
    bool PickComponentsAt(const Vector2T<float>& point, bool onlyUnselected, std::vector<Component*>& hits);
    bool IsPointOnSelection(const Vector2T<float>& point);
    // Moves each editable selected component by delta in world space; unless noUndo, the positions before
    // the first move are kept in the pending drag group.
    void MoveSelectionBy(const Vector3T<float>& delta, bool noUndo);
    // Width and height of each editable selected component grow by delta's x and y; not recorded.
    void ResizeSelectionBy(const Vector3T<float>& delta);
    // Deletes the editable, deletable selected components that are not screens, as one undo step.
    void DeleteSelection();
    // The parent of the first selected component, unless that is the scene root.
    Component* GetPasteTarget();
    bool CopySelectionShortcut();
    bool CutSelectionShortcut();
    // Asks the editor for its clipboard (message 17) for the inspected component.
    void RequestPasteFromEditor();
    // Messages 16 and 28: the editor's copy and cut, as Ctrl+C and Ctrl+X (the copy's fields are not used).
    void OnEditorCopy(const u8* bytes, u32 size);
    void OnEditorCut();
    // The frame's part of a drag: the selection follows the pointer.
    void UpdateEditModeDrag();
    // Ends a drag in progress, its group going on the undo stack.
    void EndEditModeDrag();
    // The keys' edits of the tree wait while the input pass holds its walk; the next frame runs them.
    enum class EditCommand : u8
    {
        Undo,
        Redo,
        DeleteSelection,
    };
    void RunEditCommand(EditCommand command);
    void RunDeferredEditCommands();
    static bool IsDragging() { return s_dragging; }

    // ---- property edits ----
    // Stores the text as the property's value for sku in definition (null: the component's loaded data),
    // tells a connected editor (message 5, the text as requested) and, for the current SKU, gives the live
    // component what the definition now yields. Refused with a panic report when there is no definition, it
    // has no template or the template lacks the property; a text the property's type cannot read is refused
    // with a log line. Nothing changes and nothing is sent then.
    void EditProperty(Component* component, const AsciiString& name, const AsciiString& sku,
                      AsciiString value, ComponentInstantiationDefinition* definition = nullptr);
    // The property's text for the current SKU: its value when the SKU has its own, else the name of the SKU
    // it falls back to (a "~" text, which EditProperty takes as "remove the explicit value").
    AsciiString GetPropertyText(ComponentInstantiationDefinition* definition, const AsciiString& name);

    // ---- the editor's event-command and animation edits (messages 18, 22, 24, 29 to 41, 50 to 57) ----
    // Finds the component at path, its template, its loaded data and the animation for the current SKU;
    // with a property, its track; with keyframeIndex 0 or above, that keyframe. Each failure is a panic
    // report and false.
    bool ResolveAnimationEdit(const char* path, const char* animationName, const char* property,
                              s32 keyframeIndex, AnimationEditContext& context);
    void ToggleAnimationFromEditor(const char* path, const char* animationName, u32 ignored);
    void RenameAnimationFromEditor(const char* path, const char* animationName, const char* newName);
    void SetKeyframeValueFromEditor(const char* path, const char* animationName, const char* property,
                                    s32 keyframeIndex, const char* value);
    void AddAnimationFromEditor(const char* path, const char* animationName);
    void ChangeAnimationSkuFromEditor(const char* path, const char* animationName, const char* sku);
    void ShowAnimationAtTime(const char* path, const char* animationName, u32 timeMs);
    void SetAnimationAttributeFromEditor(const char* path, const char* animationName, const char* attribute,
                                         const char* value);
    void MoveKeyframeFromEditor(const char* path, const char* animationName, const char* property,
                                s32 keyframeIndex, u32 timeMs);
    void SetKeyframeParameterFromEditor(const char* path, const char* animationName, const char* property,
                                        s32 keyframeIndex, const char* parameter, const char* value);
    void AddKeyframeFromEditor(const char* path, const char* animationName, const char* property, u32 timeMs,
                               const char* value);
    void RemoveKeyframeFromEditor(const char* path, const char* animationName, const char* property,
                                  s32 keyframeIndex);
    void AddKeyframeEventFromEditor(const char* path, const char* animationName, u32 timeMs);
    void RemoveKeyframeEventFromEditor(const char* path, const char* animationName, s32 eventIndex);
    void HandleMessageKeyframeEventTime(const char* path, const char* animationName, s32 eventIndex,
                                        u32 timeMs);
    void HandleMessageDeleteAnimation(const char* path, const char* animationName);
    void HandleMessageSetEventCommand(const char* path, const char* eventName, u32 index,
                                      const char* commandName, const char* const* parameters, u32 count);
    void HandleMessageAddEventCommand(const char* path, const char* eventName);
    void HandleMessageRemoveEventCommand(const char* path, const char* eventName, u32 index);
    void HandleMessageMoveEventCommand(const char* path, const char* eventName, u32 from, u32 to);
    void HandleMessageAddKeyframeEventCommand(const char* path, const char* animationName, u32 eventIndex);
    void HandleMessageRemoveKeyframeEventCommand(const char* path, const char* animationName, u32 eventIndex,
                                                 u32 commandIndex);
    void HandleMessageSetKeyframeEventCommand(const char* path, const char* animationName, u32 eventIndex,
                                              u32 commandIndex, const char* commandName,
                                              const char* const* parameters, u32 count);
    void HandleMessageMoveKeyframeEventCommand(const char* path, const char* animationName, u32 eventIndex,
                                               u32 from, u32 to);

    // ---- the UI debugger screen and reloads ----
    // The base's debugger screen (refused when one is shown), its definition kept for the editor's lookups.
    void DisplayUIDebuggerScreen() override;
    void RemoveUIDebuggerScreen() override;
    // The definition at a dotted path among the debugger screen's definitions, or null.
    ComponentInstantiationDefinition* FindDebuggerDefinition(const char* path) const;
    ComponentInstantiationDefinition* FindDebuggerDefinitionFor(Component* component) const;
    // Every screen reloads itself and its subtree from its loaded data (a SKU switch).
    void ReloadAllComponents();

    // ---- the frame ----
    // Sends every component not yet known to the editor (with its subtree) and then, when any went, the
    // selection; counts the modifier holds down.
    void OnUpdate(float dt) override;
    // Ctrl, Shift and Alt count as held for two frames after their key was last seen.
    void NoteModifiersHeld(bool ctrl, bool shift, bool alt);
    // Edit mode's outlines, hidden while Ctrl is held (SetCtrlHeld).
    void DrawEditorOverlay() override;
    // A component's outline (and, inside a selection, origin marker) unless it is selected, then its
    // children; disabled or editor-hidden components are skipped with their subtrees.
    void DrawInternalComponentBounds(Component* component, bool insideSelection);
    void DrawSelectedComponentBounds(Component* component);
    void SetCtrlHeld(bool held) { m_ctrlUp = !held; }
    bool IsCtrlUp() const { return bool(m_ctrlUp); }

    // Edit mode's pointer positions, (0, 0) at start: where the current press began, the last position the
    // drag applied, and the previous press, against which a new one decides whether it cycles the selection
    // through overlapping components; and whether the selection is being cycled.
    static Vector2T<float> s_dragStart;
    static Vector2T<float> s_dragLast;
    static Vector2T<float> s_previousPress;
    static bool s_repeatPick;
    static bool s_dragging;
    static bool s_havePreviousPress;

private:
    // The handlers of the editor's selection, inspection, visibility and edit-mode messages (7, 8, 15, 20,
    // 25, 63) on the link's events; unsubscribed from the link being replaced.
    void SubscribeEditorMessages(bool subscribe);
    // The messages the game only sends, or only hears: no action.
    template <typename... A> void IgnoreEditorMessage(A...) {}
    struct EventEditContext
    {
        Component* component = nullptr;
        AsciiString name;
        UIEventBase* event = nullptr;
        ComponentInstantiationDefinition* definition = nullptr;
    };
    struct KeyframeEventEditContext
    {
        Component* component = nullptr;
        UIEventBase* live = nullptr;
        ComponentInstantiationAnimation* animation = nullptr;
    };
    bool ResolveEventEdit(const char* path, const char* eventName, EventEditContext& context);
    bool ResolveKeyframeEventEdit(const char* path, const char* animationName, u32 eventIndex,
                                  KeyframeEventEditContext& context);
    // ResolveAnimationEdit that also needs the keyframe: a negative index is refused.
    bool ResolveKeyframeEdit(const char* path, const char* animationName, const char* property,
                             s32 keyframeIndex, AnimationEditContext& context);
    // The component at path; a missing one is reported as an assertion.
    Component* FindEditedComponent(const char* path);
    static void SortKeyframeEvents(ComponentInstantiationAnimation& animation);
    static void AdvanceSubtreeAnimations(Component* component, float seconds);
    // 66: the screen of that name shown and enabled.
    void OnEditorDisplayScreen(const char* name);
    // 64: the handle a peer names is recorded, never used; the game's own window id goes back.
    void OnEditorSetParentWindow(u64 handle);
    void ApplyParentWindow(u64 handle);
    void OnEditorSelectComponent(const char* path, bool selected);
    void OnEditorClearSelection();
    void OnEditorSetEditMode(bool on);
    void OnEditorInspectComponent(const char* path);
    void OnEditorSetComponentVisible(const char* path, bool visible);
    void OnEditorReplaceSelection(const std::vector<AsciiString>& paths);
    // 12: the component at path deleted with an undo record.
    void OnEditorDeleteComponent(const char* path);
    // 23: "$NULL$" (any case) ends the template preview, another name starts one.
    void OnEditorPreviewTemplate(const char* typeName);
    // Whether record is still one of the manager's screen records, with a definition tree (a wait lets
    // the editor's messages change the records).
    bool IsLiveScreenRecord(const ScreenXmlData* record) const;
    // The record of the screen of that id, or null.
    ScreenXmlData* FindScreenRecord(const AsciiString& id);
    // Appends the component unless an ancestor is selected or it already is, after dropping the selected
    // components below it (removedBelow tells whether any went); true when it was appended. Sends nothing.
    bool AddToSelection(Component* component, bool& removedBelow);
    // Pre-order from component: UploadToEditor for each one the editor does not know yet.
    bool UploadUnknownComponents(Component* component);
    // Undo and redo: the top action of one stack applied, and what it gives pushed on the other.
    void ApplyTopAction(EditorUndoRing& from, EditorUndoRing& to, bool isRedo);
    // Message 26: the component renamed where it is.
    void OnEditorRenameComponent(const char* path, const char* newId);
    void OnEditorReorderComponent(const char* path, s32 index);
    void OnEditorMoveComponent(const char* path, const char* newParentPath, const char* newId, s32 index);

    struct ConnectionState
    {
        UICommsResponseType type = UECT_NONE;
        void* info = nullptr;
    };

    static bool s_editorLinkEnabled;
    // The editor manager initialised the process's comms manager, so whichever editor manager is live
    // updates it: a manager made again after Destroy pumps the link as the first one did.
    static bool s_updateCommsManager;
    AsciiString m_projectName;
    std::vector<ComponentInstantiationDefinition*> m_debuggerScreenDefinitions; // owned by their screens
    Bool32 m_pipeConnected;       // the link's state as the last pump saw it
    Bool32 m_sendPropertyChanges; // true from Init on, false while instantiating
    struct OwnEdit
    {
        const Component* component; // compared only: it may be gone
        AsciiString property;
    };
    std::vector<OwnEdit> m_ownEdits; // see IsEditorsOwnEdit
    ConnectionState m_connectionState;
    float m_responseTimeoutSeconds = kDefaultResponseTimeoutSeconds;
    bool m_embeddingLogged = false;
    Bool32 m_editorReady;            // the editor said "CONNECTED"
    // The "MessageCustom received" lines of one connection: a peer's flood of custom messages logs a few.
    ReportLimiter m_customMessageLogs;
    bool m_uploadedToEditor = false; // a scene upload has completed since
    u32 m_ctrlHeld = 0;              // frames left in which the modifier counts as held
    u32 m_shiftHeld = 0;
    u32 m_altHeld = 0;
    std::vector<Component*> m_selection; // in the order selected
    Component* m_inspectedComponent = nullptr;
    Bool32 m_editMode;
    Bool32 m_ctrlUp = Bool32(true);
    QuillUICommsBase* m_comms = nullptr; // not owned

    // Undo history; the group a drag or repeated nudges are filling, not yet on the undo stack (owned).
    EditorUndoRing m_undoStack;
    EditorUndoRing m_redoStack;
    EditorUndoGroup* m_pendingDragGroup = nullptr;
    std::vector<EditCommand> m_deferredEditCommands; // in the order the keys came
    // Scratch space for the clipboard packet.
    FileSystem_BasicMemFS m_memFileSystem;
    Bool32 m_templatePreviewActive;
    std::unordered_map<Component*, bool> m_previewScreenStates; // each screen's enabled flag when it began
};
} // namespace Vellum
