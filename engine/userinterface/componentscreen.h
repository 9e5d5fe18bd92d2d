// The root component of every screen the UI manager loads; the screens hang directly under the scene root in
// ascending "screenPriority". A screen scales its whole tree from the project's workspace size to the display
// size, clips its children to the display rectangle, runs its transition in when it is enabled and its
// transition out on request (none, a zoom about the display centre, or a sweep from or to the left, eased by
// a named curve, together with its own "TransitionIn" / "TransitionOut" animations), raises the six screen
// events, can keep every pointer event from the game ("blocksinputfromgame"), and carries the viewport
// flags its visual components read, its string table's name, its UIVersion and the UIScreen bound to it.
//
// Event order: loading raises "OnScreenLoaded"; the first enabling raises "OnScreenDisplayed" once in the
// screen's life; every enabling starts the transition in and raises "OnScreenEnabled"; disabling raises
// "OnScreenDisabled"; a transition in ends with "OnScreenTransitionInComplete"; a transition out ends with
// the screen disabled. Each of these first fires the UI manager's matching event, then the screen's own. The
// manager raises "OnScreenRemoved" when it removes the screen. Main thread only.
#pragma once

#include "engine/containers/bool32.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/screentransitioncallback.h"
#include "engine/userinterface/uicomponenttransform.h"
#include "engine/userinterface/uitime.h"
#include "engine/userinterface/uiversion.h"

#include <vector>

namespace Vellum
{
class UIScreen;

namespace ScreenTransitionType
{
enum ScreenTransitionType : s32
{
    Invalid = -1, // behaves as None
    None = 0,
    Zoom = 1,
    SweepLeft = 2,
};

// The type named (ignoring case) "None", "Zoom" or "SweepLeft"; Invalid for any other text.
s32 FromName(const AsciiString& name);
// The type's name; "Invalid" for every value outside 0 to 2.
const AsciiString& GetName(s32 type);
} // namespace ScreenTransitionType

class ComponentScreen : public ComponentVisual
{
public:
    ComponentScreen();
    // A bound UIScreen is told first (UIScreen::OnScreenDeleted) and the back pointer cleared.
    ~ComponentScreen() override;

    static const ComponentType& GetStaticType();

    // Enables the screen and starts the transition in (from where a running transition out stands). While a
    // transition in runs, a non-empty onComplete replaces the stored one (with a warning when one was set)
    // and the running transition goes on. onComplete runs once when the transition completes.
    void TransitionIn(const ScreenTransitionCallback& onComplete = ScreenTransitionCallback::Empty());
    // Starts the transition out (from where a running transition in stands); it ends with the screen
    // disabled. A second call while it runs only replaces a non-empty onComplete, as above.
    void TransitionOut(const ScreenTransitionCallback& onComplete = ScreenTransitionCallback::Empty());
    bool IsTransitioningIn() const { return bool(m_transitioningIn); }
    bool IsTransitioningOut() const { return bool(m_transitioningOut); }

    int GetScreenPriority() const { return m_screenPriority.GetValue(); }
    const AsciiString& GetStringTableName() const { return m_stringTable.GetValue(); }
    const UIVersion& GetVersion() const { return m_version; }
    void SetVersion(const UIVersion& version) { m_version = version; }
    // The binder that holds this screen (not owned); set and cleared by UIScreen only.
    UIScreen* GetBinder() const { return m_binder; }
    void SetBinder(UIScreen* binder) { m_binder = binder; }
    // The display-to-workspace scale applied last; (-1, -1) before the first update.
    const Vector2T<float>& GetDisplayScale() const { return m_displayScale; }
    s32 GetTransitionInType() const { return m_transitionInType; }
    s32 GetTransitionOutType() const { return m_transitionOutType; }

    // ---- component virtuals ----
    // The own layer; when that is -1, the project's default layer.
    int GetLayer() const override;
    // The workspace (0, 0)-(workspace width, height): fitted, it covers the display.
    VellumRectangleT<float> GetLocalRect() override;
    // The display rectangle (0, 0)-(width, height) in pixels, as of the last display-scale change.
    const ClipHull& GetClippingHull() const override { return m_screenQuad; }
    // Refits to the display when its scale changed, advances the transition, then the binder's OnUpdate.
    void Update(float dt) override;
    // The screen's own transform, local and world alike: it ignores any parent transform.
    const UIComponentTransform& GetLocalTransform() const override { return m_screenTransform; }
    const UIComponentTransform& GetWorldTransform() const override { return m_screenTransform; }
    // Only while enabled and inside the manager's update mask: a blocking screen is hit anywhere (out is
    // left alone), another one asks its children.
    bool FindHitComponent(const Vector2T<float>& point, Component** out = nullptr) override;
    // Appends "TransitionIn" and "TransitionOut".
    void GetSpecialAnimationNames(std::vector<AsciiString>& names) override;
    // Raises the loaded events, then the displayed and enabled ones when the screen is enabled.
    void OnFinishedLoading() override;
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;
    void FirstUpdate() override;

    // ---- screen events (listeners receive the screen) ----
    UIEvent1<ComponentScreen*> m_onScreenLoaded;
    UIEvent1<ComponentScreen*> m_onScreenDisplayed;
    UIEvent1<ComponentScreen*> m_onScreenRemoved;
    UIEvent1<ComponentScreen*> m_onScreenEnabled;
    UIEvent1<ComponentScreen*> m_onScreenDisabled;
    UIEvent1<ComponentScreen*> m_onScreenTransitionInComplete;

private:
    // Position (display pixels), scale and rotation a transition applies about the display centre.
    struct TransitionValues
    {
        Vector3 position{0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f, 1.0f, 1.0f};
        ComponentRotation rotation{0.0f, 0.0f, 0.0f};
    };

    void NotifyLoaded();
    void NotifyDisplayed();
    void NotifyEnabled();
    void NotifyDisabled();
    void UpdateEnabledState();
    // Takes the manager's display scale: the plain fitted transform with the current transition values on
    // top, and the display rectangle as the clipping hull.
    void OnDisplayScaleChanged();
    // m_screenTransform = the plain fitted transform, then the current values about the display centre.
    void ComposeScreenTransform();
    void UpdateTransition(float dt);
    // What the starting transition does not animate goes back to rest (a screen swept out and shown again
    // without a transition is back in place).
    void ResetStillValues();
    // The start of a transition in (in) or out: TransitionIn and TransitionOut less the enabling.
    void StartTransition(bool in, const ScreenTransitionCallback& onComplete);
    // End a transition without running its callback.
    void EndTransitionIn();
    void EndTransitionOut();
    // The cached world values follow m_screenTransform and the children recompute theirs.
    void InvalidateTransform();

    UIPropertyRef<int> m_screenPriority;
    UIPropertyRef<AsciiString> m_stringTable;
    UIPropertyRef<bool> m_maintainViewportHeight;
    UIPropertyRef<bool> m_maintainViewportWidth;
    UIPropertyRef<AsciiString> m_transitionIn;
    UIPropertyRef<float> m_transitionInTime;
    UIPropertyRef<AsciiString> m_transitionInLerp;
    UIPropertyRef<AsciiString> m_transitionOut;
    UIPropertyRef<float> m_transitionOutTime;
    UIPropertyRef<AsciiString> m_transitionOutLerp;

    UIComponentTransform m_screenTransform;
    ClipHull m_screenQuad;
    UIVersion m_version;
    Vector2T<float> m_displayScale{-1.0f, -1.0f};
    Bool32 m_transitioningIn;
    Bool32 m_transitioningOut;
    UITime m_elapsed;
    s32 m_transitionInType = ScreenTransitionType::None;
    s32 m_transitionInLerpType;
    s32 m_transitionOutType = ScreenTransitionType::None;
    s32 m_transitionOutLerpType;
    Bool32 m_animatePosition;
    Bool32 m_animateScale;
    Bool32 m_animateRotation;
    TransitionValues m_current;
    TransitionValues m_start;
    TransitionValues m_end;
    float m_transitionOutEndTime = 0.0f; // seconds of elapsed time after which the transition completes
    float m_transitionInEndTime = 0.0f;
    ScreenTransitionCallback m_transitionOutCallback;
    ScreenTransitionCallback m_transitionInCallback;
    Bool32 m_displayPending = Bool32(true);
    UIScreen* m_binder = nullptr; // not owned
};
} // namespace Vellum
