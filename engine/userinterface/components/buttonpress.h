// What the push button and the toggle share of a press: the held and normal looks (the definition's
// "ButtonPressed" or "ButtonReleased" animation played over the subtree when it has one, else the state
// colour) and the touch steps that start a press, end it outside and decide whether a release over the
// button is a live one. Each button keeps its own pressed flag and state colours and passes them in; the
// push button also stops the other state's animation, the toggle leaves it running. Main thread only.
#pragma once

#include "engine/containers/colour.h"
#include "engine/userinterface/component.h"

namespace Vellum
{
namespace ButtonPress
{
constexpr const char* kPressedAnimation = "ButtonPressed";
constexpr const char* kReleasedAnimation = "ButtonReleased";

// Whether showing one state's animation first stops the other state's.
enum class OtherAnimation
{
    Stop,
    LeaveRunning,
};

// Registers "NormalStateColour" (white), then "PressedStateColour" ((127, 127, 127, 255)) on button.
void RegisterStateColours(Component* button, UIPropertyRef<Colour>& normal, UIPropertyRef<Colour>& pressed);

// The held look, once per press: nothing when pressed is already set. Otherwise "ButtonReleased" is stopped
// (with Stop), "ButtonPressed" played when button has it, else colour takes pressedColour; then pressed is
// set.
void ShowHeld(Component& button, const UIPropertyRef<Colour>& colour, const Colour& pressedColour,
              OtherAnimation other, bool& pressed);
// The normal look: nothing when pressed is clear. Otherwise pressed is cleared, "ButtonPressed" stopped (with
// Stop), "ButtonReleased" played when button has it, else colour takes normalColour.
void ShowNormal(Component& button, const UIPropertyRef<Colour>& colour, const Colour& normalColour,
                OtherAnimation other, bool& pressed);

// A touch-down: on an active button, showHeld() and then the button takes the focus. handled = active.
template <typename ShowHeldFn>
void StartPress(Component& button, bool active, bool& handled, ShowHeldFn showHeld)
{
    if (!active)
    {
        handled = false;
        return;
    }
    showHeld();
    button.SetFocus();
    handled = true;
}

// A release away from the button after its press: handled, showNormal() and the focus released.
template <typename ShowNormalFn>
void EndPressOutside(Component& button, bool& handled, ShowNormalFn showNormal)
{
    handled = true;
    showNormal();
    button.ReleaseFocus();
}

// A release over the button: true when its press is still held and it is active, for the caller to show the
// normal look and act; otherwise handled = active and pressed is cleared, the look unchanged.
bool IsLiveRelease(bool active, bool& pressed, bool& handled);
} // namespace ButtonPress
} // namespace Vellum
