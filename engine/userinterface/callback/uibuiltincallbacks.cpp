// The table of built-in UI script callbacks.
#include "engine/userinterface/callback/uibuiltincallbacks.h"

#include "engine/containers/colour.h"
#include "engine/userinterface/callback/uibuiltincallbacks_animation.h"
#include "engine/userinterface/callback/uibuiltincallbacks_components.h"
#include "engine/userinterface/callback/uibuiltincallbacks_properties.h"
#include "engine/userinterface/callback/uibuiltincallbacks_screens.h"
#include "engine/userinterface/callback/uibuiltincallbacks_sound.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
void RegisterBuiltInUICallbacks()
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    UICallback* const callbacks[] = {
        new UICallback_SetProperty<bool>("SetProperty_bool"),
        new UICallback_SetProperty<AsciiString>("SetProperty_string"),
        new UICallback_SetProperty<Vector2>("SetProperty_vector2"),
        new UICallback_SetProperty<Vector3>("SetProperty_vector3"),
        new UICallback_SetProperty<float>("SetProperty_float"),
        new UICallback_SetProperty<ComponentRotation>("SetProperty_rotation"),
        new UICallback_SetProperty<int>("SetProperty_int"),
        new UICallback_SetProperty<Colour>("SetProperty_colour"),
        new UICallback_PlayAnimation(),
        new UICallback_PlayAnimationDelayed(),
        new UICallback_StopAnimation(),
        new UICallback_DisplayScreen(),
        new UICallback_LoadScreen(),
        new UICallback_HideScreen(),
        new UICallback_TransitionToScreen(),
        new UICallback_RemoveScreen(),
        new UICallback_IsAnimFinished(),
        new UICallback_SendMessage(),
        new UICallback_PlaySound(),
        new UICallback_PlayMusic(),
        new UICallback_InvalidateLayout(),
        new UICallback_InvokeTrigger(),
        new UICallback_ResetComponent(),
    };
    for (UICallback* callback : callbacks)
    {
        // A name taken already (by code that registered its own first) is reported; the refused one is ours
        // to delete.
        if (!ui->AddCallback(callback))
        {
            delete callback;
        }
    }
}
} // namespace Vellum
