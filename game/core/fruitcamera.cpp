// The game camera: shake, zoom, follow, and the view it applies.
#include "game/core/fruitcamera.h"

#include "engine/display/matrixstack.h"
#include "engine/math/enginemath.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "game/core/gamehelpers.h"
#include "game/core/transitioncurve.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
// A new shake target is chosen once the offset comes this close to the old one.
constexpr float kShakeRetargetDistance = 16.0f;
// Each new target turns the shake by 25480 units plus up to 14559 more (about 140 to 220 degrees).
constexpr Vellum::u16 kShakeTurn = 25480;
constexpr Vellum::u32 kShakeTurnSpread = 14560;
constexpr float kShakeStartLength = 6.0f;
// Once a shake has run out, its offset shrinks by this factor per update and snaps to 0 at kShakeRest.
constexpr float kShakeDecay = 0.8f;
constexpr float kShakeRest = 0.01f;

constexpr float kZoomInRate = 3.0f;   // transition per second
constexpr float kZoomOutRate = 10.0f; // transition per second
// The zoom offset eases along a quarter turn of the sine.
constexpr float kZoomEaseDegrees = 90.0f;

// The orthographic depth range of every pass.
constexpr float kOrthoNear = 2000.0f;
constexpr float kOrthoFar = -6000.0f;

float Decayed(float value)
{
    return std::fabs(value) > kShakeRest ? value * kShakeDecay : 0.0f;
}

// The point as a row vector times the rotation about the view axis by angle.
Vector3 Rotated(const Vector3& p, Vellum::u16 angle)
{
    const float c = Vellum::CosIdx(angle);
    const float s = Vellum::SinIdx(angle);
    return Vector3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
}
} // namespace

FruitCamera::FruitCamera() = default;

void FruitCamera::Shake(Vector3 direction, float duration, float scale, float amplitude)
{
    m_shakeAmplitude = amplitude;
    m_shakeAngle = Vellum::Atan2Idx(direction.y, direction.x);
    const float length = kShakeStartLength * scale;
    m_shakeTarget = Vector2(Vellum::CosIdx(m_shakeAngle), Vellum::SinIdx(m_shakeAngle)) * length;
    m_shakeTime = duration;
    m_shakeDuration = duration;
}

void FruitCamera::SetShakeTimes(float time, float duration)
{
    // The game-over sequence runs the camera backwards: a saved time may be past the duration.
    const bool running = duration > 0.0f && time > 0.0f;
    m_shakeDuration = duration > 0.0f ? duration : 1.0f;
    m_shakeTime = running ? time : 0.0f;
}

void FruitCamera::ShakeUpdate(float dt)
{
    if (m_shakeTime > 0.0f)
    {
        m_shakeTime = m_shakeTime - dt > 0.0f ? m_shakeTime - dt : 0.0f;
        const float remaining = m_shakeTime / m_shakeDuration;
        if ((m_shakeTarget - m_shakeOffset).Length() < kShakeRetargetDistance)
        {
            const Vellum::u32 spread = Vellum::Math::GetGlobalRandom().GetRandom(kShakeTurnSpread);
            m_shakeAngle = Vellum::u16(m_shakeAngle + kShakeTurn + spread);
            m_shakeTarget = Vector2(Vellum::CosIdx(m_shakeAngle), Vellum::SinIdx(m_shakeAngle)) *
                            (remaining * m_shakeAmplitude);
        }
        m_shakeOffset += (m_shakeTarget - m_shakeOffset) * (0.2f * (remaining + 1.0f));
        m_dirty = true;
    }
    else
    {
        m_shakeTarget = Vector2(0.0f, 0.0f);
        m_shakeOffset = Vector2(Decayed(m_shakeOffset.x), Decayed(m_shakeOffset.y));
    }
}

void FruitCamera::Update(float dt)
{
    ShakeUpdate(dt);
    m_viewOffset = Vector3(0.0f, 0.0f, 0.0f);

    if (m_cameraMode == kModeFollow)
    {
        if (m_followPosition != nullptr)
        {
            const Vector3 moved = *m_followPosition - m_target;
            m_target = *m_followPosition;
            m_position += moved;
        }
        else
        {
            StopFollow();
        }
    }
    else
    {
        AdvanceTransition(dt);
    }
    m_dirty = true;

    const float eased = TransitionCurve::QuadEaseOut(m_transition, 0.0f);
    m_viewScale = 1.0f + (m_zoomScale - 1.0f) * eased;
    const float sineEase = TransitionCurve::SineEase(m_transition, kZoomEaseDegrees);
    m_viewOffset = m_zoomTarget * sineEase;
    m_viewRoll = Vellum::DegreesToAngle16(m_zoomRoll * eased);
    m_viewOffset += Vector3(m_shakeOffset.x, m_shakeOffset.y, 0.0f);
}

void FruitCamera::AdvanceTransition(float dt)
{
    if (m_cameraMode == kModeZoomIn && m_transition < 1.0f)
    {
        m_transition += kZoomInRate * dt;
        if (m_transition >= 1.0f)
        {
            m_transition = 1.0f;
            m_transitionDone();
        }
    }
    else if (m_cameraMode == kModeZoomOut && m_transition > 0.0f)
    {
        m_transition -= kZoomOutRate * dt;
        if (m_transition <= 0.0f)
        {
            m_transition = 0.0f;
            m_transitionDone();
        }
    }
}

void FruitCamera::Apply(int mode, bool force)
{
    float scale = m_viewScale;
    Vector3 offset = m_viewOffset;
    Vellum::u16 roll = m_viewRoll;
    if (mode == kApplyPlain)
    {
        scale = 1.0f;
        offset = Vector3(0.0f, 0.0f, 0.0f);
        roll = 0;
    }

    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    if (m_dirty || force)
    {
        if (mode == 0 || mode == 1 || mode == kApplyPlain)
        {
            const float halfHeight = GetScreenHeight() / 2.0f * scale;
            const float halfWidth = GetScreenWidth() / 2.0f * scale;
            const Vector3 up(Vellum::SinIdx(roll), Vellum::CosIdx(roll), 0.0f);
            // The matrices are stored but the camera stays dirty: the passes of one frame differ (a plain
            // pass follows a zoomed one), so each builds its own.
            stacks.LookAt(offset + Vector3(0.0f, 0.0f, 1.0f), up, offset, &m_view);
            stacks.Ortho(halfHeight, -halfHeight, -halfWidth, halfWidth, kOrthoNear, kOrthoFar,
                         &m_projection);
        }
    }
    else
    {
        ApplyCachedMatrices();
    }
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
}

Vector3 FruitCamera::ConvertPoint(const Vector3& point, bool toView, bool ignoreShake) const
{
    if (m_transition <= 0.0f)
    {
        return point;
    }
    const Vector3 shake =
        ignoreShake ? Vector3(0.0f, 0.0f, 0.0f) : Vector3(m_shakeOffset.x, m_shakeOffset.y, 0.0f);
    const Vector3 shift = m_viewOffset - shake;
    if (toView)
    {
        return Rotated(point, Vellum::u16(-m_viewRoll)) * m_viewScale + shift;
    }
    return Rotated((point - shift) / m_viewScale, m_viewRoll);
}

void FruitCamera::ZoomIn(Vector3 target, float scale, float rollDegrees, Vellum::Delegate0<void> onDone)
{
    m_cameraMode = kModeZoomIn;
    m_zoomTarget = target;
    m_zoomScale = scale;
    m_zoomRoll = rollDegrees;
    m_transitionDone = onDone;
}

void FruitCamera::FollowPosition(Entity* entity, const Vector3* position)
{
    if (position != nullptr)
    {
        m_cameraMode = kModeFollow;
        m_followTarget = entity;
        m_followPosition = position;
    }
    SetUp(Vector3(0.0f, 1.0f, 0.0f));
}

void FruitCamera::StopFollow()
{
    m_cameraMode = kModeStill;
    m_followTarget = nullptr;
    m_followPosition = nullptr;
}
} // namespace Pulpstrike
