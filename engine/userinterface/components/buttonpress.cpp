// The press looks and touch steps shared by the push button and the toggle.
#include "engine/userinterface/components/buttonpress.h"

namespace Vellum
{
namespace ButtonPress
{
// Turns a caller's pressed flag into one change of look per press: ShowHeld sets the flag,
// ShowNormal and a release that does not count clear it, and each look falls back to a plain
// colour when the button lacks the animation.
void RegisterStateColours(Component* button, UIPropertyRef<Colour>& normal, UIPropertyRef<Colour>& pressed)
{
    normal.Register(button, "NormalStateColour", Colour(255, 255, 255, 255));
    pressed.Register(button, "PressedStateColour", Colour(127, 127, 127, 255));
}

void ShowHeld(Component& button, const UIPropertyRef<Colour>& colour, const Colour& pressedColour,
              OtherAnimation other, bool& pressed)
{
    if (pressed)
    {
        return;
    }
    if (other == OtherAnimation::Stop && button.HasAnimation(kReleasedAnimation))
    {
        button.StopAnimation(kReleasedAnimation, true);
    }
    if (button.HasAnimation(kPressedAnimation))
    {
        button.PlayAnimation(kPressedAnimation, true);
    }
    else
    {
        colour.SetValue(pressedColour);
    }
    pressed = true;
}

void ShowNormal(Component& button, const UIPropertyRef<Colour>& colour, const Colour& normalColour,
                OtherAnimation other, bool& pressed)
{
    if (!pressed)
    {
        return;
    }
    // Cleared before any animation or colour call, so a nested or later call, such as one from a
    // focus-lost handler, returns at once.
    pressed = false;
    if (other == OtherAnimation::Stop && button.HasAnimation(kPressedAnimation))
    {
        button.StopAnimation(kPressedAnimation, true);
    }
    if (button.HasAnimation(kReleasedAnimation))
    {
        button.PlayAnimation(kReleasedAnimation, true);
    }
    else
    {
        colour.SetValue(normalColour);
    }
}

bool IsLiveRelease(bool active, bool& pressed, bool& handled)
{
    if (pressed && active)
    {
        // The flag stays set on this path because the caller's ShowNormal does nothing once it is
        // clear.
        return true;
    }
    handled = active;
    pressed = false;
    return false;
}
} // namespace ButtonPress
} // namespace Vellum
