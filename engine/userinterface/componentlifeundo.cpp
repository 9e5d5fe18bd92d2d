// A component's deletion or creation, undone and redone.
#include "engine/userinterface/componentlifeundo.h"

#include "engine/userinterface/component.h"
#include "engine/userinterface/uimanagereditor.h"

namespace Vellum
{
ComponentLifeUndo* ComponentLifeUndo::Removed(Component* component,
                                              ComponentInstantiationDefinition* loadedData,
                                              const AsciiString& parentPath, s32 index)
{
    ComponentLifeUndo* action = new ComponentLifeUndo();
    action->m_heldComponent = component;
    action->m_loadedData = loadedData;
    action->m_path = parentPath;
    action->m_index = index;
    return action;
}

ComponentLifeUndo* ComponentLifeUndo::Present(const AsciiString& path)
{
    ComponentLifeUndo* action = new ComponentLifeUndo();
    action->m_path = path;
    return action;
}

ComponentLifeUndo::~ComponentLifeUndo()
{
    if (m_heldComponent != nullptr)
    {
        // The component owns its loaded data: both go together.
        UIManagerEditor::DeleteHeldComponent(m_heldComponent);
    }
}

EditorUndoAction* ComponentLifeUndo::Apply(bool isRedo, UIManagerEditor& manager)
{
    (void)isRedo;
    if (m_heldComponent != nullptr)
    {
        Component* parent = manager.FindComponentByPath(m_path.c_str());
        if (parent == nullptr)
        {
            return this;
        }
        parent->AddChild(m_heldComponent, m_index);
        m_heldComponent->SetEnabled(true);
        m_path = m_heldComponent->GetPathFromRoot();
        m_heldComponent = nullptr;
        m_loadedData = nullptr;
        return this;
    }
    Component* component = manager.FindComponentByPath(m_path.c_str());
    Component* parent = component != nullptr ? component->GetParent() : nullptr;
    if (parent == nullptr)
    {
        return this;
    }
    const s32 index = component->GetIndexInParent();
    const AsciiString parentPath = parent->GetPathFromRoot();
    ComponentInstantiationDefinition* loadedData = manager.DeleteComponent(component, nullptr, true);
    if (component->GetParent() != nullptr)
    {
        // Refused (the component does not allow its deletion): it stays where it is and is not held.
        return this;
    }
    m_loadedData = loadedData;
    m_heldComponent = component;
    m_index = index;
    m_path = parentPath;
    return this;
}
} // namespace Vellum
