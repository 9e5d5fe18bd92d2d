// Several undoable edits as one.
#include "engine/userinterface/editorundogroup.h"

namespace Vellum
{
EditorUndoGroup::~EditorUndoGroup()
{
    for (EditorUndoAction* action : m_actions)
    {
        delete action;
    }
}

void EditorUndoGroup::Add(EditorUndoAction* action)
{
    // Null is dropped here, so Apply can call every entry without a check.
    if (action != nullptr)
    {
        m_actions.push_back(action);
    }
}

EditorUndoAction* EditorUndoGroup::Apply(bool isRedo, UIManagerEditor& manager)
{
    std::deque<EditorUndoAction*> applied;
    for (EditorUndoAction* action : m_actions)
    {
        EditorUndoAction* result = action->Apply(isRedo, manager);
        // A null result also differs from the entry, so an entry that cannot be reversed is
        // deleted and drops out of the group.
        if (result != action)
        {
            delete action;
        }
        if (result != nullptr)
        {
            applied.push_front(result);
        }
    }
    m_actions.swap(applied);
    // The group returns itself even when no entry was kept.
    return this;
}
} // namespace Vellum
