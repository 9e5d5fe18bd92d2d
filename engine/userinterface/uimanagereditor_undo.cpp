// The editor manager's undo and redo: two bounded stacks between which each action moves as it is applied,
// and the group a drag or a run of nudges fills before it goes on the undo stack.
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/editorundogroup.h"
#include "engine/userinterface/uimanagereditor.h"

#include <vector>

namespace Vellum
{
void UIManagerEditor::PushUndo(EditorUndoAction* action)
{
    FlushPendingDragGroup();
    m_redoStack.Clear();
    m_undoStack.Push(action);
}

void UIManagerEditor::Undo()
{
    ApplyTopAction(m_undoStack, m_redoStack, false);
}

void UIManagerEditor::Redo()
{
    ApplyTopAction(m_redoStack, m_undoStack, true);
}

void UIManagerEditor::ApplyTopAction(EditorUndoRing& from, EditorUndoRing& to, bool isRedo)
{
    FlushPendingDragGroup();
    EditorUndoAction* action = from.Pop();
    if (action == nullptr)
    {
        return;
    }
    EditorUndoAction* result = action->Apply(isRedo, *this);
    if (result != action)
    {
        delete action;
    }
    if (result != nullptr)
    {
        // Neither direction clears the other stack.
        to.Push(result);
    }
}

void UIManagerEditor::FlushPendingDragGroup()
{
    if (m_pendingDragGroup == nullptr)
    {
        return;
    }
    EditorUndoGroup* group = m_pendingDragGroup;
    m_pendingDragGroup = nullptr;
    PushUndo(group);
}

void UIManagerEditor::ClearUndoHistory()
{
    m_redoStack.Clear();
    m_undoStack.Clear();
}

void UIManagerEditor::OnScreenRemoving(ComponentScreen* screen)
{
    FlushPendingDragGroup();
    ClearUndoHistory();
    // The debugger screen removed like any other screen takes its definition with it: the list must not
    // keep it for later lookups.
    if (screen != nullptr)
    {
        std::erase(m_debuggerScreenDefinitions, screen->GetLoadedData());
    }
}

void UIManagerEditor::DeleteHeldComponent(Component* component)
{
    const bool wasFine = FineToDeleteComponent;
    FineToDeleteComponent = true;
    delete component;
    FineToDeleteComponent = wasFine;
}
} // namespace Vellum
