// A bounded stack of undoable edits.
#include "engine/userinterface/editorundoring.h"

#include "engine/userinterface/editorundoaction.h"

namespace Vellum
{
void EditorUndoRing::Push(EditorUndoAction* action)
{
    // When all slots are full, the slot at the top holds the oldest action.
    delete m_slots[m_top];
    m_slots[m_top] = action;
    m_top = m_top + 1 == kSlots ? 0 : m_top + 1;
}

EditorUndoAction* EditorUndoRing::Pop()
{
    m_top = m_top == 0 ? kSlots - 1 : m_top - 1;
    EditorUndoAction* action = m_slots[m_top];
    m_slots[m_top] = nullptr;
    if (action == nullptr)
    {
        // Empty: the top stays where the next push goes.
        m_top = m_top + 1 == kSlots ? 0 : m_top + 1;
    }
    return action;
}

void EditorUndoRing::Clear()
{
    while (EditorUndoAction* action = Pop())
    {
        delete action;
    }
}

bool EditorUndoRing::IsEmpty() const
{
    return m_slots[m_top == 0 ? kSlots - 1 : m_top - 1] == nullptr;
}
} // namespace Vellum
