// Several undoable edits as one: a drag of the selection, a deletion of several components, a paste.
#pragma once

#include "engine/userinterface/editorundoaction.h"

#include <cstddef>
#include <deque>

namespace Vellum
{
class EditorUndoGroup : public EditorUndoAction
{
public:
    ~EditorUndoGroup() override;
    // Takes ownership.
    void Add(EditorUndoAction* action);
    bool IsEmpty() const { return m_actions.empty(); }
    size_t GetCount() const { return m_actions.size(); }
    // The entry at index, in the order the next Apply runs them; null past the end.
    EditorUndoAction* GetAction(size_t index) const
    {
        return index < m_actions.size() ? m_actions[index] : nullptr;
    }
    // Applies the entries in order; an entry whose Apply returned another object is deleted and the returned
    // one kept. The kept entries are collected front first, so the next Apply runs them in the opposite
    // order.
    EditorUndoAction* Apply(bool isRedo, UIManagerEditor& manager) override;

private:
    std::deque<EditorUndoAction*> m_actions; // owned
};
} // namespace Vellum
