// One point mass of the rope simulation: its mass, position, velocity and the force gathered for the current
// step, with a timed force that keeps pushing it for a while (a tug, a hit, a retract's flick).
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
// Play-field units; times in seconds. A plain record the simulation and its springs read and write directly.
struct Mass
{
    struct TimedForce
    {
        Vector3 force{0.0f, 0.0f, 0.0f};
        float duration = 0.0f; // seconds left; the force acts while above 0
    };

    explicit Mass(float mass) : m(mass) {}

    // Starts a step: the force is cleared, then holds the timed force while that lasts.
    void Init();
    void ApplyForce(const Vector3& f) { force += f; }
    // One explicit step of dt seconds: the timed force's time runs down, then the velocity takes the force
    // and the position takes the new velocity.
    void Simulate(float dt);
    // Stops the mass and pushes it with force for duration seconds from the next step.
    void SetTimedForce(const Vector3& timed, float duration);

    float m;
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 velocity{0.0f, 0.0f, 0.0f};
    Vector3 force{0.0f, 0.0f, 0.0f};
    TimedForce timedForce;
};
} // namespace Pulpstrike
