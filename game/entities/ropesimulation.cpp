// The rope's forces and its held first mass.
#include "game/entities/ropesimulation.h"

#include "game/entities/mass.h"
#include "game/entities/spring.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
// Air friction only acts on masses moving faster than this (the sum of |x| and |y| of the velocity).
constexpr float kAirFrictionSpeed = 10.0f;
} // namespace

RopeSimulation::RopeSimulation(int count, float m, float springK, float springLength, float springFriction,
                               const Vector3& gravity, float airFriction, float limitRepulsion,
                               float limitAbsorption, float limitPlane)
    : Simulation(count, m), m_gravity(gravity), m_limitRepulsion(limitRepulsion),
      m_limitAbsorption(limitAbsorption), m_limitPlane(limitPlane), m_airFriction(airFriction)
{
    // Fewer than two masses leave nothing to join.
    if (m_massCount < 2)
    {
        return;
    }
    // Ten masses get nine springs. Rope passes a tenth of its length as the rest length, so a
    // 200-unit rope rests at 180.
    m_springCount = m_massCount - 1;
    m_springs = new Spring*[m_springCount];
    for (int i = 0; i < m_springCount; ++i)
    {
        m_springs[i] = new Spring(m_masses[i], m_masses[i + 1], springK, springLength, springFriction);
    }
}

void RopeSimulation::Release()
{
    // The springs go before the base's masses, which they were built on.
    DeleteAll(m_springs, m_springCount);
    Simulation::Release();
}

void RopeSimulation::Solve()
{
    for (int i = 0; i < m_springCount; ++i)
    {
        m_springs[i]->Solve();
    }
    for (int i = 0; i < m_massCount; ++i)
    {
        Mass& mass = *m_masses[i];
        // Scaling by the mass cancels the division in Mass::Simulate, so loaded and light masses
        // fall at the same rate.
        mass.ApplyForce(m_gravity * mass.m);
        const Vector3& v = mass.velocity;
        // The sum stands in for the true speed: (6, 5) counts as 11 and is slowed, though its
        // length is about 7.8.
        if (std::fabs(v.x) + std::fabs(v.y) > kAirFrictionSpeed)
        {
            // Drag grows with the cube of the speed: at 1000 units per second and a factor of
            // 0.000001 the force is 1000.
            mass.ApplyForce(-v * v.LengthSquared() * m_airFriction);
        }
    }
    if (m_limitOn)
    {
        ApplyLimit();
    }
}

void RopeSimulation::ApplyLimit()
{
    if (m_massCount == 0)
    {
        return;
    }
    Mass& last = *m_masses[m_massCount - 1];
    const float y = last.position.y;
    // The sign of the repulsion picks the side: positive makes the plane a floor, negative a
    // ceiling. With Rope's -100, an end 5 units above it is pushed down by 500.
    const bool active = m_limitRepulsion > 0.0f ? m_limitPlane > y : y > m_limitPlane;
    if (!active)
    {
        return;
    }
    if (last.velocity.y < 0.0f)
    {
        last.ApplyForce(Vector3(0.0f, -last.velocity.y * m_limitAbsorption, 0.0f));
    }
    last.ApplyForce(Vector3(0.0f, m_limitRepulsion * std::fabs(m_limitPlane - y), 0.0f));
}

void RopeSimulation::Simulate(float dt)
{
    // The base step moves the first mass like the others; overwriting its position and velocity
    // afterwards is what holds the rope's top at the connection point.
    Simulation::Simulate(dt);
    m_connectionPosition += m_connectionVelocity * dt;
    if (m_massCount > 0)
    {
        m_masses[0]->position = m_connectionPosition;
        m_masses[0]->velocity = m_connectionVelocity;
    }
}

Spring* RopeSimulation::GetSpring(int index) const
{
    return Element(m_springs, m_springCount, index);
}
} // namespace Pulpstrike
