// The UI manager as the external UI editor sees it: the manager the program runs with, which, once the
// editor link is on, keeps the selection the editor and edit mode share, the component shown in the
// editor's inspector, and edit mode, in which the game's animations stop and the component trees are drawn
// with their bounds. Without the link it behaves exactly as the base manager. Main thread only.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/containers/bool32.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <vector>

namespace Vellum
{
class QuillUICommsBase;

class UIManagerEditor : public UserInterfaceManager
{
public:
    // The program's manager: UserInterfaceManager::GetInstance gives the same object unless a test installed
    // another one.
    static UIManagerEditor* GetInstance();

    UIManagerEditor() = default;
    ~UIManagerEditor() override;

    // The link the editor's messages go through (not owned; null switches the link off): the manager listens
    // to its messages from then on (SubscribeEditorMessages). While it is set and connected, the manager is
    // "connected to the editor".
    void SetEditorLink(QuillUICommsBase* comms);
    QuillUICommsBase* GetEditorLink() const { return m_comms; }

    void Destroy() override;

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

    // ---- the frame ----
    // Sends every component not yet known to the editor (with its subtree) and then, when any went, the
    // selection; counts the modifier holds down.
    void OnUpdate(float dt) override;
    // Ctrl, Shift and Alt count as held for two frames after their key was last seen.
    void NoteModifiersHeld(bool ctrl, bool shift, bool alt);
    // Edit mode's outlines, hidden while Ctrl is held (SetCtrlHeld).
    void DrawEditorOverlay() override;
    // A component's outline (and, inside a selection, origin marker) unless it is selected, then its children;
    // disabled or editor-hidden components are skipped with their subtrees.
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

private:
    // The handlers of the editor's selection, inspection, visibility and edit-mode messages (7, 8, 15, 20,
    // 25, 63) on the link's events; unsubscribed from the link being replaced.
    void SubscribeEditorMessages(bool subscribe);
    void OnEditorSelectComponent(const char* path, bool selected);
    void OnEditorClearSelection();
    void OnEditorSetEditMode(bool on);
    void OnEditorInspectComponent(const char* path);
    void OnEditorSetComponentVisible(const char* path, bool visible);
    void OnEditorReplaceSelection(const std::vector<AsciiString>& paths);
    // Appends the component unless an ancestor is selected or it already is, after dropping the selected
    // components below it (removedBelow tells whether any went); true when it was appended. Sends nothing.
    bool AddToSelection(Component* component, bool& removedBelow);
    // Pre-order from component: UploadToEditor for each one the editor does not know yet.
    bool UploadUnknownComponents(Component* component);

    Bool32 m_editorReady;            // the editor said "CONNECTED"
    bool m_uploadedToEditor = false; // a scene upload has completed since
    u32 m_ctrlHeld = 0; // frames left in which the modifier counts as held
    u32 m_shiftHeld = 0;
    u32 m_altHeld = 0;
    std::vector<Component*> m_selection; // in the order selected
    Component* m_inspectedComponent = nullptr;
    Bool32 m_editMode;
    Bool32 m_ctrlUp = Bool32(true);
    QuillUICommsBase* m_comms = nullptr; // not owned
};
} // namespace Vellum
