// The shared helpers that work on live components: an animation found or made, a text set by path.
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uianimation.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
UIAnimation* FindOrCreateAnimation(Component* component, const AsciiString& name)
{
    if (component == nullptr)
    {
        return nullptr;
    }
    if (!component->HasAnimation(name))
    {
        component->AddAnimation(name, 0, AsciiString());
        // The editor and the screen writer read animations from the definition: it must list the new one.
        const AsciiString& sku = UserInterfaceManager::GetInstance()->GetPrimarySkuName();
        if (ComponentInstantiationDefinition* loaded = component->GetLoadedData();
            loaded != nullptr && !loaded->HasAnimation(name, sku))
        {
            loaded->AddAnimation(name, sku);
        }
    }
    return component->FindAnimation(name);
}

bool SetComponentText(const AsciiString& path, const AsciiString& text)
{
    Component* component = UserInterfaceManager::GetInstance()->GetComponent(path);
    // A "text" of another type would ignore the string: that is no success.
    if (component == nullptr || !component->HasProperty<AsciiString>("text"))
    {
        return false;
    }
    component->SetProperty<AsciiString>("text", text);
    return true;
}
} // namespace Vellum
