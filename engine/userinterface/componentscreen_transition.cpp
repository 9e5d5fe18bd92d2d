// The screen's per-frame step: fitting the workspace to the display, and the transitions in and out with
// their easing, callbacks and completion events.
#include "engine/userinterface/componentscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uianimationlerp.h"
#include "engine/userinterface/uiscreen.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>

namespace Vellum
{
namespace
{
constexpr float kMinimumScale = 0.0001f;

Vector2T<float> CurrentDisplayScale()
{
    return UserInterfaceManager::GetInstance()->GetDisplayScale();
}

// A transition already running in its direction only takes a new callback (an empty one changes nothing),
// with a warning when that replaces one.
void TakeCallbackWhileRunning(ScreenTransitionCallback& current, const ScreenTransitionCallback& onComplete,
                              const char* direction)
{
    if (onComplete.IsEmpty())
    {
        return;
    }
    if (!current.IsEmpty())
    {
        DEBUG_LOG("Warning! The transition %s delegate is already set. It will now be overwritten.",
                  direction);
    }
    current = onComplete;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float k)
{
    return Vector3(a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k);
}

// elapsed / time of the direction that was running, as the fraction of it still to go, limited to 0..1 (a
// zero time counts as finished).
float RemainingFraction(float elapsed, float time)
{
    const float f = 1.0f - elapsed / time;
    if (!(f > 0.0f))
    {
        return 0.0f;
    }
    return f > 1.0f ? 1.0f : f;
}
} // namespace

void ComponentScreen::Update(float dt)
{
    // The change stamps only; the visual's own world-transform step does not apply to a screen.
    Component::Update(dt);
    if (CurrentDisplayScale() != m_displayScale)
    {
        OnDisplayScaleChanged();
    }
    UpdateTransition(dt);
    if (m_binder != nullptr)
    {
        m_binder->OnUpdate(dt);
    }
}

void ComponentScreen::OnDisplayScaleChanged()
{
    m_displayScale = CurrentDisplayScale();
    ComposeScreenTransform();
    const Vector2T<float>& size = UserInterfaceManager::GetInstance()->GetScreenSize();
    MakeRectHull(VellumRectangleT<float>(0.0f, 0.0f, size.x, size.y), m_screenQuad);
    m_bOnScreen = size.x >= 1.0f && size.y >= 1.0f;
    InvalidateTransform();
}

void ComponentScreen::ComposeScreenTransform()
{
    m_screenTransform = UIComponentTransform(Vector3(0.0f, 0.0f, 0.0f), 0.0f,
                                             Vector3(m_displayScale.x, m_displayScale.y, 1.0f));
    const TransitionValues identity;
    if (m_current.position == identity.position && m_current.scale == identity.scale &&
        m_current.rotation == identity.rotation)
    {
        return;
    }
    // Zoom and rotation act about the display centre; the position is in display pixels.
    const Vector2T<float>& size = UserInterfaceManager::GetInstance()->GetScreenSize();
    const Vector3 h(size.x * 0.5f, size.y * 0.5f, 0.0f);
    const Vector3 t = m_screenTransform.GetTranslation();
    m_screenTransform.SetTranslation(Vector3(t.x - h.x, t.y - h.y, t.z - h.z));
    m_screenTransform = UIComponentTransform::Multiply(
        m_screenTransform,
        UIComponentTransform(m_current.position, m_current.rotation.angles.z, m_current.scale));
    const Vector3 u = m_screenTransform.GetTranslation();
    m_screenTransform.SetTranslation(Vector3(u.x + h.x, u.y + h.y, u.z + h.z));
}

void ComponentScreen::InvalidateTransform()
{
    m_worldTransform = m_screenTransform;
    m_worldPosition = m_screenTransform.GetTranslation();
    m_worldRotation = m_screenTransform.GetAngle();
    m_worldScale = m_screenTransform.GetScale();
    AdvanceTransformStamp();
    AdvanceGeometryStamp();
}

void ComponentScreen::EndTransitionIn()
{
    m_transitioningIn = false;
    m_transitionInCallback.Clear();
}

void ComponentScreen::EndTransitionOut()
{
    m_transitioningOut = false;
    m_transitionOutCallback.Clear();
}

void ComponentScreen::TransitionIn(const ScreenTransitionCallback& onComplete)
{
    SetEnabled(true);
    StartTransition(true, onComplete);
}

void ComponentScreen::TransitionOut(const ScreenTransitionCallback& onComplete)
{
    StartTransition(false, onComplete);
}

void ComponentScreen::StartTransition(bool in, const ScreenTransitionCallback& onComplete)
{
    Bool32& running = in ? m_transitioningIn : m_transitioningOut;
    ScreenTransitionCallback& callback = in ? m_transitionInCallback : m_transitionOutCallback;
    if (running)
    {
        TakeCallbackWhileRunning(callback, onComplete, in ? "in" : "out");
        return;
    }
    callback = onComplete;
    const float animLength = PlayAnimation(in ? "TransitionIn" : "TransitionOut", true);

    // A transition in the other direction hands over the share of its time it had left.
    const bool wasOther = bool(in ? m_transitioningOut : m_transitioningIn);
    if (in)
    {
        EndTransitionOut();
    }
    else
    {
        EndTransitionIn();
    }
    running = true;
    const float time = (in ? m_transitionInTime : m_transitionOutTime).GetValue();
    const float otherTime = (in ? m_transitionOutTime : m_transitionInTime).GetValue();
    if (wasOther)
    {
        m_elapsed.SetSeconds(RemainingFraction(m_elapsed.GetSeconds(), otherTime) * time);
    }
    else
    {
        m_elapsed.Reset();
    }

    // Hidden is zoomed to nothing or swept one display width off to the left. A transition in starts there
    // unless it turns back a transition out; every other start is where the screen stands now.
    m_animatePosition = false;
    m_animateScale = false;
    m_animateRotation = false;
    float duration = 0.0f;
    const TransitionValues shown;
    const bool fromHidden = in && !wasOther;
    const s32 type = in ? m_transitionInType : m_transitionOutType;
    if (type == ScreenTransitionType::Zoom)
    {
        m_animateScale = true;
        const Vector3 hidden(0.0f, 0.0f, 0.0f);
        m_start.scale = fromHidden ? hidden : m_current.scale;
        m_end.scale = in ? shown.scale : hidden;
        duration = time;
    }
    else if (type == ScreenTransitionType::SweepLeft)
    {
        m_animatePosition = true;
        const Vector3 hidden(-UserInterfaceManager::GetInstance()->GetScreenSize().x, 0.0f, 0.0f);
        m_start.position = fromHidden ? hidden : m_current.position;
        m_end.position = in ? shown.position : hidden;
        duration = time;
    }
    (in ? m_transitionInEndTime : m_transitionOutEndTime) = std::max(duration, animLength);
    ResetStillValues();
}

void ComponentScreen::ResetStillValues()
{
    const TransitionValues identity;
    if (!m_animatePosition)
    {
        m_current.position = identity.position;
    }
    if (!m_animateScale)
    {
        m_current.scale = identity.scale;
    }
    if (!m_animateRotation)
    {
        m_current.rotation = identity.rotation;
    }
    // Before the first update the screen is not fitted yet; that update composes the transform.
    if (m_displayScale.x >= 0.0f)
    {
        ComposeScreenTransform();
        InvalidateTransform();
    }
}

void ComponentScreen::UpdateTransition(float dt)
{
    if (!m_transitioningIn && !m_transitioningOut)
    {
        return;
    }
    const bool in = bool(m_transitioningIn);
    const float duration = in ? m_transitionInTime.GetValue() : m_transitionOutTime.GetValue();
    if (!(m_elapsed.GetSeconds() < duration))
    {
        // Past the interpolation (or none to do): the transform keeps the values of its last frame while
        // the transition's animations finish.
        m_elapsed.Add(dt);
    }
    else
    {
        UITime next = m_elapsed;
        next.Add(dt);
        const float t = std::clamp(next.GetSeconds() / duration, 0.0f, 1.0f);
        const float k = UIAnimationLerp::Evaluate(in ? m_transitionInLerpType : m_transitionOutLerpType, t);
        const TransitionValues identity;
        m_current.position =
            m_animatePosition ? Lerp(m_start.position, m_end.position, k) : identity.position;
        if (m_animateScale)
        {
            const Vector3 s = Lerp(m_start.scale, m_end.scale, k);
            m_current.scale = Vector3(std::max(s.x, kMinimumScale), std::max(s.y, kMinimumScale),
                                      std::max(s.z, kMinimumScale));
        }
        else
        {
            m_current.scale = identity.scale;
        }
        m_current.rotation = identity.rotation;
        if (m_animateRotation)
        {
            m_current.rotation.angles = Lerp(m_start.rotation.angles, m_end.rotation.angles, k);
        }
        m_displayScale = CurrentDisplayScale();
        ComposeScreenTransform();
        InvalidateTransform();
        m_elapsed = next;
    }

    if (m_transitioningIn && m_elapsed.GetSeconds() > m_transitionInEndTime)
    {
        DEBUG_LOG_DETAIL("%s TransitionIn complete.", GetId().c_str());
        // Taken out first, so that a transition the callback starts keeps its own callback.
        ScreenTransitionCallback callback = m_transitionInCallback;
        EndTransitionIn();
        callback.Run(this);
        m_onScreenTransitionInComplete.Invoke(this);
        InvalidateTransform();
    }
    else if (m_transitioningOut && m_elapsed.GetSeconds() > m_transitionOutEndTime)
    {
        DEBUG_LOG("%s TransitionOut complete.", GetId().c_str());
        ScreenTransitionCallback callback = m_transitionOutCallback;
        EndTransitionOut();
        callback.Run(this);
        // A callback that brought the screen straight back in keeps it enabled.
        if (!m_transitioningIn)
        {
            SetEnabled(false);
        }
        InvalidateTransform();
    }
}
} // namespace Vellum
