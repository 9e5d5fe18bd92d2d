// A bounded stack of undoable edits: the latest 50 are kept, the oldest deleted as new ones arrive.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class EditorUndoAction;

class EditorUndoRing
{
public:
    static constexpr s32 kSlots = 50;

    EditorUndoRing() = default;
    ~EditorUndoRing() { Clear(); }
    EditorUndoRing(const EditorUndoRing&) = delete;
    EditorUndoRing& operator=(const EditorUndoRing&) = delete;

    // Takes ownership; deletes the oldest when all 50 slots are full.
    void Push(EditorUndoAction* action);
    // The latest action, handed to the caller, or null when empty.
    EditorUndoAction* Pop();
    // Pops and deletes until empty.
    void Clear();
    bool IsEmpty() const;

private:
    s32 m_top = 0;
    EditorUndoAction* m_slots[kSlots] = {};
};
} // namespace Vellum
