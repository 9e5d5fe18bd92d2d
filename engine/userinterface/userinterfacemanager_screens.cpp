// The UI manager's screens by name: reading a screen file into a live screen, finding it again, and removing
// it with its events, at once or at the end of the update.
#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/file/file.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/components/componentdebugger.h"
#include "engine/userinterface/componentdefinition.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componenttype.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/serialization/screenfileloader.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
namespace
{
// Deletes a component that is no longer in the tree, with its subtree, under the deletion guard.
void DeleteDetached(Component* component)
{
    const bool wasFine = FineToDeleteComponent;
    FineToDeleteComponent = true;
    delete component;
    FineToDeleteComponent = wasFine;
}

// A screen name becomes part of a file name: it may not leave the screens folder.
bool IsSafeScreenName(const AsciiString& name)
{
    return std::strlen(name.c_str()) == name.Length() && IsSafeDataName(name.c_str());
}

// The screen definition tree of the file at path, read whole into record.screenData; false (reported, the
// record keeping only its path) when the file cannot be opened or does not make a complete tree.
bool ReadScreenFile(const AsciiString& path, ScreenXmlData& record)
{
    File file(path.c_str());
    if (!file.Open())
    {
        DEBUG_PANIC("UIManager::DisplayScreen. File failed to open. %s", path.c_str());
        return false;
    }
    DataStreamReader reader(file, kEndianMarkerBig);
    QuillUI::Serialization::ScreenFileLoader loader(QuillUI::Serialization::ScreenFileLoader::Reading::ForBuilding);
    const bool read = loader.Load(reader) && record.ReadScreenFile(loader);
    file.Close();
    if (!read)
    {
        DEBUG_PANIC("UIManager::DisplayScreen. File is damaged. %s", path.c_str());
        AsciiString recordPath = record.path;
        record = ScreenXmlData(); // deletes whatever was built
        record.path = recordPath;
        return false;
    }
    return true;
}
} // namespace

Component* UserInterfaceManager::FindScreen(const AsciiString& name)
{
    const auto found = m_screens.find(name);
    return found != m_screens.end() ? found->second.screen : nullptr;
}

ComponentScreen* UserInterfaceManager::FindLoadedScreen(const AsciiString& name)
{
    if (m_sceneRoot == nullptr)
    {
        return nullptr;
    }
    for (Component* child = m_sceneRoot->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->GetId().EqualsNoCase(name))
        {
            if (ComponentScreen* screen = child->Cast<ComponentScreen>())
            {
                return screen;
            }
        }
    }
    return nullptr;
}

Component* UserInterfaceManager::DisplayScreen(const AsciiString& name)
{
    if (Component* screen = FindScreen(name))
    {
        return screen;
    }
    // A screen that other code built under the root (the editor, a test) is shown as it is.
    if (ComponentScreen* screen = FindLoadedScreen(name))
    {
        return screen;
    }
    if (m_sceneRoot == nullptr)
    {
        DEBUG_PANIC("UIManager::DisplayScreen. The UI manager is not initialised. %s", name.c_str());
        return nullptr;
    }
    if (!IsSafeScreenName(name))
    {
        DEBUG_PANIC("UIManager::DisplayScreen. Refused screen name \"%s\": it may not name a file outside the "
                    "screens folder.",
                    name.c_str());
        return nullptr;
    }
    ScreenXmlData& record = m_screens[name];
    record = ScreenXmlData();
    record.path = AsciiString("screens/") + name + ".uiscreen";
    const AsciiString full = GetRootPath() + "/" + record.path;
    if (!File::Exists(full.c_str()))
    {
        DEBUG_PANIC("UIManager::DisplayScreen. File not found. %s", full.c_str());
        return nullptr;
    }
    if (!ReadScreenFile(full, record))
    {
        return nullptr;
    }
    const u32 failuresBefore = m_failedInstantiations;
    ComponentScreen* screen = InstantiateScreen(m_sceneRoot, record.screenData);
    if (screen == nullptr)
    {
        record.screenData = nullptr; // InstantiateScreen deleted it
        return nullptr;
    }
    if (m_failedInstantiations != failuresBefore)
    {
        // A component the file names could not be made: the screen is not shown with parts missing.
        DEBUG_PANIC("UIManager::DisplayScreen. The screen could not be built whole. %s", full.c_str());
        record.screenData = nullptr; // deleted with the screen
        screen->DetachNow();
        DeleteDetached(screen);
        return nullptr;
    }
    record.screen = screen;
    screen->SetEnabled(false);
    if (!screen->GetId().Equals(name))
    {
        DEBUG_PANIC("The loaded screen's ID \"%s\" does not match the screen name \"%s\". It will now be renamed.",
                    screen->GetId().c_str(), name.c_str());
        screen->SetCanRename(true);
        screen->SetId(name);
    }
    screen->SetCanRename(false);
    record.screenData->MarkSaved();
    record.screenData->MarkChanged();
    OnScreenDisplayed(record);
    return record.screen;
}

void UserInterfaceManager::OnScreenDisplayed(ScreenXmlData& record)
{
    if (record.screen != nullptr)
    {
        record.screen->FinishLoading();
    }
}

ComponentScreen* UserInterfaceManager::InstantiateScreen(Component* parent,
                                                          ComponentInstantiationDefinition* definition)
{
    Component* component = InstantiateComponent(parent, definition);
    if (component == nullptr)
    {
        delete definition;
        return nullptr;
    }
    if (ComponentScreen* screen = component->Cast<ComponentScreen>())
    {
        return screen;
    }
    DEBUG_PANIC("Loaded component is not a ComponentScreen: %s", component->GetId().c_str());
    // The component owns the definition now: deleting it once takes both.
    component->DetachNow();
    DeleteDetached(component);
    return nullptr;
}

Component* UserInterfaceManager::DisplayScreenAndEnable(const AsciiString& name)
{
    Component* screen = DisplayScreen(name);
    if (screen != nullptr)
    {
        screen->SetEnabled(true);
    }
    return screen;
}

bool UserInterfaceManager::RemoveActiveScreen(const AsciiString& name)
{
    Component* found = GetComponent(name);
    return RemoveScreen(found != nullptr ? found->Cast<ComponentScreen>() : nullptr);
}

void UserInterfaceManager::RemoveActiveScreenDeferred(const AsciiString& name)
{
    if (std::find(m_screensToRemove.begin(), m_screensToRemove.end(), name) == m_screensToRemove.end())
    {
        m_screensToRemove.push_back(name);
    }
}

bool UserInterfaceManager::RemoveScreen(ComponentScreen* screen)
{
    if (screen == nullptr || m_sceneRoot == nullptr || screen->GetParent() != m_sceneRoot)
    {
        return false;
    }
    if (screen->IsMarkedForDeletion())
    {
        return false;
    }
    OnScreenRemoving(screen);
    if (screen == m_uiDebuggerScreen)
    {
        m_uiDebuggerScreen = nullptr;
    }
    // Before the events: a listener may display the name again, which must read the file anew.
    if (const auto record = m_screens.find(screen->GetId());
        record != m_screens.end() && (record->second.screen == screen || record->second.screen == nullptr))
    {
        m_screens.erase(record);
    }
    if (m_bufferingComponentDeletes)
    {
        // The walk or an event still holds the screen (a binder's OnUpdate, a button's script): its listeners
        // hear of the removal now, and it leaves the tree and is deleted once the update is over. The rename
        // that marks it frees its name for a new screen at once.
        m_onScreenRemoved.Invoke(screen);
        screen->m_onScreenRemoved.Invoke(screen);
        QueueComponentMove(screen, nullptr, -1);
        const bool canDelete = screen->GetCanDelete();
        screen->SetCanDelete(true);
        DeleteComponentDeferred(screen);
        screen->SetCanDelete(canDelete);
        return true;
    }
    screen->DetachNow();
    m_onScreenRemoved.Invoke(screen);
    screen->m_onScreenRemoved.Invoke(screen);
    DeleteDetached(screen);
    return true;
}
void UserInterfaceManager::DisplayUIDebuggerScreen()
{
    if (m_uiDebuggerScreen != nullptr)
    {
        DEBUG_PANIC("Debugger screen already initialised. Please call RemoveUIDebuggerScreen() first.");
        return;
    }
    if (m_sceneRoot == nullptr)
    {
        DEBUG_PANIC("Failed to display UIDebugger screen.");
        return;
    }
    const AsciiString full = GetRootPath() + "/screens/uidebugger.xml";
    ComponentInstantiationDefinition* definition = ComponentInstantiationDefinition::CreateScreen();
    const bool fromFile = File::Exists(full.c_str());
    if (fromFile)
    {
        XmlDocument document;
        if (!document.LoadFile(full.c_str()) || document.RootElement() == nullptr ||
            !definition->ParseXml(document.RootElement(), false))
        {
            DEBUG_PANIC("Failed to load screen %s.xml", full.c_str());
            delete definition;
            return;
        }
    }
    definition->SetId("uidebugger");
    ComponentScreen* screen = InstantiateScreen(m_sceneRoot, definition);
    if (screen == nullptr)
    {
        DEBUG_PANIC("Failed to display UIDebugger screen.");
        return; // InstantiateScreen deleted the definition
    }
    if (!fromFile)
    {
        screen->SetVersion(m_version);
        // Nothing else would let the console under it take keys.
        screen->SetInputEnabled(true);
    }
    EnsureUIDebuggerComponent(screen);
    screen->FinishLoading();
    m_uiDebuggerScreen = screen;
}

void UserInterfaceManager::RemoveUIDebuggerScreen()
{
    if (m_uiDebuggerScreen == nullptr)
    {
        DEBUG_PANIC("Debugger screen already de-initialised.");
        return;
    }
    ComponentScreen* screen = m_uiDebuggerScreen;
    m_uiDebuggerScreen = nullptr;
    screen->DetachNow();
    DeleteDetached(screen);
}

void UserInterfaceManager::EnsureUIDebuggerComponent(Component* screen)
{
    static const AsciiString kId("uidebuggerComponent");
    if (screen == nullptr)
    {
        return;
    }
    if (screen->GetComponent<ComponentDebugger>(kId) != nullptr)
    {
        return;
    }
    Component* debugger = CreateChildComponent(screen, ComponentDebugger::GetStaticType().GetName(), kId);
    if (debugger == nullptr)
    {
        return; // reported by the builder lookup
    }
    debugger->SetProperty<float>("width", 300.0f);
    debugger->SetProperty<float>("height", 300.0f);
    debugger->SetProperty<bool>("allowStretchX", false);
    debugger->SetProperty<bool>("allowStretchY", false);
    if (ComponentInstantiationDefinition* loaded = debugger->GetLoadedData())
    {
        const AsciiString& sku = GetPrimarySkuName();
        loaded->SetPropertyValue<float>("width", 300.0f, sku);
        loaded->SetPropertyValue<float>("height", 300.0f, sku);
        loaded->SetPropertyValue<bool>("allowStretchX", false, sku);
        loaded->SetPropertyValue<bool>("allowStretchY", false, sku);
    }
}

void UserInterfaceManager::SyncUIDebuggerScreen()
{
    const UIDebuggerState& state = UIDebuggerState::Get();
    if (state.m_enabled != m_uiDebuggerEnabledSeen)
    {
        m_uiDebuggerEnabledSeen = state.m_enabled;
        if (state.m_enabled)
        {
            DisplayUIDebuggerScreen();
        }
        else if (m_uiDebuggerScreen != nullptr)
        {
            RemoveUIDebuggerScreen();
        }
    }
    // The screen may have failed to build or been removed by name since.
    if (!state.m_enabled || m_uiDebuggerScreen == nullptr)
    {
        return;
    }
    if (state.m_index >= 0)
    {
        m_uiDebuggerScreen->SetLayer(state.m_index);
    }
    else if (state.m_name[0] != 0)
    {
        const AsciiString name(state.m_name);
        if (!m_uiDebuggerScreen->GetProperty<AsciiString>("layerName").GetValue().Equals(name))
        {
            m_uiDebuggerScreen->SetProperty<AsciiString>("layerName", name);
        }
    }
    else
    {
        m_uiDebuggerScreen->SetLayer(m_frameStats.GetHighestLayerDrawn());
    }
}
} // namespace Vellum
