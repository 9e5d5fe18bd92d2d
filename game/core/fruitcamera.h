// The game's camera, gameWork.camera: it looks straight down the view axis at the play field and adds a
// decaying screen shake (bombs, super fruit), a zoom transition that scales, offsets and rolls the view (the
// super-fruit sequences) and an optional entity follow. It also maps points between the plain play field and
// the transformed view, so that the blade hits fruit while the view is zoomed.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/display/vellumcamera.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

namespace Pulpstrike
{
class Entity;

// Units are the virtual screen's (320 high; gamehelpers.h); times are seconds of camera time; angles are
// 16-bit (65536 a full turn) unless a name says degrees. Main thread only.
class FruitCamera : public Vellum::VellumCamera
{
public:
    // Apply's passes: 0 and 1 the play field with zoom and shake, 4 a plain 2D pass without them; the other
    // modes change no matrix.
    static constexpr int kApplyPlain = 4;

    FruitCamera();

    // Starts a shake heading along direction's x and y (its length does not matter) at 6 * scale units,
    // lasting duration seconds, whose later targets reach amplitude units and shrink as it runs out. The
    // current offset is kept, so shakes blend. A duration of 0 or less only lets the offset decay.
    void Shake(Vector3 direction, float duration, float scale, float amplitude);
    // The per-frame step: shake, follow or zoom transition, then the view's scale, offset and roll.
    void Update(float dt) override;
    // Sets the view and orthographic projection of the matrix stacks for a pass (see kApplyPlain), rebuilt
    // whenever the camera changed or force is set, else reloaded from the camera's stored matrices; the world
    // stack is reset in every case.
    void Apply(int mode, bool force);
    using VellumCamera::Apply;
    // The point mapped into (toView) or out of the zoomed, rolled and shaken view; unchanged while no zoom
    // transition has begun. ignoreShake leaves the shake offset out.
    Vector3 ConvertPoint(const Vector3& point, bool toView, bool ignoreShake) const;

    // Starts zooming in from the current transition towards offset target, scale times larger and rolled by
    // rollDegrees; onDone is called when the transition reaches its end (a third of a second from the start).
    void ZoomIn(Vector3 target, float scale, float rollDegrees, Vellum::Delegate0<void> onDone);
    // Runs the transition back to the plain view at ten per second; the zoom-in's onDone is called at 0.
    void ZoomOut() { m_cameraMode = kModeZoomOut; }
    // Forgets the zoom's onDone: its owner is going away.
    void ClearZoomCallback() { m_transitionDone = Vellum::Delegate0<void>(); }
    bool IsZoomingIn() const { return m_cameraMode == kModeZoomIn; }
    // 0 plain view to 1 fully zoomed; the super-fruit controls put it back to 0 when they close.
    float GetTransition() const { return m_transition; }
    void SetTransition(float transition) { m_transition = transition; }

    // Keeps the look-at target on entity's position (the eye moving with it). entity is not owned: its owner
    // clears the target (StopFollow) before the entity goes. Null changes nothing but the up vector, which
    // becomes (0, 1, 0) in both cases.
    template <typename EntityType> void SetFollowTarget(EntityType* entity)
    {
        FollowPosition(entity, entity != nullptr ? &entity->m_position : nullptr);
    }
    // The followed entity while following, else null.
    Entity* GetFollowTarget() const { return m_cameraMode == kModeFollow ? m_followTarget : nullptr; }
    void StopFollow();

    // The shake step, run by Update.
    void ShakeUpdate(float dt);

    const Vector2& GetShakeOffset() const { return m_shakeOffset; }
    const Vector2& GetShakeTarget() const { return m_shakeTarget; }
    float GetShakeTime() const { return m_shakeTime; }
    float GetShakeDuration() const { return m_shakeDuration; }
    // A resumed game's shake: its time left and its whole duration (a duration of 0 or less, or no time
    // left, leaves the shake over).
    void SetShakeTimes(float time, float duration);
    float GetViewScale() const { return m_viewScale; }
    const Vector3& GetViewOffset() const { return m_viewOffset; }
    Vellum::u16 GetViewRoll() const { return m_viewRoll; }

protected:
    enum CameraMode
    {
        kModeStill = 0,
        kModeFollow = 1,
        kModeZoomIn = 2,
        kModeZoomOut = 3,
    };

    // Follows the point at position (not owned), which belongs to entity; a null position changes only the
    // up vector.
    void FollowPosition(Entity* entity, const Vector3* position);

    // Put there by tests that place a shake exactly.
    void SetShakeOffset(const Vector2& offset) { m_shakeOffset = offset; }

private:
    // A step of the zoom transition, and its end.
    void AdvanceTransition(float dt);

    Entity* m_followTarget = nullptr;
    const Vector3* m_followPosition = nullptr;
    int m_cameraMode = kModeStill;
    Vector2 m_shakeTarget{0.0f, 0.0f};
    Vellum::u16 m_shakeAngle = 0;
    Vector2 m_shakeOffset{0.0f, 0.0f};
    float m_shakeAmplitude = 0.0f;
    Vector3 m_viewOffset{0.0f, 0.0f, 0.0f}; // zoom offset plus shake, recomputed every update
    float m_viewScale = 1.0f;               // multiplies the orthographic half-extents
    Vellum::u16 m_viewRoll = 0;
    float m_transition = 0.0f;
    Vector3 m_zoomTarget{0.0f, 0.0f, 0.0f};
    float m_zoomScale = 1.0f;
    float m_zoomRoll = 0.0f; // degrees
    float m_shakeTime = 0.0f;
    float m_shakeDuration = 0.0f;
    Vellum::Delegate0<void> m_transitionDone;
};
} // namespace Pulpstrike
