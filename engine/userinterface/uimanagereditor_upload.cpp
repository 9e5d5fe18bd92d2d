// The editor manager's handshake with the editor and the scene upload it asks for.
#include "engine/debug/debugreport.h"
#include "engine/file/datastreamwriter.h"
#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/serialization/componenttemplateserializer.h"
#include "engine/userinterface/uimanagereditor.h"

#include <cstring>
#include <strings.h>

namespace Vellum
{
namespace
{
// The initial room of the stream the template upload is written into.
constexpr u32 kTemplateUploadCapacity = 0x80000;
// Ends in the opening bracket, so its length, 23, is also where the path starts.
const char kComponentSyncPrefix[] = "REQUEST_COMPONENT_SYNC(";

// A text shorter than the prefix differs at its terminating zero, so it simply does not match.
bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
} // namespace

// Handles the editor's free-text commands: the handshake, the scene request and the per-component
// ones. A text that fits none of them is only counted and perhaps logged at the end.
void UIManagerEditor::HandleMessageCustom(const char* text)
{
    if (text == nullptr || m_comms == nullptr)
    {
        return;
    }
    if (std::strcmp(text, "CONNECTED") == 0)
    {
        m_editorReady = true;
        m_comms->SendCustom("CONNECTED");
    }
    else if (strncasecmp(text, "QuillUI version", std::strlen("QuillUI version")) == 0)
    {
        // The editor's version: nothing depends on it.
    }
    else if (std::strcmp(text, "REQUEST_SCENE") == 0)
    {
        // The order is templates, then components, then callbacks, so the editor has the templates
        // before the components that use them.
        DEBUG_LOG("UIManager> Uploading all component templates...");
        UploadComponentTemplatesToEditor();
        DEBUG_LOG("UIManager> Uploading all components...");
        UploadAllComponentsToEditor();
        DEBUG_LOG("UIManager> Uploading all event callbacks...");
        UploadEventCallbacksToEditor();
        DEBUG_LOG("UIManager> Upload to Editor complete.");
    }
    else if (StartsWith(text, "RECEIVED_COMPONENT"))
    {
        DEBUG_LOG("Received message (ReceivedComponent) '%s'", text);
        // Only in this wait does info point to a Bool32; in the save and fetch waits it points to
        // a request structure, and writing a flag there would damage it.
        if (m_connectionState.type == UECT_RECEIVED_COMPONENT && m_connectionState.info != nullptr)
        {
            *static_cast<Bool32*>(m_connectionState.info) = true;
        }
    }
    else if (StartsWith(text, "REQUEST_COMPONENT_SYNC"))
    {
        // Only "REQUEST_COMPONENT_SYNC(" + a path + ")" names a component.
        const size_t length = std::strlen(text);
        const size_t prefix = std::strlen(kComponentSyncPrefix);
        // The shortest valid text has one path character and the closing bracket, 25 characters in
        // all; an empty pair of brackets makes 24 and is refused.
        if (!StartsWith(text, kComponentSyncPrefix) || length < prefix + 2 || text[length - 1] != ')')
        {
            DEBUG_LOG("Malformed component sync request: %s", text);
        }
        else
        {
            // For "REQUEST_COMPONENT_SYNC(Main)" the length is 28, and 28 - 23 - 1 leaves the 4
            // characters of "Main".
            const AsciiString path(std::string(text + prefix, length - prefix - 1).c_str());
            if (Component* component = FindComponentByPath(path.c_str()))
            {
                component->WriteSyncPacket(m_comms);
            }
            else
            {
                DEBUG_LOG("Could not find component for sync: %s", path.c_str());
            }
        }
    }
    // Runs after the handling, for recognised and unknown texts alike, so a chatty editor cannot
    // flood the log; the limiter affects only the logging, not the commands.
    switch (m_customMessageLogs.Next())
    {
    case ReportLimiter::Verdict::Print:
        DEBUG_LOG("MessageCustom received: %s", text);
        break;
    case ReportLimiter::Verdict::PrintSuppressed:
        DEBUG_LOG("UIManager> Further custom messages of this connection are not logged.");
        break;
    case ReportLimiter::Verdict::Silent:
        break;
    }
}

// Collects the definitions in a serializer, builds one set from them and sends it as a single
// block. The writer owns the stream being sent, so it has to live until the send call returns.
void UIManagerEditor::UploadComponentTemplatesToEditor()
{
    if (m_comms == nullptr)
    {
        return;
    }
    QuillUI::Serialization::ComponentTemplateSerializer serializer;
    for (const auto& [name, definition] : GetComponentDefinitions())
    {
        definition->Serialize(serializer);
    }
    const auto set = serializer.BuildTemplateSet();
    DataStreamWriter writer(kTemplateUploadCapacity, kEndianMarkerBig);
    writer << *set;
    m_comms->SendComponentTemplates(writer.GetData(), writer.GetSize());
}

// Sends the project info, then the component tree, then the selection, which names components the
// editor must already have. The uploaded flag is set last, once all of it has been sent.
void UIManagerEditor::UploadAllComponentsToEditor()
{
    if (m_comms == nullptr)
    {
        return;
    }
    DEBUG_LOG("UIManagerEditor::UploadAllComponentsToEditor");
    const UIProjectSettings& settings = GetProjectSettings();
    std::vector<QuillUI::Comms::MessageSkuDefinition> skus;
    skus.reserve(settings.skuDefinitions.size());
    for (const auto& [name, sku] : settings.skuDefinitions)
    {
        // A SKU without a fallback is sent with "~default" in its place, so the field is not empty
        // on the wire.
        skus.push_back({sku.name, sku.viewportWidth, sku.viewportHeight,
                        sku.fallback.IsEmpty() ? AsciiString("~default") : sku.fallback});
    }
    m_comms->SendProjectInfo(settings.projectName.c_str(), GetCurrentSkuName().c_str(), skus);
    if (Component* root = GetRoot())
    {
        root->UploadToEditor(m_comms);
    }
    SendSelectionToEditor();
    m_uploadedToEditor = true;
}

void UIManagerEditor::UploadEventCallbacksToEditor()
{
    for (const auto& [name, callback] : GetCallbacks())
    {
        SendCallbackToEditor(callback);
    }
}

// Used both for the full upload and for a callback added later. Without a connection it does
// nothing, and the callback reaches the editor with the next scene request.
void UIManagerEditor::SendCallbackToEditor(UICallback* callback)
{
    if (callback == nullptr || !IsEditorConnected())
    {
        return;
    }
    int count = 0;
    const AsciiString* types = callback->GetParamTypes(count);
    std::vector<const char*> texts;
    // The types are tested in the loop condition because a callback may return null for them; it
    // is then sent with a count of 0.
    for (int i = 0; types != nullptr && i < count; ++i)
    {
        texts.push_back(types[i].c_str());
    }
    AsciiString name;
    callback->GetName(name);
    // The texts are pointers into the callback's own strings, so they are good only while the
    // callback stays unchanged, which covers this call.
    m_comms->SendCallbackAdded(name.c_str(), s32(callback->GetParamFlags()),
                               texts.empty() ? nullptr : texts.data(), u32(texts.size()));
}

// The editor is told first because the path comes from the component, which the base call may
// destroy. A component not yet initialised or already marked for deletion is not announced.
void UIManagerEditor::DeleteComponent(Component*& component)
{
    if (component != nullptr && IsEditorConnected() && component->IsInitialised() &&
        !component->IsMarkedForDeletion())
    {
        m_comms->SendDeleteComponent(component->GetPathFromRoot().c_str());
    }
    UserInterfaceManager::DeleteComponent(component);
}

// Announces at the time of the request, under the same conditions as DeleteComponent, while the
// component still has its place in the tree.
void UIManagerEditor::DeleteComponentDeferred(Component* component)
{
    if (component != nullptr && IsEditorConnected() && component->IsInitialised() &&
        !component->IsMarkedForDeletion())
    {
        m_comms->SendDeleteComponent(component->GetPathFromRoot().c_str());
    }
    UserInterfaceManager::DeleteComponentDeferred(component);
}

// The editor hears only of callbacks the base accepted, so a refused one does not show up there.
bool UIManagerEditor::AddCallback(UICallback* callback)
{
    const bool added = UserInterfaceManager::AddCallback(callback);
    if (added)
    {
        SendCallbackToEditor(callback);
    }
    return added;
}

// The name is fetched before the base removes the callback, so the message to the editor needs
// nothing from the object afterwards.
bool UIManagerEditor::RemoveCallback(UICallback* callback)
{
    AsciiString name;
    if (callback != nullptr)
    {
        callback->GetName(name);
    }
    const bool removed = UserInterfaceManager::RemoveCallback(callback);
    if (removed && IsEditorConnected())
    {
        m_comms->SendCallbackRemoved(name.c_str());
    }
    return removed;
}

void UIManagerEditor::ResetEditorState()
{
    // Ends the drag first, while the edit mode and the selection it worked on are still in place.
    EndEditModeDrag();
    m_editMode = false;
    m_editorReady = false;
    m_uploadedToEditor = false;
    m_selection.clear();
}
} // namespace Vellum
