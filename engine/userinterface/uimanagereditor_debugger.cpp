// The editor manager's UI debugger screen, whose definitions stay editable, and the reload of every screen
// from its loaded data.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/uimanagereditor.h"

#include <algorithm>

namespace Vellum
{
void UIManagerEditor::DisplayUIDebuggerScreen()
{
    // The base refuses a second debugger screen; only a new one adds its definition.
    const bool shown = GetUIDebuggerScreen() != nullptr;
    UserInterfaceManager::DisplayUIDebuggerScreen();
    ComponentScreen* screen = GetUIDebuggerScreen();
    if (!shown && screen != nullptr && screen->GetLoadedData() != nullptr)
    {
        m_debuggerScreenDefinitions.push_back(screen->GetLoadedData());
    }
}

void UIManagerEditor::RemoveUIDebuggerScreen()
{
    // The screen's definition goes with it.
    if (ComponentScreen* screen = GetUIDebuggerScreen())
    {
        std::erase(m_debuggerScreenDefinitions, screen->GetLoadedData());
    }
    UserInterfaceManager::RemoveUIDebuggerScreen();
}

ComponentInstantiationDefinition* UIManagerEditor::FindDebuggerDefinition(const char* path) const
{
    if (path == nullptr || m_debuggerScreenDefinitions.empty())
    {
        return nullptr;
    }
    return ComponentInstantiationDefinition::FindByPath(path, m_debuggerScreenDefinitions, false);
}

ComponentInstantiationDefinition* UIManagerEditor::FindDebuggerDefinitionFor(Component* component) const
{
    return component != nullptr ? FindDebuggerDefinition(component->GetPathFromRoot().c_str()) : nullptr;
}

void UIManagerEditor::ReloadAllComponents()
{
    Component* root = GetRoot();
    if (root == nullptr)
    {
        return;
    }
    for (Component* screen = root->GetFirstChild(); screen != nullptr; screen = screen->GetNextSibling())
    {
        screen->ReloadFromLoadedData(true, true);
    }
}
} // namespace Vellum
