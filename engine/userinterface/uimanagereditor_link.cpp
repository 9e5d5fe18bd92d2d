// The editor manager's link to the editor: opening it at Init, the per-frame pump, waiting for an answer,
// the connection events, and the small requests about the window and the screens.
#include "engine/comms/commsmanager.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/uimanagereditor.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace Vellum
{
bool UIManagerEditor::s_editorLinkEnabled = false;
bool UIManagerEditor::s_updateCommsManager = false;

namespace
{
// The pause between two pumps of a wait for the editor's answer.
constexpr int kResponsePollMs = 16;
} // namespace

void UIManagerEditor::NoteEditorLinkSwitch(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i] != nullptr && std::strcmp(argv[i], "-editorlink") == 0)
        {
            EnableEditorLink(true);
        }
    }
}

void UIManagerEditor::IsFileFetched(int type, void* info, bool& done)
{
    done = type == UECT_FILE_REQUESTED && info != nullptr && bool(static_cast<EditorFileFetch*>(info)->done);
}

void UIManagerEditor::IsUnsavedChangesAnswered(int type, void* info, bool& done)
{
    done =
        type == UECT_SAVE_UNSAVED_CHANGES && info != nullptr && static_cast<EditorFileRequest*>(info)->done;
}

void UIManagerEditor::IsFileSaved(int type, void* info, bool& done)
{
    done = type == UECT_FILE_SAVED && info != nullptr && static_cast<EditorFileRequest*>(info)->done;
}

void UIManagerEditor::Init(const UIProjectSettings& settings, const AsciiString& skuName)
{
    if (IsInitialised())
    {
        UserInterfaceManager::Init(settings, skuName); // reports the second Init
        return;
    }
    m_projectName = settings.projectName;
    m_sendPropertyChanges = true;
    UserInterfaceManager::Init(settings, skuName);
    m_uploadedToEditor = false;
    if (!s_editorLinkEnabled)
    {
        // No socket, no worker thread: the pump costs nothing and two games never fight over one socket.
        return;
    }
    CommsManager& manager = CommsManager::GetInstance();
    if (!manager.IsInitialised())
    {
        s_updateCommsManager = true;
        manager.Init(true);
    }
    QuillUICommsBase& comms = QuillUICommsBase::GetInstance();
    comms.Init();
    SetEditorLink(&comms);
    manager.RegisterCommsHandle(&comms);
    const bool connected = comms.Connect();
    DEBUG_LOG("UIManager> Editor link open (%s).", connected ? "connected" : "waiting for an editor");
}

void UIManagerEditor::Destroy()
{
    if (m_comms != nullptr)
    {
        m_comms->Shutdown();
        SetEditorLink(nullptr);
    }
    ResetEditorState();
    m_deferredEditCommands.clear();
    // Held components go before the trees they came from.
    FlushPendingDragGroup();
    m_undoStack.Clear();
    m_redoStack.Clear();
    m_pipeConnected = false;
    m_inspectedComponent = nullptr;
    // The debugger screen, if shown, is deleted with the other screens, and its definition with it.
    m_debuggerScreenDefinitions.clear();
    UserInterfaceManager::Destroy();
}

void UIManagerEditor::UpdateEditorComms(UICommsResponseType type, void* info)
{
    m_connectionState = {type, info};
    if (s_updateCommsManager || type != UECT_NONE)
    {
        CommsManager::GetInstance().Update();
    }
    m_connectionState = {};
    if (m_comms == nullptr)
    {
        return;
    }
    const bool connected = m_comms->IsConnected();
    if (connected != bool(m_pipeConnected))
    {
        m_pipeConnected = connected;
        if (connected)
            m_onEditorConnected.Invoke();
        else
            m_onEditorConnectionLost.Invoke();
    }
    if (IsEditorConnected())
    {
        std::this_thread::yield();
    }
}

void UIManagerEditor::WaitForEditorResponse(int type, void* info, Delegate3<void, int, void*, bool&> isDone)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<float>(m_responseTimeoutSeconds));
    bool done = false;
    while (true)
    {
        UpdateEditorComms(UICommsResponseType(type), info);
        std::this_thread::sleep_for(std::chrono::milliseconds(kResponsePollMs));
        if (!isDone.IsEmpty())
        {
            isDone(type, info, done);
        }
        if (done || !IsEditorConnected())
        {
            return;
        }
        if (Clock::now() >= deadline)
        {
            DEBUG_WARNING(
                "UIManager> No answer from the editor after %.1f s (awaited response %d); going on.",
                double(m_responseTimeoutSeconds), type);
            return;
        }
    }
}

void UIManagerEditor::OnEditorConnectionEstablished()
{
    DEBUG_LOG("UIManager> EditorConnectionEstablished.");
    m_customMessageLogs.Reset();
}

void UIManagerEditor::OnEditorConnectionLost()
{
    DEBUG_LOG("UIManager> EditorConnectionLost.");
    ApplyParentWindow(0);
    ResetEditorState();
    FlushPendingDragGroup();
    ClearUndoHistory();
}

void UIManagerEditor::OnScreenDisplayed(ScreenXmlData& record)
{
    if (IsEditorConnected() && record.screen != nullptr)
    {
        const s32 change = record.screenData != nullptr ? record.screenData->GetChangeIdx() : 0;
        m_comms->SendScreenDisplayed(record.screen->GetPathFromRoot().c_str(), record.path.c_str(),
                                     u32(change));
    }
    UserInterfaceManager::OnScreenDisplayed(record);
}

void UIManagerEditor::OnEditorDisplayScreen(const char* name)
{
    DEBUG_LOG("HandleMessageDisplayScreen> %s", name);
    DisplayScreenAndEnable(AsciiString(name));
}

void UIManagerEditor::OnEditorSetParentWindow(u64 handle)
{
    ApplyParentWindow(handle);
}

void UIManagerEditor::ApplyParentWindow(u64 handle)
{
    // Only the handle's low 32 bits name a window. The game never reparents its window into another
    // process's: the handle is recorded and the game's own window goes back, so an editor can find it.
    DisplayManager* display = DisplayManager::GetInstance();
    const uintptr_t parent = uintptr_t(u32(handle));
    if (display->GetWindowHandle() != nullptr)
    {
        display->SetParentWindow(reinterpret_cast<void*>(parent));
    }
    if (parent != 0 && !m_embeddingLogged)
    {
        m_embeddingLogged = true;
        DEBUG_LOG("UIManager> Embedding the game window in the editor's is not supported here; the window "
                  "stays on its own.");
    }
    if (m_comms != nullptr)
    {
        m_comms->SendSetParentWindow(u64(display->GetNativeWindow()));
    }
}
} // namespace Vellum
