// Stand-ins, defined weak, for the undo history's operations that the deletion and the screen removal use,
// until the undo history's own definitions (which take precedence) are linked in: the action is dropped and
// nothing is recorded. This file goes once they are.
#include "engine/userinterface/componentlifeundo.h"
#include "engine/userinterface/editorundoaction.h"
#include "engine/userinterface/uimanagereditor.h"

namespace Vellum
{
__attribute__((weak)) void UIManagerEditor::PushUndo(EditorUndoAction* action)
{
    delete action;
}

__attribute__((weak)) void UIManagerEditor::FlushPendingDragGroup()
{
}

__attribute__((weak)) void UIManagerEditor::ClearUndoHistory()
{
    m_redoStack.Clear();
    m_undoStack.Clear();
}

__attribute__((weak)) ComponentLifeUndo* ComponentLifeUndo::Removed(Component* component,
                                                                   ComponentInstantiationDefinition* loadedData,
                                                                   const AsciiString& parentPath, s32 index)
{
    (void)component;
    (void)loadedData;
    (void)parentPath;
    (void)index;
    return nullptr;
}
} // namespace Vellum
