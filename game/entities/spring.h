// A spring of the rope simulation between two neighbouring masses: it pulls them together when stretched
// past its rest length, never pushes them apart, and damps their relative motion.
#pragma once

namespace Pulpstrike
{
struct Mass;

// The masses belong to the simulation that owns the spring.
struct Spring
{
    Spring(Mass* first, Mass* second, float stiffness, float rest, float damping)
        : mass1(first), mass2(second), k(stiffness), restLength(rest), friction(damping)
    {
    }

    // Adds the spring's force to the first mass and its opposite to the second.
    void Solve();

    Mass* mass1;
    Mass* mass2;
    float k;
    float restLength; // play-field units
    float friction;
};
} // namespace Pulpstrike
