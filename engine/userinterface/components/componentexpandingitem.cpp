// The expanding list item: press handling, the toggle and its eased height, arrow and fade.
#include "engine/userinterface/components/componentexpandingitem.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
const AsciiString& ButtonPressedAnimation()
{
    static const AsciiString s_name("ButtonPressed");
    return s_name;
}

// Built on the first call and kept, like the pressed name above, so the touch handlers create no
// string for each press.
const AsciiString& ButtonReleasedAnimation()
{
    static const AsciiString s_name("ButtonReleased");
    return s_name;
}
} // namespace

const ComponentType& ComponentExpandingItem::GetStaticType()
{
    static const ComponentType s_type("ComponentExpandingItem", UICT_ComponentExpandingItem,
                                      &ComponentWindow::GetStaticType());
    return s_type;
}

ComponentExpandingItem::ComponentExpandingItem()
{
    // The base constructors have already run, so this value is the one that stays.
    m_typeInfo = &GetStaticType();
    // With the defaults an item is 100 high when collapsed and 100 * 2 = 200 when expanded.
    m_expandMult.Register(this, "expandMult", 2.0f);
    m_dropArrowComp.Register(this, "dropArrowComp", AsciiString());
    m_hiddenComponent.Register(this, "hiddenComponent", AsciiString());
    m_regularHeight.Register(this, "regularHeight", 100.0f);
    RegisterEvent("OnButtonPressed", &m_onButtonPressed);
    m_onTouchDownEvent.Add(this, &ComponentExpandingItem::HandleTouchDown);
    m_onTouchUpEvent.Add(this, &ComponentExpandingItem::HandleTouchUp);
    m_onTouchUpHeldOutsideEvent.Add(this, &ComponentExpandingItem::HandleTouchUpHeldOutside);
    m_onTouchMovedOutsideEvent.Add(this, &ComponentExpandingItem::HandleTouchMovedOutside);
}

ComponentExpandingItem::~ComponentExpandingItem() = default;

// x runs from -1 at t = 0 to 0 at t = duration, so the factor x^5 + 1 runs from 0 to 1, fast at
// first and slow at the end. Halfway, x = -0.5 and the factor is 0.96875: a change from 100 to 200
// already stands at 196.875. The duration must not be 0.
float ComponentExpandingItem::EaseOutQuint(float t, float start, float change, float duration)
{
    const float x = t / duration - 1.0f;
    return change * (x * x * x * x * x + 1.0f) + start;
}

ComponentVisual* ComponentExpandingItem::Resolve(const UIPropertyRef<AsciiString>& path)
{
    const AsciiString& value = path.GetValue();
    return value.IsEmpty() ? nullptr : GetComponent<ComponentVisual>(value);
}

void ComponentExpandingItem::FindDropArrow()
{
    m_dropArrow = Resolve(m_dropArrowComp);
}

void ComponentExpandingItem::FindHiddenComponent()
{
    m_hidden = Resolve(m_hiddenComponent);
    if (m_hidden != nullptr)
    {
        // The colour is read, altered and written back so that only its alpha changes.
        Colour colour = m_hidden->GetProperty<Colour>("colour").GetValue();
        colour.a = 0;
        m_hidden->SetProperty<Colour>("colour", colour);
    }
}

void ComponentExpandingItem::OnFinishedLoading()
{
    ComponentWindow::OnFinishedLoading();
    FindDropArrow();
    FindHiddenComponent();
    const float height = m_regularHeight.GetValue();
    m_height.SetValue(height);
    // Start and target agree with the height just set, and m_animTime begins at the full duration,
    // so a loaded item rests until the first Toggle.
    m_startHeight = height;
    m_targetHeight = height;
}

void ComponentExpandingItem::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    ComponentWindow::OnPropertyChanged(entry);
    // Until initialisation the lookups are left to OnFinishedLoading.
    if (!IsInitialised())
    {
        return;
    }
    // New values of "regularHeight" and "expandMult" match neither test; the next Toggle reads
    // them.
    if (m_dropArrowComp == entry)
    {
        FindDropArrow();
    }
    else if (m_hiddenComponent == entry)
    {
        FindHiddenComponent();
    }
}

// m_heightMult is both the state and the factor: exactly 1 means collapsed. With 100 and 2 the
// first call goes from 100 to 200 and the second from 200 to 100. An "expandMult" of 1 leaves the
// item counted as collapsed.
void ComponentExpandingItem::Toggle()
{
    const float regular = m_regularHeight.GetValue();
    m_animTime = 0.0f;
    // Taken before m_heightMult changes, since it needs the factor of the state being left.
    m_startHeight = regular * m_heightMult;
    m_heightMult = m_heightMult == 1.0f ? m_expandMult.GetValue() : 1.0f;
    m_targetHeight = regular * m_heightMult;
}

void ComponentExpandingItem::Update(float dt)
{
    if (m_animTime < kAnimationDuration)
    {
        // The last step lands on the targets exactly rather than past them.
        m_animTime = std::min(m_animTime + dt, kAnimationDuration);
        const float t = m_animTime;
        m_height.SetValue(EaseOutQuint(t, m_startHeight, m_targetHeight - m_startHeight, kAnimationDuration));
        // Toggle has already switched m_heightMult, so this tells the state being entered.
        const bool expanding = m_heightMult != 1.0f;
        // The companions are looked up again: either may have been deleted since they were found.
        if (m_dropArrow != nullptr)
        {
            m_dropArrow = Resolve(m_dropArrowComp);
        }
        if (m_dropArrow != nullptr)
        {
            const float from = expanding ? 0.0f : -90.0f;
            const float to = expanding ? -90.0f : 0.0f;
            // Only z is replaced; the arrow keeps its own x and y angles.
            ComponentRotation rotation = m_dropArrow->GetRotation();
            rotation.angles.z = EaseOutQuint(t, from, to - from, kAnimationDuration);
            m_dropArrow->SetProperty<ComponentRotation>("rotation", rotation);
        }
        if (m_hidden != nullptr)
        {
            m_hidden = Resolve(m_hiddenComponent);
        }
        if (m_hidden != nullptr)
        {
            // Halfway through expanding, alpha is 255 * 0.96875 = 247.03, stored as 247.
            const float from = expanding ? 0.0f : 255.0f;
            const float to = expanding ? 255.0f : 0.0f;
            const float alpha = EaseOutQuint(t, from, to - from, kAnimationDuration);
            Colour colour = m_hidden->GetProperty<Colour>("colour").GetValue();
            // Toward zero, kept inside the channel's range.
            colour.a = u8(std::clamp(alpha, 0.0f, 255.0f));
            m_hidden->SetProperty<Colour>("colour", colour);
        }
    }
    // The window updates after the height is set, so it works with this step's height.
    ComponentWindow::Update(dt);
}

void ComponentExpandingItem::HandleTouchDown(Component* source, const Vector2& point, bool& handled)
{
    (void)source;
    (void)point;
    if (HasAnimation(ButtonPressedAnimation()))
    {
        PlayAnimation(ButtonPressedAnimation(), true);
    }
    // HandleTouchUp toggles only when this mark is set, so a release without a press recorded here
    // changes nothing.
    m_pressed = true;
    if (m_holdsInput.GetValue())
    {
        SetFocus();
    }
    handled = true;
}

void ComponentExpandingItem::HandleTouchUp(Component* source, const Vector2& point, bool& handled)
{
    (void)source;
    (void)point;
    if (IsActive())
    {
        if (m_pressed)
        {
            // Cleared before the event, so its handlers already see IsPressed() as false.
            m_pressed = false;
            bool pressedHandled = false;
            // Raised before Toggle: handlers still see the old state in IsExpanded(). Their flag
            // is not read, so they cannot stop the toggle.
            m_onButtonPressed.Invoke(this, pressedHandled);
            Toggle();
        }
        m_pressed = false;
    }
    ReleaseFocus();
    handled = true;
}

// A release outside cancels the press: no event is raised and the height stays.
void ComponentExpandingItem::HandleTouchUpHeldOutside(Component* source, const Vector2& point, bool& handled)
{
    (void)source;
    (void)point;
    (void)handled;
    if (IsActive())
    {
        m_pressed = false;
    }
    ReleaseFocus();
}

// m_pressed stays set here, so a pointer that comes back and is released over the item still
// toggles it.
void ComponentExpandingItem::HandleTouchMovedOutside(Component* source, const Vector2& point, bool& handled)
{
    (void)source;
    (void)point;
    (void)handled;
    if (IsActive() && HasAnimation(ButtonReleasedAnimation()))
    {
        PlayAnimation(ButtonReleasedAnimation(), true);
    }
}
} // namespace Vellum
