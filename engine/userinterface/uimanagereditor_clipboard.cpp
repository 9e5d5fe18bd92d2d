// The editor manager's clipboard (the selection as a "QUI" document for the editor) and its template
// preview: one component type shown alone, its built-in parts editable, while the screens are hidden.
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/uimanagereditor.h"


namespace Vellum
{
namespace
{
const char* const kCopyPacketName = "tempForCopyPacket";
const char* const kNoTemplate = "$NULL$";

// The preview's built-in parts as ordinary, selectable components: every component below it loses the
// template-part flag, in the component and in its own loaded data.
void MakePartsEditable(Component* component)
{
    for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        child->SetFromTemplate(false);
        if (ComponentInstantiationDefinition* data = child->GetLoadedData())
        {
            data->SetPrefab(false);
        }
        MakePartsEditable(child);
    }
}
} // namespace

void UIManagerEditor::CopySelection()
{
    XmlDocument document;
    TiXmlElement root("QUI");
    root.SetAttribute("type", "components");
    for (Component* component : m_selection)
    {
        if (component->IsFromTemplate())
        {
            continue; // edited only through its owner
        }
        const ComponentInstantiationDefinition* data = component->GetLoadedData();
        if (data == nullptr)
        {
            DEBUG_WARNING("CopySelection> The component \"%s\" has no loaded data; it is not copied.",
                          component->GetPathFromRoot().c_str());
            continue;
        }
        data->WriteXml(&root);
    }
    document.InsertEndChild(root);

    File file(kCopyPacketName, File::WRITE);
    bool written = file.Open(&m_memFileSystem) && document.SaveFile(&file);
    const u8 terminator = 0;
    written = written && file.Write(&terminator, 1);
    written = file.Close() && written;
    const u32 size = m_memFileSystem.FileSize(kCopyPacketName);
    const u8* data = static_cast<const u8*>(m_memFileSystem.GetData(kCopyPacketName));
    if (!written || data == nullptr || size == 0)
    {
        DEBUG_PANIC("CopySelection> The clipboard document could not be written.");
    }
    else if (m_comms != nullptr)
    {
        m_comms->SendCopy(data, size);
    }
    m_memFileSystem.RemoveFile(kCopyPacketName);
}

void UIManagerEditor::BeginTemplatePreview(const AsciiString& typeName)
{
    EndTemplatePreview();
    Component* root = GetRoot();
    ComponentDefinition* type = FindComponentDefinition(typeName);
    if (root == nullptr || type == nullptr)
    {
        // Nothing could be shown in place of the screens: they stay as they are.
        DEBUG_WARNING("BeginTemplatePreview> No component definition serves the type \"%s\"; no preview.",
                      typeName.c_str());
        return;
    }
    for (Component* screen = root->GetFirstChild(); screen != nullptr; screen = screen->GetNextSibling())
    {
        const bool enabled = screen->IsEnabled();
        m_previewScreenStates[screen] = enabled;
        if (enabled)
        {
            screen->SetEnabled(false);
        }
    }
    m_templatePreviewActive = true;
    GetComponentDefinition(typeName); // loaded now when it was not yet

    ComponentInstantiationDefinition* preview = ComponentInstantiationDefinition::Create();
    preview->SetType(typeName);
    preview->SetId(AsciiString("_") + typeName + "_");
    preview->SetPrefab(false);
    // Template parts come from the type's cached template, whatever its definitions say: the instance's
    // own parts are made editable once it exists. Later instances of the type keep their template parts.
    if (Component* instance = InstantiateComponent(root, preview))
    {
        MakePartsEditable(instance);
    }
    else
    {
        delete preview; // still ours when nothing was made of it
    }
    if (m_comms != nullptr)
    {
        m_comms->SendPreviewScreen(typeName.c_str());
    }
}

void UIManagerEditor::EndTemplatePreview()
{
    if (!m_templatePreviewActive)
    {
        return;
    }
    if (Component* root = GetRoot())
    {
        for (Component* screen = root->GetFirstChild(); screen != nullptr; screen = screen->GetNextSibling())
        {
            const auto found = m_previewScreenStates.find(screen);
            if (found != m_previewScreenStates.end() && found->second)
            {
                screen->SetEnabled(true);
            }
        }
    }
    m_previewScreenStates.clear();
    m_templatePreviewActive = false;
    if (IsEditorConnected())
    {
        m_comms->SendPreviewScreen(kNoTemplate);
    }
}

void UIManagerEditor::OnEditorPreviewTemplate(const char* typeName)
{
    const AsciiString name(typeName);
    if (name.EqualsNoCase(kNoTemplate))
        EndTemplatePreview();
    else
        BeginTemplatePreview(name);
}
} // namespace Vellum
