// The editor manager's deletion, unique ids and the clipboard document.
#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentlifeundo.h"
#include "engine/userinterface/componenttype.h"
#include "engine/userinterface/uimanagereditor.h"

#include <string>

namespace Vellum
{
ComponentInstantiationDefinition* UIManagerEditor::DeleteComponent(Component* component, const char* path,
                                                                   bool noUndoRecord)
{
    AsciiString deletedPath;
    if (component != nullptr)
    {
        deletedPath = component->GetPathFromRoot();
    }
    else
    {
        component = FindComponentByPath(path);
        if (component == nullptr)
        {
            return nullptr;
        }
        deletedPath = AsciiString(path);
    }
    if (!component->GetCanDelete())
    {
        DEBUG_LOG("The component %s{id=\"%s\"} does not give permission to be deleted.\n",
                  component->GetTypeInfo()->GetName().c_str(), component->GetId().c_str());
        return nullptr;
    }
    ComponentInstantiationDefinition* def = component->GetLoadedData();
    DEBUG_ASSERT(def);
    if (!noUndoRecord && component->GetParent() != nullptr)
    {
        PushUndo(ComponentLifeUndo::Removed(component, def, component->GetParent()->GetPathFromRoot(),
                                            component->GetIndexInParent()));
    }
    if (m_comms != nullptr)
    {
        m_comms->SendDeleteComponent(deletedPath.c_str());
    }
    component->SetEnabled(false);
    component->Detach();
    return noUndoRecord ? def : nullptr;
}

AsciiString UIManagerEditor::MakeUniqueId(Component* component, Component* parent,
                                          const AsciiString& wantedId)
{
    if (component != nullptr && !component->CanRename() && !component->GetId().Equals(wantedId))
    {
        DEBUG_LOG("The component %s{id=\"%s\"} does not give permission to rename.\n",
                  component->GetTypeInfo()->GetName().c_str(), component->GetId().c_str());
        return component->GetId();
    }
    AsciiString candidate = wantedId;
    for (u32 n = 1; parent != nullptr && parent->FindChild(candidate) != nullptr; ++n)
    {
        candidate = AsciiString((std::string(wantedId.c_str()) + "_" + std::to_string(n)).c_str());
    }
    return candidate;
}

void UIManagerEditor::CopySelection()
{
    XmlDocument document;
    TiXmlElement root("QUI");
    root.SetAttribute("type", "components");
    for (Component* component : m_selection)
    {
        if (!component->IsFromTemplate() && component->GetLoadedData() != nullptr)
        {
            component->GetLoadedData()->WriteXml(&root);
        }
    }
    document.InsertEndChild(root);
    const std::string text = XmlPrintToString(document);
    if (m_comms != nullptr)
    {
        // The NUL after the text is counted in the length.
        m_comms->SendCopy(reinterpret_cast<const u8*>(text.c_str()), u32(text.size() + 1));
    }
}
} // namespace Vellum
