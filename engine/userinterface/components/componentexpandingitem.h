// A nine-patch window that acts as a list entry: a press released over it raises "OnButtonPressed" and
// toggles its height between "regularHeight" and "regularHeight" times "expandMult", easing over 0.3 seconds
// (quintic ease-out). Two optional companions named by path follow the toggle: "dropArrowComp" turns between
// 0 and -90 degrees, "hiddenComponent" fades in while the item expands and out while it collapses. The item
// plays its "ButtonPressed" animation on a press and "ButtonReleased" when the pointer leaves it, when it has
// them. Main thread only.
#pragma once

#include "engine/userinterface/components/componentwindow.h"

namespace Vellum
{
class ComponentExpandingItem : public ComponentWindow
{
public:
    // Seconds a height change takes.
    static constexpr float kAnimationDuration = 0.3f;

    ComponentExpandingItem();
    ~ComponentExpandingItem() override;

    static const ComponentType& GetStaticType();

    // While a height change runs: its next step (it ends exactly on the target), then the window's update.
    void Update(float dt) override;
    // The window's handling, then the companions are found, the hidden one made transparent and the height
    // set to "regularHeight".
    void OnFinishedLoading() override;
    // After initialisation a new companion path finds its component again.
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;

    // Starts the change to the other state, from the full height of the state left.
    void Toggle();

    // The quintic ease-out from start to start + change over duration seconds, at time t.
    static float EaseOutQuint(float t, float start, float change, float duration);

    // ---- inspection (tests, editor) ----
    bool IsExpanded() const { return m_heightMult != 1.0f; }
    bool IsAnimating() const { return m_animTime < kAnimationDuration; }
    bool IsPressed() const { return m_pressed; }
    ComponentVisual* GetDropArrow() const { return m_dropArrow; }
    ComponentVisual* GetHiddenComponent() const { return m_hidden; }

    UIEvent2<Component*, bool&> m_onButtonPressed; // "OnButtonPressed"

protected:
    UIPropertyRef<float> m_expandMult;
    UIPropertyRef<AsciiString> m_dropArrowComp;
    UIPropertyRef<AsciiString> m_hiddenComponent;
    UIPropertyRef<float> m_regularHeight;

private:
    void HandleTouchDown(Component* source, const Vector2& point, bool& handled);
    void HandleTouchUp(Component* source, const Vector2& point, bool& handled);
    void HandleTouchUpHeldOutside(Component* source, const Vector2& point, bool& handled);
    void HandleTouchMovedOutside(Component* source, const Vector2& point, bool& handled);
    // Enabled and taking input.
    bool IsActive() const { return IsEnabled() && IsInputEnabled(); }
    // The visual at the path in the property, or null when it is empty or names nothing.
    ComponentVisual* Resolve(const UIPropertyRef<AsciiString>& path);
    void FindDropArrow();
    // Finds the hidden component and makes it transparent.
    void FindHiddenComponent();

    ComponentVisual* m_dropArrow = nullptr; // not owned
    ComponentVisual* m_hidden = nullptr;    // not owned
    float m_heightMult = 1.0f;
    float m_animTime = kAnimationDuration;
    float m_startHeight = 0.0f;
    float m_targetHeight = 0.0f;
    bool m_pressed = false;
};
} // namespace Vellum
