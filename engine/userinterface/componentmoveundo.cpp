// A component moved to another parent, renamed or reordered, and moved back.
#include "engine/userinterface/componentmoveundo.h"

#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimanagereditor.h"

namespace Vellum
{
ComponentMoveUndo::ComponentMoveUndo(const AsciiString& path, const AsciiString& parentPath, s32 index,
                                     const AsciiString& id)
    : m_path(path), m_parentPath(parentPath), m_index(index), m_id(id)
{
}

EditorUndoAction* ComponentMoveUndo::Apply(bool isRedo, UIManagerEditor& manager)
{
    (void)isRedo;
    Component* component = manager.FindComponentByPath(m_path.c_str());
    Component* parent = manager.FindComponentByPath(m_parentPath.c_str());
    Component* oldParent = component != nullptr ? component->GetParent() : nullptr;
    // A component linked below itself would cut its subtree off the tree; a component without a parent has
    // no place to come back to.
    if (component == nullptr || parent == nullptr || oldParent == nullptr || component->IsAncestorOf(parent))
    {
        return this;
    }
    const s32 oldIndex = component->GetIndexInParent();
    const AsciiString oldId = component->GetId();
    const AsciiString oldPath = component->GetPathFromRoot();
    const AsciiString oldParentPath = oldParent->GetPathFromRoot();

    component->Detach();
    component->SetId(m_id);
    // An index past the last child appends.
    const int placed = parent->AddChild(component, m_index < 0 ? -1 : m_index);
    const s32 used = placed >= 0 ? s32(placed) : component->GetIndexInParent();
    if (manager.IsEditorConnected())
    {
        if (QuillUICommsBase* comms = manager.GetEditorLink())
        {
            comms->SendMoveComponent(oldPath.c_str(), m_parentPath.c_str(), component->GetId().c_str(), used);
        }
    }
    m_path = component->GetPathFromRoot();
    m_parentPath = oldParentPath;
    m_index = oldIndex;
    m_id = oldId;
    return this;
}
} // namespace Vellum
