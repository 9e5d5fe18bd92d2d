// The extra life of a magic bean flying from the cut bean to the miss marker it gives back, trailed by the
// "beanLife" particles.
#pragma once

#include "engine/containers/vector3.h"
#include "game/core/transitioncurve.h"

namespace Pulpstrike
{
class EmitterInstance;

// Owned by the classic controller while it flies. Main thread only.
class BeanLifeEffect
{
public:
    // Seconds of the flight.
    static constexpr float kDuration = 0.5f;
    // The flight advances by this each update, whatever the frame time.
    static constexpr float kStep = 1.0f / 60.0f;

    BeanLifeEffect(const Vector3& start, const Vector3& target, int crossIndex, bool extraLife);
    // Releases the trail.
    ~BeanLifeEffect();
    BeanLifeEffect(const BeanLifeEffect&) = delete;
    BeanLifeEffect& operator=(const BeanLifeEffect&) = delete;

    // One fixed step; then, with extraLife, the trail is started when it has none and follows the point.
    void Update();
    bool IsFinished() const { return m_elapsed >= kDuration; }

    const Vector3& GetStart() const { return m_start; }
    const Vector3& GetTarget() const { return m_target; }
    const Vector3& GetCurrent() const { return m_current; }
    float GetElapsed() const { return m_elapsed; }
    // A restored flight resumes where it was saved.
    void SetElapsed(float elapsed);
    int GetCrossIndex() const { return m_crossIndex; }
    bool IsExtraLife() const { return m_extraLife; }

private:
    Vector3 m_start;
    Vector3 m_target;
    Vector3 m_current;
    float m_elapsed = 0.0f;
    EmitterInstance* m_emitter = nullptr; // the particle manager's; it clears this when the trail dies
    TransitionCurve m_curve;
    int m_crossIndex;
    bool m_extraLife;
};
} // namespace Pulpstrike
