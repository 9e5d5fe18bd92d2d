// A chain of point masses joined by springs, its first mass held at a moving connection point: gravity, air
// friction and an optional limit plane act on it. The rope's physics; Rope drives and draws it.
#pragma once

#include "engine/containers/vector3.h"
#include "game/entities/simulation.h"

namespace Pulpstrike
{
struct Spring;

// Play-field units and seconds; forces in mass x units per second squared.
class RopeSimulation final : public Simulation
{
public:
    // count masses of mass m (every one at the origin until the owner places them) joined by count - 1
    // springs, spring i between masses i and i + 1. The connection point starts at the origin, still, and
    // the limit is off.
    RopeSimulation(int count, float m, float springK, float springLength, float springFriction,
                   const Vector3& gravity, float airFriction, float limitRepulsion, float limitAbsorption,
                   float limitPlane);
    ~RopeSimulation() = default;

    // Deletes the springs, then the masses.
    void Release() override;
    // The springs in order, gravity and air friction on every mass, then the limit plane on the last mass.
    void Solve() override;
    // Integrates the masses, moves the connection point by its velocity, and puts the first mass on it.
    void Simulate(float dt) override;

    const Vector3& GetConnectionPosition() const { return m_connectionPosition; }
    void SetConnectionPosition(const Vector3& p) { m_connectionPosition = p; }
    const Vector3& GetConnectionVelocity() const { return m_connectionVelocity; }
    void SetConnectionVelocity(const Vector3& v) { m_connectionVelocity = v; }
    // The limit plane: with a positive repulsion it holds the last mass above the plane's height, with a
    // zero or negative one below it, pushing back by the repulsion for every unit past it.
    void SetLimit(bool on) { m_limitOn = on; }
    bool IsLimitOn() const { return m_limitOn; }
    float GetLimitPlane() const { return m_limitPlane; }
    // Spring index, 0 to the mass count - 2; an index out of range asserts and gives null.
    Spring* GetSpring(int index) const;

private:
    void ApplyLimit();

    Spring** m_springs = nullptr;
    int m_springCount = 0;
    Vector3 m_gravity;
    Vector3 m_connectionPosition{0.0f, 0.0f, 0.0f};
    Vector3 m_connectionVelocity{0.0f, 0.0f, 0.0f};
    bool m_limitOn = false;
    float m_limitRepulsion;
    float m_limitAbsorption;
    float m_limitPlane; // a height (y)
    float m_airFriction;
};
} // namespace Pulpstrike
