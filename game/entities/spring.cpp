// The spring's force: a pull along the spring while it is stretched, and friction against the relative velocity.
#include "game/entities/spring.h"

#include "game/entities/mass.h"

namespace Pulpstrike
{
void Spring::Solve()
{
    const Vector3 d = mass1->position - mass2->position;
    const float r = d.Length();
    Vector3 f(0.0f, 0.0f, 0.0f);
    // Masses on the same point have no direction to pull along; a compressed spring gives no force.
    if (r != 0.0f && restLength < r)
    {
        f += (d / r) * (r - restLength) * -k;
    }
    f += -(mass1->velocity - mass2->velocity) * friction;
    mass1->ApplyForce(f);
    mass2->ApplyForce(-f);
}
} // namespace Pulpstrike
