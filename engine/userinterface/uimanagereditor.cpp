// The editor manager: the program's instance, the link's state, and selection, inspection, visibility and
// edit mode.
#include "engine/userinterface/uimanagereditor.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/input/inputmanager.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// Sent in place of a path when no component is inspected.
const char* const kNoComponentPath = "$NULL$";
} // namespace

UIManagerEditor* UIManagerEditor::GetInstance()
{
    // What the manager's destruction lets go of (the input pass, the 2D system, placeholder textures) is
    // made first, so that it outlives the manager at exit.
    InputManager::GetInstance();
    Simple2DSystem::GetInstance();
    DisplayManager::GetInstance();
    static UIManagerEditor s_instance;
    return &s_instance;
}

UIManagerEditor::UIManagerEditor()
{
    m_onEditorConnected.Add(this, &UIManagerEditor::OnEditorConnectionEstablished);
    m_onEditorConnectionLost.Add(this, &UIManagerEditor::OnEditorConnectionLost);
}

// The link is not touched here: at exit the program's link may be gone already (Destroy lets go of it).
UIManagerEditor::~UIManagerEditor()
{
    // The flush comes first because it puts the pending group on the undo stack, where the
    // clearing below then reaches it.
    FlushPendingDragGroup();
    m_undoStack.Clear();
    m_redoStack.Clear();
}

bool UIManagerEditor::IsEditorConnected()
{
    // An open link is not enough: the editor must also have said "CONNECTED", which sets
    // m_editorReady.
    return m_comms != nullptr && m_editorReady && m_comms->IsConnected();
}

UIEditorComms* UIManagerEditor::GetEditorComms()
{
    return m_comms;
}

bool UIManagerEditor::IsSelected(const Component* component) const
{
    return std::find(m_selection.begin(), m_selection.end(), component) != m_selection.end();
}

void UIManagerEditor::SetSelected(Component* component, bool selected)
{
    if (component == nullptr)
    {
        DEBUG_PANIC("Supplied component is null.");
        return;
    }
    // Closes the pending group while the selection it was collected for still stands, so that
    // later moves start a new undo step.
    FlushPendingDragGroup();
    if (selected)
    {
        bool removedBelow = false;
        const bool added = AddToSelection(component, removedBelow);
        // Sent here because the early return below would otherwise leave the editor unaware of the
        // dropped descendants when the component itself was already listed.
        if (removedBelow && IsEditorConnected())
        {
            SendSelectionToEditor();
        }
        if (!added)
        {
            return;
        }
    }
    else
    {
        const size_t before = m_selection.size();
        std::erase(m_selection, component);
        // An unchanged size means the component was not selected, so the editor gets no message.
        if (m_selection.size() == before)
        {
            return;
        }
    }
    if (IsEditorConnected())
    {
        SendSelectionToEditor();
    }
}

bool UIManagerEditor::AddToSelection(Component* component, bool& removedBelow)
{
    removedBelow = false;
    // The walk starts at the parent, so the component's own entry does not refuse it. With a
    // parent selected, its child is refused; with the child selected first, adding the parent
    // drops the child.
    for (const Component* ancestor = component->GetParent(); ancestor != nullptr;
         ancestor = ancestor->GetParent())
    {
        if (IsSelected(ancestor))
        {
            return false;
        }
    }
    // Nothing selected may lie below another selected component.
    removedBelow = std::erase_if(m_selection, [component](const Component* listed)
                                 { return listed != component && component->IsAncestorOf(listed); }) != 0;
    // Tested only after the descendants are gone, so they are dropped even when this returns
    // false.
    if (IsSelected(component))
    {
        return false;
    }
    m_selection.push_back(component);
    return true;
}

void UIManagerEditor::SelectOnly(Component* component)
{
    // Only going from nothing to nothing is skipped; choosing the component that is already the
    // sole selection still flushes, logs and sends.
    if (m_selection.empty() && component == nullptr)
    {
        return;
    }
    FlushPendingDragGroup();
    DEBUG_LOG("new selection: %s\n", component != nullptr ? component->GetId().c_str() : "NULL");
    m_selection.clear();
    if (component != nullptr)
    {
        m_selection.push_back(component);
    }
    if (IsEditorConnected())
    {
        SendSelectionToEditor();
    }
}

void UIManagerEditor::ClearSelection()
{
    if (m_selection.empty())
    {
        return;
    }
    FlushPendingDragGroup();
    m_selection.clear();
    SendSelectionToEditor();
}

bool UIManagerEditor::IsEditable(const Component* component) const
{
    return component != nullptr && !component->IsFromTemplate();
}

void UIManagerEditor::SendSelectionToEditor()
{
    // Tests for a link only, not for the handshake. An empty selection goes out as an empty list.
    if (m_comms == nullptr)
    {
        return;
    }
    std::vector<AsciiString> paths;
    paths.reserve(m_selection.size());
    for (Component* component : m_selection)
    {
        paths.push_back(component->GetPathFromRoot());
    }
    m_comms->SendSetSelectedComponents(paths);
}

void UIManagerEditor::SetInspectedComponent(Component* component)
{
    // Stored with or without an editor; only the message depends on the connection.
    m_inspectedComponent = component;
    if (IsEditorConnected())
    {
        m_comms->SendSetCurrentComponent(component != nullptr ? component->GetPathFromRoot().c_str()
                                                              : kNoComponentPath);
    }
}

void UIManagerEditor::SetComponentVisible(Component* component, bool visible)
{
    if (component == nullptr)
    {
        return;
    }
    component->SetEditorVisible(visible);
    if (IsEditorConnected())
    {
        m_comms->SendSetComponentSelectable(component->GetPathFromRoot().c_str(), visible);
    }
}

void UIManagerEditor::SetEditMode(bool on)
{
    // Without a connected editor the mode can be neither entered nor left here; ResetEditorState
    // switches it off when the link is lost.
    if (!IsEditorConnected())
    {
        return;
    }
    // Only the change from off to on stops the animations; a repeated "on" leaves them alone but
    // is still echoed below.
    if (on && !m_editMode)
    {
        if (Component* root = GetRoot())
        {
            root->StopAllAnimations(true);
        }
    }
    if (!on)
    {
        // A drag still in progress ends before the mode does, and its group goes on the undo
        // stack.
        EndEditModeDrag();
    }
    m_editMode = on;
    m_comms->SendSetEditMode(on);
}

void UIManagerEditor::ForgetComponent(Component* component)
{
    if (IsSelected(component))
    {
        // Goes through SetSelected rather than erasing the entry directly, so the pending drag
        // group is flushed and a connected editor gets the shorter list.
        SetSelected(component, false);
    }
    if (m_inspectedComponent == component)
    {
        SetInspectedComponent(nullptr);
    }
    // The map is keyed by address, so an entry left behind would dangle and could later match a
    // new component made at the same place.
    m_previewScreenStates.erase(component);
}
} // namespace Vellum
