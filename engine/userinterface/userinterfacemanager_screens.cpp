// The UI manager's screens by name: finding a loaded screen, showing it and removing it with its events.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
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
    ComponentScreen* screen = FindLoadedScreen(name);
    if (screen == nullptr)
    {
        DEBUG_LOG("UIManager::DisplayScreen. Screen \"%s\" is not loaded.", name.c_str());
    }
    return screen;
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
    const bool wasFine = FineToDeleteComponent;
    FineToDeleteComponent = true;
    delete screen;
    FineToDeleteComponent = wasFine;
    return true;
}
} // namespace Vellum
