// The push button: a nine-patch window that turns a press released over it, or its bound key ("KeyName", a
// key name of the input layer), into the named event "OnButtonPressed". The UI manager's m_onButtonPressed
// hears every press of every button first. While held it plays "ButtonPressed" (and "ButtonReleased" when let
// go) when its definition has those animations, else it takes the colour "PressedStateColour" (then
// "NormalStateColour"). A child "btnText" lies over the button and follows its size and origin; "text" is the
// label's text when the definition wires it there.
//
// A press fires when a touch-down on the active button is followed by a release over it while it is still
// pressed, active and holding the focus; moving off and back during the press keeps it able to fire, losing
// the focus ends it. A bound key fires without the pressed look and without the focus. Main thread only.
#pragma once

#include "engine/containers/colour.h"
#include "engine/userinterface/components/componentwindow.h"

namespace Vellum
{
class ComponentButton : public ComponentWindow
{
public:
    ComponentButton();
    ~ComponentButton() override = default;

    static const ComponentType& GetStaticType();

    // SetText.
    void SetTextOrTexture(const AsciiString& value) override;
    // True for the bound key (never for 0, which binds nothing).
    bool RespondsToKey(const u32& key) override { return m_keyCode != 0 && key == m_keyCode; }
    // "ButtonPressed", then "ButtonReleased".
    void GetSpecialAnimationNames(std::vector<AsciiString>& names) override;

    // The UI manager's button event, then "OnButtonPressed" (its script, then its listeners).
    virtual void TriggerButtonPressed();
    // The held look: "ButtonReleased" stopped and "ButtonPressed" played over the subtree, else the colour
    // "PressedStateColour". Nothing when already pressed.
    virtual void EnterPressedState();
    // The normal look: "ButtonPressed" stopped and "ButtonReleased" played, else "NormalStateColour". Nothing
    // when not pressed.
    virtual void EnterReleasedState();

    // Sets "text".
    void SetText(const AsciiString& value) { m_text.SetValue(value); }
    const AsciiString& GetText() const { return m_text.GetValue(); }
    bool IsPressed() const { return m_bPressed; }
    // The engine key code bound by "KeyName"; 0 for none.
    u32 GetKeyCode() const { return m_keyCode; }
    // The label child bound at loading, or null (none, not a visual component, or deleted or renamed since).
    // Owned by the tree.
    ComponentVisual* GetTextComponent() const;

    UIEvent2<Component*, bool&> m_onButtonPressed; // "OnButtonPressed"

private:
    bool IsActive() const { return IsEnabled() && IsInputEnabled(); }
    // m_keyCode from "KeyName": 0 when empty or unknown.
    void UpdateKeyCode();
    // Finds "btnText" and makes its size and origin follow the button's, at the button's origin.
    void BindTextChild();

    void HandleTouchDown(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUp(Component* component, const Vector2& point, bool& handled);
    void HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled);
    void HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled);
    void HandleTouchMoved(Component* component, const Vector2& point, bool& handled);
    void HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry, bool& handled);
    void HandleFinishedLoading(Component* component, bool& handled);
    void HandleFocusLost(Component* component, bool& handled);
    void HandleKey(Component* component, const u32& key, bool& handled);

    u32 m_keyCode = 0;
    bool m_bPressed = false;
    UIPropertyRef<AsciiString> m_keyName;
    UIPropertyRef<AsciiString> m_text;
    UIPropertyRef<float> m_fontSize;
    UIPropertyRef<Colour> m_textColour;
    UIPropertyRef<Colour> m_normalStateColour;
    UIPropertyRef<Colour> m_pressedStateColour;
    ComponentVisual* m_textComponent = nullptr; // child "btnText", owned by the tree
};
} // namespace Vellum
