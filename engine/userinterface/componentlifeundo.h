// A component's deletion or creation, undone and redone. Removed: the action holds the detached component
// and its loaded data, with its parent's path and its index there; applying attaches it again and enables it.
// Present: the action holds the component's path; applying deletes it again through the editor (no new undo
// record) and holds it.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/editorundoaction.h"

namespace Vellum
{
class Component;
class ComponentInstantiationDefinition;

class ComponentLifeUndo : public EditorUndoAction
{
public:
    // The removed state: component detached from the parent at parentPath, where it was at index.
    static ComponentLifeUndo* Removed(Component* component, ComponentInstantiationDefinition* loadedData,
                                      const AsciiString& parentPath, s32 index);
    // The present state: the component at path.
    static ComponentLifeUndo* Present(const AsciiString& path);
    // A component still held (the removed state) is deleted with the manager's deletion guard set.
    ~ComponentLifeUndo() override;
    EditorUndoAction* Apply(bool isRedo, UIManagerEditor& manager) override;

    bool IsRemoved() const { return m_heldComponent != nullptr; }
    Component* GetHeldComponent() const { return m_heldComponent; }
    const AsciiString& GetPath() const { return m_path; }
    s32 GetIndex() const { return m_index; }

private:
    ComponentLifeUndo() = default;
    ComponentInstantiationDefinition* m_loadedData = nullptr;
    Component* m_heldComponent = nullptr; // owned while removed
    AsciiString m_path;                   // removed: the parent's; present: the component's
    s32 m_index = 0;
};
} // namespace Vellum
