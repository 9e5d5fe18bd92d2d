// The push button: its press and focus handling, its bound key and its label child.
#include "engine/userinterface/components/componentbutton.h"

#include "engine/input/inputmanager.h"
#include "engine/userinterface/components/buttonpress.h"
#include "engine/userinterface/uipropertyfollow.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
// Drives a touch press through two pieces of state, the pressed flag and the input focus, and
// fires the button's events when a release finds both. Touch-down takes the focus and shows the
// held look; moving off clears the flag but leaves the focus alone, so moving back can set the
// flag again. Losing the focus clears the flag. A bound key skips all of this and goes straight to
// TriggerButtonPressed. The label and the key code are set up when loading finishes.
const char* const kTextChildId = "btnText";
} // namespace

const ComponentType& ComponentButton::GetStaticType()
{
    // Built at the first call. Its initialiser asks the parent for its type first, so the parent's
    // type exists before this one whichever is requested first.
    static const ComponentType s_type("ComponentButton", UICT_ComponentButton,
                                      &ComponentWindow::GetStaticType());
    return s_type;
}

ComponentButton::ComponentButton()
{
    m_typeInfo = &GetStaticType();
    RegisterEvent("OnButtonPressed", &m_onButtonPressed);
    m_text.Register(this, "text", AsciiString());
    m_keyName.Register(this, "KeyName", AsciiString());
    m_fontSize.Register(this, "fontSize", 0.0f);
    m_textColour.Register(this, "textColour", Colour(255, 255, 255, 255));
    ButtonPress::RegisterStateColours(this, m_normalStateColour, m_pressedStateColour);

    m_onTouchDownEvent.Add(this, &ComponentButton::HandleTouchDown);
    m_onTouchUpEvent.Add(this, &ComponentButton::HandleTouchUp);
    m_onTouchUpHeldOutsideEvent.Add(this, &ComponentButton::HandleTouchUpHeldOutside);
    m_onTouchMovedOutsideEvent.Add(this, &ComponentButton::HandleTouchMovedOutside);
    m_onTouchMovedEvent.Add(this, &ComponentButton::HandleTouchMoved);
    m_onPropertyChangedEvent.Add(this, &ComponentButton::HandlePropertyChanged);
    m_onFinishedLoadingEvent.Add(this, &ComponentButton::HandleFinishedLoading);
    m_onFocusLostEvent.Add(this, &ComponentButton::HandleFocusLost);
    m_keyEvent.Add(this, &ComponentButton::HandleKey);
}

void ComponentButton::SetTextOrTexture(const AsciiString& value)
{
    SetText(value);
}

void ComponentButton::GetSpecialAnimationNames(std::vector<AsciiString>& names)
{
    names.push_back(AsciiString(ButtonPress::kPressedAnimation));
    names.push_back(AsciiString(ButtonPress::kReleasedAnimation));
}

// ---- states -----------------------------------------------------------------------------------------------

void ComponentButton::EnterPressedState()
{
    ButtonPress::ShowHeld(*this, m_colour, m_pressedStateColour.GetValue(), ButtonPress::OtherAnimation::Stop,
                          m_bPressed);
}

void ComponentButton::EnterReleasedState()
{
    ButtonPress::ShowNormal(*this, m_colour, m_normalStateColour.GetValue(), ButtonPress::OtherAnimation::Stop,
                            m_bPressed);
}

void ComponentButton::TriggerButtonPressed()
{
    UserInterfaceManager::GetInstance()->m_onButtonPressed.Invoke(this);
    // Required by the event's signature; what the listeners write into it is dropped, so they
    // cannot undo or repeat the press.
    bool handled = false;
    m_onButtonPressed.Invoke(this, handled);
}

// ---- loading ----------------------------------------------------------------------------------------------

void ComponentButton::UpdateKeyCode()
{
    const AsciiString& name = m_keyName.GetValue();
    // An empty name is never hashed: it gives 0, the code that HandleKey and RespondsToKey treat
    // as unbound.
    m_keyCode = name.IsEmpty() ? 0u : u32(InputManager::KeyCodeFromNameHash(name.Hash()));
}

void ComponentButton::BindTextChild()
{
    Component* child = FindChild(kTextChildId);
    m_textComponent = child != nullptr ? child->Cast<ComponentVisual>() : nullptr;
    if (m_textComponent == nullptr)
    {
        return;
    }
    FollowProperty<float>(m_textComponent, this, "width");
    FollowProperty<float>(m_textComponent, this, "height");
    // Set once, unlike the followed properties around it: a later move of the label relative to
    // the button is not corrected here.
    m_textComponent->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    FollowProperty<Vector3>(m_textComponent, this, "origin");
    FollowProperty<bool>(m_textComponent, this, "originFromCenter");
}

ComponentVisual* ComponentButton::GetTextComponent() const
{
    // Compared by address only: a label deleted since binding is never touched.
    const Component* child = FindChild(kTextChildId);
    return child != nullptr && child == m_textComponent ? m_textComponent : nullptr;
}

void ComponentButton::HandleFinishedLoading(Component* component, bool& handled)
{
    (void)component, (void)handled;
    // Both steps belong here because HandlePropertyChanged ignores a "KeyName" set while loading;
    // without UpdateKeyCode the code would stay 0 and the key would do nothing.
    BindTextChild();
    UpdateKeyCode();
}

void ComponentButton::HandlePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry,
                                            bool& handled)
{
    (void)component, (void)handled;
    if (IsInitialised() && m_keyName == entry)
    {
        UpdateKeyCode();
    }
}

// ---- input ------------------------------------------------------------------------------------------------

void ComponentButton::HandleTouchDown(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    ButtonPress::StartPress(*this, IsActive(), handled, [this] { EnterPressedState(); });
}

void ComponentButton::HandleTouchMoved(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    // Moves count only for the button that took the focus at touch-down, so a pointer sliding in
    // from elsewhere does not press this one.
    if (HasFocus())
    {
        handled = true;
        EnterPressedState();
    }
}

void ComponentButton::HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    handled = true;
    // Clears the pressed flag, so a release is not live until HandleTouchMoved has set it again.
    EnterReleasedState();
}

void ComponentButton::HandleTouchUp(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    if (!ButtonPress::IsLiveRelease(IsActive(), m_bPressed, handled))
    {
        return;
    }
    // Must come after IsLiveRelease, which needs the flag still set, and before the event, so
    // listeners already see IsPressed() false.
    EnterReleasedState();
    if (HasFocus())
    {
        TriggerButtonPressed();
        ReleaseFocus();
    }
    handled = true;
}

void ComponentButton::HandleTouchUpHeldOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    ButtonPress::EndPressOutside(*this, handled, [this] { EnterReleasedState(); });
}

void ComponentButton::HandleFocusLost(Component* component, bool& handled)
{
    (void)component, (void)handled;
    // Does nothing when a release has already restored the look, because the flag is clear by
    // then.
    EnterReleasedState();
}

void ComponentButton::HandleKey(Component* component, const u32& key, bool& handled)
{
    (void)component;
    // The test against 0 keeps a button without a bound key from answering a key value of 0.
    if (IsActive() && m_keyCode != 0 && key == m_keyCode)
    {
        handled = true;
        TriggerButtonPressed();
    }
}
} // namespace Vellum
