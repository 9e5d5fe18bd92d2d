// A component moved to another parent, renamed or reordered; applying it moves the component back and
// stores the way forward again.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/editorundoaction.h"

namespace Vellum
{
class ComponentMoveUndo : public EditorUndoAction
{
public:
    // Moves the component at path under the component at parentPath, at index, with id.
    ComponentMoveUndo(const AsciiString& path, const AsciiString& parentPath, s32 index, const AsciiString& id);
    // Detaches the component, gives it the stored id, adds it to the stored parent at the stored index (a
    // connected editor hears message 3 with the index actually used), then stores the reverse. Paths that no
    // longer resolve change nothing.
    EditorUndoAction* Apply(bool isRedo, UIManagerEditor& manager) override;

    const AsciiString& GetPath() const { return m_path; }
    const AsciiString& GetParentPath() const { return m_parentPath; }
    s32 GetIndex() const { return m_index; }
    const AsciiString& GetId() const { return m_id; }

private:
    AsciiString m_path;
    AsciiString m_parentPath;
    s32 m_index;
    AsciiString m_id;
};
} // namespace Vellum
