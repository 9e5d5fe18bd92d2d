// The point mass's step: forces gathered, then velocity and position integrated.
#include "game/entities/mass.h"

namespace Pulpstrike
{
void Mass::Init()
{
    force = Vector3(0.0f, 0.0f, 0.0f);
    if (timedForce.duration > 0.0f)
    {
        force += timedForce.force;
    }
}

void Mass::Simulate(float dt)
{
    if (timedForce.duration > 0.0f)
    {
        timedForce.duration -= dt;
    }
    velocity += force / m * dt;
    position += velocity * dt;
}

void Mass::SetTimedForce(const Vector3& timed, float duration)
{
    velocity = Vector3(0.0f, 0.0f, 0.0f);
    timedForce.force = timed;
    timedForce.duration = duration;
}
} // namespace Pulpstrike
