// The two-state button (check box, on/off switch). A press released over it flips its bool "checked"; its
// children "enabledTexture" (shown while checked) and "disabledTexture" (shown while unchecked) take its
// size, "drawNinePatch" and "originFromCenter", and only the one for the current state is enabled. While
// held it plays "ButtonPressed" (then "ButtonReleased") when its definition has those animations, else it
// takes the colour "PressedStateColour" (then "NormalStateColour"). With a string property "initStateVar"
// naming a registered variable, it starts from that variable and re-reads it whenever it is enabled again.
//
// Events: "OnCheckChangedEvent" (bool& value) after a press, whose listeners may change the new value;
// "OnToggleOn" and "OnToggleOff" (the toggle) for every change of "checked" once loaded, from code too.
// A definition without one of the children, or without "drawNinePatch", still loads: what is missing is
// skipped. Main thread only.
#pragma once

#include "engine/containers/colour.h"
#include "engine/userinterface/componentvisual.h"

namespace Vellum
{
class ComponentButtonToggle : public ComponentVisual
{
public:
    ComponentButtonToggle();
    ~ComponentButtonToggle() override = default;

    static const ComponentType& GetStaticType();

    void OnFinishedLoading() override;
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;

    bool IsChecked() const { return m_checked.GetValue(); }
    // Sets "checked"; once loaded, the state children switch and "OnToggleOn" or "OnToggleOff" fires (not
    // "OnCheckChangedEvent", which only a press raises).
    void SetChecked(bool checked) { m_checked.SetValue(checked); }
    bool IsPressed() const { return m_bPressed; }
    // The child shown for the current state (owned by the tree); null when the definition has none.
    Component* GetStateComponent() const { return IsChecked() ? m_checkedComponent : m_uncheckedComponent; }

    // The held look: "ButtonPressed" played over the subtree, else "PressedStateColour". Once per press.
    void ShowPressed();
    // The normal look: "ButtonReleased" played over the subtree, else "NormalStateColour".
    void ShowReleased();
    // Finds the state children not found yet and makes their size, "drawNinePatch" and "originFromCenter"
    // follow the toggle's; then ShowStateChildren.
    void BindStateChildren();
    // Enables the child of the current state and disables the other.
    void ShowStateChildren();

    UIEvent1<bool&> m_onCheckChanged;               // "OnCheckChangedEvent"
    UIEvent1<ComponentButtonToggle*> m_onToggleOn;  // "OnToggleOn"
    UIEvent1<ComponentButtonToggle*> m_onToggleOff; // "OnToggleOff"

protected:
    bool IsActive() const { return IsEnabled() && IsInputEnabled(); }
    // "checked" from the variable named by "initStateVar"; nothing without the property or the variable.
    void ReadInitStateVar();

    UIPropertyRef<bool> m_checked;
    bool m_bPressed = false;
    UIPropertyRef<Colour> m_normalStateColour;
    UIPropertyRef<Colour> m_pressedStateColour;
    Component* m_checkedComponent = nullptr;   // child "enabledTexture", owned by the tree
    Component* m_uncheckedComponent = nullptr; // child "disabledTexture", owned by the tree

private:
    // Finds the child and wires its properties; null when there is no such child.
    Component* BindStateChild(const char* id);

    void HandleTouchDown(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUp(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled);
    void HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled);
    void HandleFocusLost(Component* component, bool& handled);
};
} // namespace Vellum
