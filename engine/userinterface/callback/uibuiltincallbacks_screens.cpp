// Loading, showing, hiding, removing and switching screens from UI scripts.
#include "engine/userinterface/callback/uibuiltincallbacks_screens.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/screentransitioncallback.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
ComponentScreen* LoadedScreenAt(const AsciiString& path)
{
    Component* found = UserInterfaceManager::GetInstance()->GetComponent(path);
    return found != nullptr ? found->Cast<ComponentScreen>() : nullptr;
}

const char* PathOf(Component* component)
{
    return component != nullptr ? component->GetPathFromRoot().c_str() : "(none)";
}
} // namespace

// ---- DisplayScreen, LoadScreen ----------------------------------------------------------------------------

UICallback_DisplayScreen::UICallback_DisplayScreen() : UICallbackCustom("DisplayScreen", &Run, AsciiString())
{
}

int UICallback_DisplayScreen::Run(Component*, const AsciiString& name)
{
    if (UserInterfaceManager::GetInstance()->DisplayScreenAndEnable(name) == nullptr)
    {
        DEBUG_LOG("UICallback_DisplayScreen> Warning. Could not find or load screen '%s'.", name.c_str());
    }
    return 0;
}

UICallback_LoadScreen::UICallback_LoadScreen() : UICallbackCustom("LoadScreen", &Run, AsciiString()) {}

int UICallback_LoadScreen::Run(Component*, const AsciiString& name)
{
    if (UserInterfaceManager::GetInstance()->DisplayScreen(name) == nullptr)
    {
        DEBUG_LOG("UICallback_LoadScreen> Warning. Could not find or load screen '%s'.", name.c_str());
    }
    return 0;
}

// ---- HideScreen -------------------------------------------------------------------------------------------

UICallback_HideScreen::UICallback_HideScreen() : UICallbackCustom("HideScreen", &Run, AsciiString()) {}

int UICallback_HideScreen::Run(Component* owner, UICallbackOptional<ComponentScreen*> screen)
{
    ComponentScreen* target = screen.value;
    if (!screen.present)
    {
        Component* own = owner != nullptr ? owner->GetScreen() : nullptr;
        target = own != nullptr ? own->Cast<ComponentScreen>() : nullptr;
        if (target == nullptr)
        {
            DEBUG_PANIC("UICallback_HideScreen> Failed to find parent screen of component %s.",
                        PathOf(owner));
            return 0;
        }
        DEBUG_LOG("UICallback_HideScreen> this (%s)", target->GetId().c_str());
    }
    // A named screen that is not loaded is nothing to hide.
    if (target != nullptr)
    {
        target->TransitionOut();
    }
    return 0;
}

// ---- RemoveScreen -----------------------------------------------------------------------------------------

UICallback_RemoveScreen::UICallback_RemoveScreen() : UICallbackCustom("RemoveScreen", &Run, AsciiString()) {}

int UICallback_RemoveScreen::Run(Component* owner, const AsciiString& name)
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    // The keyword is case-sensitive: "This" names a screen.
    if (name == "this")
    {
        Component* screen = owner != nullptr ? owner->GetScreen() : nullptr;
        if (screen == nullptr)
        {
            DEBUG_LOG("UICallback_RemoveScreen> Sorry, component %s is in no screen; nothing removed.",
                      PathOf(owner));
            return 0;
        }
        ui->RemoveActiveScreenDeferred(screen->GetId());
        return 0;
    }
    ui->RemoveActiveScreenDeferred(name);
    return 0;
}

// ---- TransitionToScreen -----------------------------------------------------------------------------------

const AsciiString& UICallback_TransitionToScreen::GetName(AsciiString& name) const
{
    name = "TransitionToScreen";
    return name;
}

const AsciiString* UICallback_TransitionToScreen::GetParamTypes(int& count) const
{
    static const AsciiString s_types[2] = {AsciiString("Screen"), AsciiString("Screen")};
    count = 2;
    return s_types;
}

int UICallback_TransitionToScreen::Execute(Component* owner, const std::vector<AsciiString>& param)
{
    if (param.size() != 2)
    {
        DEBUG_PANIC(
            "UICallback : Number of parameters passed for event %s is incorrect. %i passed, %i needed.",
            "TransitionToScreen", int(param.size()), 2);
        return 0;
    }
    ComponentScreen* source = nullptr;
    if (param[0].EqualsNoCase("this"))
    {
        Component* own = owner != nullptr ? owner->GetScreen() : nullptr;
        source = own != nullptr ? own->Cast<ComponentScreen>() : nullptr;
        if (source == nullptr)
        {
            DEBUG_PANIC("UICallback_TransitionToScreen> Failed to find parent screen of component %s.",
                        PathOf(owner));
            return 0;
        }
        DEBUG_LOG("UICallback_TransitionToScreen> this (%s)", source->GetId().c_str());
    }
    else
    {
        source = LoadedScreenAt(param[0]);
        DEBUG_LOG("UICallback_TransitionToScreen> %s", param[0].c_str());
        if (source == nullptr)
        {
            DEBUG_LOG("UICallback_TransitionToScreen> Warning. Could not find target screen '%s'",
                      param[0].c_str());
        }
    }
    if (source != nullptr)
    {
        source->TransitionOut(ScreenTransitionCallback(
            ScreenTransitionCallback::Function(this, &UICallback_TransitionToScreen::OnTransitionOutComplete),
            param));
    }
    return 0;
}

void UICallback_TransitionToScreen::OnTransitionOutComplete(Component* screen,
                                                            std::vector<AsciiString>& param)
{
    DEBUG_LOG("UICallback_TransitionToScreen> Screen finished transitionOut %s",
              screen != nullptr ? screen->GetId().c_str() : "");
    if (param.size() < 2)
    {
        return;
    }
    DEBUG_LOG("UICallback_TransitionToScreen> Attempting to show screen %s", param[1].c_str());
    Component* target = LoadedScreenAt(param[1]);
    if (target == nullptr)
    {
        target = UserInterfaceManager::GetInstance()->DisplayScreenAndEnable(param[1]);
    }
    if (target != nullptr)
    {
        target->SetEnabled(true);
    }
    else
    {
        DEBUG_LOG("UICallback_TransitionToScreen> Failed to find or load target screen %s.",
                  param[1].c_str());
    }
}
} // namespace Vellum
