// The editor's structural edits of the live trees: moving, renaming and reordering a component, creating
// one from a template or an editor prefab, setting a property and pasting the editor's clipboard, each
// recorded for undo. Every path, name and document comes from outside the program and is checked first.
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentlifeundo.h"
#include "engine/userinterface/componentmoveundo.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/editorundogroup.h"
#include "engine/userinterface/propertychangeundo.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uimanagereditor.h"

#include <cstring>

namespace Vellum
{
namespace
{
// A prefab name names a file in the components folder and nothing else.
bool IsPlainPrefabName(const char* name)
{
    // "Button" and "my.button" pass; an empty name, "a/b", "c:x" and "a..b" are refused. The name
    // becomes part of a file path later on.
    return name[0] != '\0' && std::strpbrk(name, "/\\:") == nullptr && std::strstr(name, "..") == nullptr;
}

// Lets the code below test the first character and build strings without a null check. It returns
// the same pointer, not a copy.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

// Note the order: MoveComponent takes the index before the id, the reverse of the message.
void UIManagerEditor::OnEditorMoveComponent(const char* path, const char* newParentPath, const char* newId,
                                            s32 index)
{
    MoveComponent(path, newParentPath, index, newId);
}

// The empty parent path and the index -1 both mean "keep the present one".
void UIManagerEditor::OnEditorRenameComponent(const char* path, const char* newId)
{
    MoveComponent(path, "", -1, newId);
}

// The empty id keeps the present id, so only the position changes.
void UIManagerEditor::OnEditorReorderComponent(const char* path, s32 index)
{
    MoveComponent(path, "", index, "");
}

// Common path of move, rename and reorder. The refusals all come before the undo action is built,
// so a refused call leaves both the tree and the undo stack as they were.
void UIManagerEditor::MoveComponent(const char* path, const char* newParentPath, s32 index, const char* newId)
{
    path = OrEmpty(path);
    newParentPath = OrEmpty(newParentPath);
    newId = OrEmpty(newId);
    Component* component = FindComponentByPath(path);
    if (component == nullptr)
    {
        DEBUG_PANIC("Component %s not found.", path);
        return;
    }
    if (component->IsA<ComponentScreen>())
    {
        DEBUG_PANIC("Not allowed to move screens.");
        return;
    }
    Component* parent = component->GetParent();
    if (parent == nullptr)
    {
        DEBUG_PANIC("Component \"%s\" has no parent.", path);
        return;
    }
    Component* target = parent;
    if (newParentPath[0] != '\0')
    {
        target = FindComponentByPath(newParentPath);
        if (target == nullptr)
        {
            DEBUG_PANIC("Could not find new parent \"%s\"", newParentPath);
            return;
        }
    }
    AsciiString id = newId[0] != '\0' ? AsciiString(newId) : component->GetId();
    const bool parentChanges = target != parent;
    const bool idChanges = !id.Equals(component->GetId());
    // Putting a component below its own descendant, such as "A" under "A/B", would close a loop in
    // the tree.
    if (parentChanges && component->IsAncestorOf(target))
    {
        DEBUG_WARNING("Can't add a parent to a child.");
        return;
    }
    // A pure reorder skips this and keeps its id. A new parent or a new id can clash with a
    // sibling, so the id is then made unique among the target's children.
    if (parentChanges || idChanges)
    {
        id = MakeUniqueId(component, target, id);
    }
    // Here -1 means the index held in the old parent, even when the parent changes: a component at
    // index 2 asks for index 2 under its new parent. Other negative values are logged and passed
    // on as they are.
    if (index == -1)
    {
        index = component->GetIndexInParent();
    }
    else if (index < 0)
    {
        DEBUG_LOG("MoveComponent> Index %d for \"%s\" is out of range; the component goes last.", int(index),
                  path);
    }
    // Both paths are taken before the move, while they still describe the tree as it stands.
    ComponentMoveUndo* move = new ComponentMoveUndo(AsciiString(path), target->GetPathFromRoot(), index, id);
    // The action carries out the edit itself, and the same object then goes on the undo stack,
    // where Undo applies it with the same false flag.
    move->Apply(false, *this);
    PushUndo(move);
}

// Builds a definition from an editor prefab file if there is one that loads, otherwise from the
// type name and the editor prefabs of its template, and instantiates it under the parent.
void UIManagerEditor::CreateComponentFromTemplate(const char* parentPath, const char* templateName)
{
    parentPath = OrEmpty(parentPath);
    templateName = OrEmpty(templateName);
    Component* parent = FindComponentByPath(parentPath);
    if (parent == nullptr)
    {
        DEBUG_PANIC("Could not find parent path '%s'", parentPath);
        return;
    }
    if (!IsPlainPrefabName(templateName))
    {
        DEBUG_LOG("CreateComponentFromTemplate> Refused the component name \"%s\": it is not a plain name.",
                  templateName);
        return;
    }
    const AsciiString name(templateName);
    const AsciiString id = MakeUniqueId(nullptr, parent, name);
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::Create();
    // The whole path is lowercased, so "Button" is looked for as "button.xml" in the components
    // folder.
    const AsciiString prefabPath = (GetComponentsFolder() + name + ".xml").ToLower();
    bool loaded = false;
    if (File::Exists(prefabPath.c_str()) &&
        ComponentInstantiationDefinition::IsEditorPrefabFile(templateName))
    {
        loaded = definition->LoadEditorPrefab(templateName);
    }
    // Starts over with a fresh definition, so that nothing a failed load had already read is mixed
    // into the fallback.
    if (!loaded)
    {
        delete definition;
        definition = ComponentInstantiationDefinition::Create();
        definition->SetType(name);
        // Without a known template the definition carries the type alone, and InstantiateComponent
        // decides whether that is enough.
        if (ComponentDefinition* componentTemplate = GetComponentDefinition(name))
        {
            AddEditorPrefabsRecursive(definition, componentTemplate);
        }
    }
    definition->SetPrefab(false);
    // Set after loading, so that the unique id replaces one the prefab file brought along.
    definition->SetId(id);
    Component* created = InstantiateComponent(parent, definition);
    if (created == nullptr)
    {
        delete definition; // still the caller's: nothing was made
        return;
    }
    PushUndo(ComponentLifeUndo::Present(created->GetPathFromRoot()));
    created->FinishLoading();
}

// Walks to the root of the base chain first, so inherited prefabs are added before a template's
// own: with "a" in the base and "b" in the derived template, "a" is added first.
void UIManagerEditor::AddEditorPrefabsRecursive(ComponentInstantiationDefinition* definition,
                                                ComponentDefinition* componentTemplate)
{
    if (componentTemplate == nullptr)
    {
        DEBUG_PANIC("AddEditorPrefabsRecursive> The component template ptr is NULL.");
        return;
    }
    if (definition == nullptr)
    {
        DEBUG_PANIC("AddEditorPrefabsRecursive> The loaded data ptr is NULL.");
        return;
    }
    if (ComponentDefinition* base = componentTemplate->GetBaseDefinition())
    {
        AddEditorPrefabsRecursive(definition, base);
    }
    for (const ComponentInstantiationDefinition* prefab : componentTemplate->GetEditorPrefabs())
    {
        // Cloned because the template keeps its prefabs for later creations, while the definition
        // takes children of its own.
        definition->AddChild(prefab->Clone());
    }
}

// Records the old text for undo and then hands the change to EditProperty. A property the template
// does not define takes the early path and leaves the undo stack alone.
void UIManagerEditor::SetPropertyFromEditor(const char* path, const char* property, const char* sku,
                                            const char* value)
{
    Component* component = FindComponentByPath(OrEmpty(path));
    if (component == nullptr)
    {
        DEBUG_PANIC("Could not find component by ID");
        return;
    }
    DEBUG_ASSERT(component->IsFromTemplate() == false);
    ComponentInstantiationDefinition* definition = component->GetLoadedData();
    const AsciiString name(OrEmpty(property));
    // The order matters: the template is only asked for the property once the definition and its
    // template are known to exist.
    if (definition == nullptr || !definition->HasTemplate() ||
        !definition->GetTemplate()->HasPropertyDefinition(name))
    {
        // Refused by the property edit with its report; nothing to undo.
        EditProperty(component, name, AsciiString(OrEmpty(sku)), AsciiString(OrEmpty(value)), definition);
        return;
    }
    // Must be read before the edit; afterwards the definition would no longer hold the old text.
    const AsciiString before = GetPropertyText(definition, name);
    PushUndo(new PropertyChangeUndo(component->GetPathFromRoot(), name, AsciiString(OrEmpty(sku)), before,
                                    AsciiString(OrEmpty(value))));
    EditProperty(component, name, AsciiString(OrEmpty(sku)), AsciiString(OrEmpty(value)), definition);
}

// Instantiates the clipboard's components one by one and collects them in one group, so a single
// undo takes back the whole paste. The first failure stops the loop, and what came before it
// stays.
void UIManagerEditor::PasteComponentsFromEditor(const char* parentPath, const char* xml)
{
    Component* parent = FindComponentByPath(OrEmpty(parentPath));
    if (parent == nullptr || parent->GetLoadedData() == nullptr || xml == nullptr)
    {
        return;
    }
    XmlDocument document;
    const u32 length = u32(std::strlen(xml));
    // The length includes the terminating zero, so a text of 10 characters is passed as 11 bytes.
    if (!document.LoadFromMemory(xml, length + 1) || document.RootElement() == nullptr)
    {
        DEBUG_LOG("PasteComponentsFromEditor> The clipboard is not an XML document.");
        return;
    }
    const TiXmlElement* root = document.RootElement();
    const char* type = root->Attribute("type");
    // Both names are compared without regard to case. The type is tested for null first, as the
    // attribute may be absent.
    if (!StringEqualsNoCase(root->Value(), "QUI") || type == nullptr ||
        !StringEqualsNoCase(type, "components"))
    {
        DEBUG_LOG("PasteComponentsFromEditor> The clipboard holds no components.");
        return;
    }
    EditorUndoGroup* group = nullptr;
    for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement())
    {
        ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::Create();
        if (!definition->ParseXml(element, false))
        {
            delete definition;
            DEBUG_LOG("PasteComponentsFromEditor> A component of the clipboard could not be read; the paste "
                      "stops there.");
            break;
        }
        // Made only at the first component that parses, so a clipboard whose first component
        // cannot be read leaves the selection as it was. Clearing once lets the selection end up
        // as the pasted components.
        if (group == nullptr)
        {
            ClearSelection();
            group = new EditorUndoGroup();
        }
        // A component the clipboard left without an id is named after its type.
        const AsciiString wanted = definition->GetId().Length() > 0 ? definition->GetId() : definition->GetType();
        // Done after the earlier components are in the tree, so two pasted with the id "Button"
        // end up with different ids.
        definition->SetId(MakeUniqueId(nullptr, parent, wanted));
        Component* pasted = InstantiateComponent(parent, definition);
        if (pasted == nullptr)
        {
            // On failure the definition still belongs to this loop; after a success it must not be
            // deleted here.
            delete definition;
            DEBUG_LOG("PasteComponentsFromEditor> A component of the clipboard could not be made; the paste "
                      "stops there.");
            break;
        }
        SetSelected(pasted, true);
        group->Add(ComponentLifeUndo::Present(pasted->GetPathFromRoot()));
        pasted->FinishLoading();
    }
    // What was pasted before a failure is recorded too, so that undo removes it.
    if (group != nullptr)
    {
        // Empty when the very first component could not be made. Pushing it would clear the redo
        // stack for an action that does nothing.
        if (group->IsEmpty())
        {
            delete group;
        }
        else
        {
            PushUndo(group);
        }
    }
}
} // namespace Vellum
