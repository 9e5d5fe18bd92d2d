// The editor manager's deletion of one component (the editor's delete request, edit mode's Del and the undo
// history's deletions) and the ids it gives new, pasted, moved and renamed components.
#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentlifeundo.h"
#include "engine/userinterface/componenttype.h"
#include "engine/userinterface/uimanagereditor.h"

namespace Vellum
{
namespace
{
const char* TypeNameOf(const Component* component)
{
    const ComponentType* type = component->GetTypeInfo();
    return type != nullptr ? type->GetName().c_str() : "?";
}
} // namespace

// The component is named by pointer or, when that is null, by path. A null result does not by
// itself mean failure: it comes back on a refusal and also after a deletion that pushed its own
// undo record. DeleteSelection therefore checks whether the component still has a parent.
ComponentInstantiationDefinition* UIManagerEditor::DeleteComponent(Component* component, const char* path,
                                                                   bool noUndoRecord)
{
    AsciiString fullPath;
    if (component != nullptr)
    {
        fullPath = component->GetPathFromRoot();
    }
    else
    {
        component = FindComponentByPath(path);
        if (component == nullptr)
        {
            return nullptr;
        }
        fullPath = AsciiString(path);
    }
    if (!component->GetCanDelete())
    {
        DebugPrintf("The component %s{id=\"%s\"} does not give permission to be deleted.\n", TypeNameOf(component),
                    component->GetId().c_str());
        return nullptr;
    }
    if (component == GetRoot() || component->GetParent() == nullptr)
    {
        // Only a component inside a tree can be taken out of it and put back.
        DEBUG_LOG("The component %s{id=\"%s\"} has no parent to be deleted from.", TypeNameOf(component),
                  component->GetId().c_str());
        return nullptr;
    }
    ComponentInstantiationDefinition* def = component->GetLoadedData();
    DEBUG_ASSERT(def);
    if (!noUndoRecord)
    {
        // The parent's path and the index are read while the component is still attached. After
        // Detach below there is no parent to ask, and the record needs both to put the component
        // back.
        Component* parent = component->GetParent();
        PushUndo(ComponentLifeUndo::Removed(component, def, parent->GetPathFromRoot(),
                                            component->GetIndexInParent()));
    }
    if (IsEditorConnected())
    {
        m_comms->SendDeleteComponent(fullPath.c_str());
    }
    component->SetEnabled(false);
    component->Detach();
    // A caller that asked for no record gets the definition to build one itself, as
    // DeleteSelection does for its group.
    return noUndoRecord ? def : nullptr;
}

void UIManagerEditor::OnEditorDeleteComponent(const char* path)
{
    DeleteComponent(nullptr, path, false);
}

AsciiString UIManagerEditor::MakeUniqueId(Component* component, Component* parent, const AsciiString& wantedId)
{
    // A component that may not be renamed keeps its present id, whatever was asked for.
    if (component != nullptr && !component->CanRename() && !component->GetId().Equals(wantedId))
    {
        DebugPrintf("The component %s{id=\"%s\"} does not give permission to rename.\n", TypeNameOf(component),
                    component->GetId().c_str());
        return component->GetId();
    }
    AsciiString candidate = wantedId;
    if (parent == nullptr)
    {
        DEBUG_PANIC("MakeUniqueId> No parent given for \"%s\".", wantedId.c_str());
        return candidate;
    }
    // The suffix is added to wantedId, not to the last candidate: with "button" and "button_1"
    // taken, the result is "button_2". A free wantedId comes back unchanged.
    for (u32 n = 1; parent->FindChild(candidate) != nullptr; ++n)
    {
        candidate = AsciiString::AppendUInt(wantedId + "_", n);
    }
    return candidate;
}
} // namespace Vellum
