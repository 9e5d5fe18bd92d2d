// One undoable edit of the UI made through the editor link or edit mode's keys. Applying it flips the UI
// between the edit's two states; the same object then moves to the opposite stack, so that applying it again
// reverses it.
#pragma once

namespace Vellum
{
class UIManagerEditor;

class EditorUndoAction
{
public:
    virtual ~EditorUndoAction() = default;
    // Performs the action and returns what goes on the opposite stack: in practice this object, changed so
    // that the next Apply reverses it; null when nothing can be reversed. isRedo is passed on by groups.
    virtual EditorUndoAction* Apply(bool isRedo, UIManagerEditor& manager) = 0;
};
} // namespace Vellum
