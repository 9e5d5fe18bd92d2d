// The toggle button: its press handling, its state children and its registered-variable start state.
#include "engine/userinterface/components/componentbuttontoggle.h"

#include "engine/types/registeredvar/registeredvarreader.h"
#include "engine/userinterface/components/buttonpress.h"
#include "engine/userinterface/uipropertyfollow.h"

namespace Vellum
{
namespace
{
// Makes the property "checked" the single source of the toggle's state. A press, code and the
// registered variable all go through SetChecked, and the change comes back in OnPropertyChanged,
// which switches the two state children and fires the on or off event once loading is done. The
// children are bound at the end of loading, before the variable is read. A touch flips the value
// only when the release finds the pressed flag set, the toggle active and the focus held.
const char* const kCheckedChildId = "enabledTexture";
const char* const kUncheckedChildId = "disabledTexture";
const char* const kInitStateVar = "initStateVar";
} // namespace

const ComponentType& ComponentButtonToggle::GetStaticType()
{
    static const ComponentType s_type("ComponentButtonToggle", UICT_ComponentButtonToggle,
                                      &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentButtonToggle::ComponentButtonToggle()
{
    // ComponentButtonRadio's constructor runs after this one and replaces the value with its own
    // type.
    m_typeInfo = &GetStaticType();
    RegisterEvent("OnCheckChangedEvent", &m_onCheckChanged);
    RegisterEvent("OnToggleOn", &m_onToggleOn);
    RegisterEvent("OnToggleOff", &m_onToggleOff);
    m_checked.Register(this, "checked", false);
    ButtonPress::RegisterStateColours(this, m_normalStateColour, m_pressedStateColour);

    m_onTouchDownEvent.Add(this, &ComponentButtonToggle::HandleTouchDown);
    m_onTouchUpEvent.Add(this, &ComponentButtonToggle::HandleTouchUp);
    m_onTouchUpHeldOutsideEvent.Add(this, &ComponentButtonToggle::HandleTouchUpHeldOutside);
    m_onTouchMovedOutsideEvent.Add(this, &ComponentButtonToggle::HandleTouchMovedOutside);
    m_onFocusLostEvent.Add(this, &ComponentButtonToggle::HandleFocusLost);
}

// ---- look -------------------------------------------------------------------------------------------------

void ComponentButtonToggle::ShowPressed()
{
    ButtonPress::ShowHeld(*this, m_colour, m_pressedStateColour.GetValue(),
                          ButtonPress::OtherAnimation::LeaveRunning, m_bPressed);
}

void ComponentButtonToggle::ShowReleased()
{
    ButtonPress::ShowNormal(*this, m_colour, m_normalStateColour.GetValue(),
                            ButtonPress::OtherAnimation::LeaveRunning, m_bPressed);
}

// ---- state children ---------------------------------------------------------------------------------------

Component* ComponentButtonToggle::BindStateChild(const char* id)
{
    Component* child = FindChild(id);
    if (child == nullptr)
    {
        // The caller keeps null for this state, and ShowStateChildren and later property changes
        // pass over it.
        return nullptr;
    }
    FollowProperty<float>(child, this, "width");
    FollowProperty<float>(child, this, "height");
    FollowProperty<bool>(child, this, "drawNinePatch");
    FollowProperty<bool>(child, this, "originFromCenter");
    return child;
}

void ComponentButtonToggle::BindStateChildren()
{
    // A child bound earlier is skipped, so calling this again wires only what was missing and does
    // not make a child follow the same property twice.
    if (m_checkedComponent == nullptr)
    {
        m_checkedComponent = BindStateChild(kCheckedChildId);
    }
    if (m_uncheckedComponent == nullptr)
    {
        m_uncheckedComponent = BindStateChild(kUncheckedChildId);
    }
    ShowStateChildren();
}

void ComponentButtonToggle::ShowStateChildren()
{
    // A state child deleted or renamed since it was bound is forgotten, never touched.
    if (m_checkedComponent != nullptr && FindChild(kCheckedChildId) != m_checkedComponent)
    {
        m_checkedComponent = nullptr;
    }
    if (m_uncheckedComponent != nullptr && FindChild(kUncheckedChildId) != m_uncheckedComponent)
    {
        m_uncheckedComponent = nullptr;
    }
    // Read once so that both children are set from the same value, even if enabling the first one
    // runs code that changes "checked".
    const bool checked = IsChecked();
    if (m_checkedComponent != nullptr)
    {
        m_checkedComponent->SetEnabled(checked);
    }
    if (m_uncheckedComponent != nullptr)
    {
        m_uncheckedComponent->SetEnabled(!checked);
    }
}

// ---- loading and property changes ------------------------------------------------------------------------

void ComponentButtonToggle::ReadInitStateVar()
{
    const UIPropertyRef<AsciiString> name = GetPropertyIfPresent<AsciiString>(kInitStateVar);
    if (name.IsNull())
    {
        return;
    }
    const RegisteredVarReader reader(name.GetValue());
    if (reader.IsValid())
    {
        // Goes through the property, so a loaded toggle whose variable differs from its state
        // switches children and fires "OnToggleOn" or "OnToggleOff", but not
        // "OnCheckChangedEvent".
        SetChecked(reader.ToBool());
    }
}

void ComponentButtonToggle::OnFinishedLoading()
{
    ComponentVisual::OnFinishedLoading();
    // Comes before the variable is read, so the children are already known if that read changes
    // "checked".
    BindStateChildren();
    ReadInitStateVar();
}

void ComponentButtonToggle::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentVisual::OnPropertyChanged(entry);
    // Values set during loading switch nothing and raise no event; BindStateChildren shows the
    // resulting state at the end of loading.
    if (!IsInitialised())
    {
        return;
    }
    if (m_checked == entry)
    {
        // Done before the events, so a listener that looks at the children finds the one for the
        // new state enabled.
        ShowStateChildren();
        if (IsChecked())
        {
            m_onToggleOn.Invoke(this);
        }
        else
        {
            m_onToggleOff.Invoke(this);
        }
    }
    // Enabled again: the toggle catches up with its variable.
    if (entry != nullptr && entry == GetPropertyEntry("enabled") &&
        GetPropertyIfPresent<bool>("enabled").GetValue())
    {
        ReadInitStateVar();
    }
}

// ---- input ------------------------------------------------------------------------------------------------

void ComponentButtonToggle::HandleTouchDown(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    ButtonPress::StartPress(*this, IsActive(), handled, [this] { ShowPressed(); });
}

void ComponentButtonToggle::HandleTouchMovedOutside(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    handled = true;
    ShowReleased();
}

void ComponentButtonToggle::HandleTouchUpHeldOutside(Component* component, const Vector2& point,
                                                     bool& handled)
{
    (void)component, (void)point;
    ButtonPress::EndPressOutside(*this, handled, [this] { ShowReleased(); });
}

void ComponentButtonToggle::HandleFocusLost(Component* component, bool& handled)
{
    (void)component;
    handled = true;
    ShowReleased();
}

void ComponentButtonToggle::HandleTouchUp(Component* component, const Vector2& point, bool& handled)
{
    (void)component, (void)point;
    if (!ButtonPress::IsLiveRelease(IsActive(), m_bPressed, handled))
    {
        return;
    }
    // Restores the look even when the focus is gone and the value will not flip; IsLiveRelease has
    // left the flag set for this call.
    ShowReleased();
    if (HasFocus())
    {
        // The focus goes before the value changes, so listeners run on a toggle that no longer
        // holds it.
        ReleaseFocus();
        bool value = !IsChecked();
        SetChecked(value);
        // The listeners get value by reference, after "checked" has already changed and its on or
        // off event has fired.
        m_onCheckChanged.Invoke(value);
        if (value != IsChecked())
        {
            // Applies a listener's correction. An unchecked toggle is set to true and fires
            // "OnToggleOn"; if a listener then writes false, this sets "checked" back and
            // "OnToggleOff" follows. An untouched value skips the second write.
            SetChecked(value);
        }
    }
    handled = true;
}
} // namespace Vellum
