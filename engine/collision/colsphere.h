// The sphere collision shape: fruit, bombs and balloons.
#pragma once

#include "engine/collision/collision.h"

namespace Vellum
{
// Copyable as a value; a temporary sphere may be built for a single test.
class ColSphere : public ColShape
{
public:
    // Centre (0, 0, 0), radius 1.
    ColSphere() : ColSphere(Vector3::Zero, 1.0f) {}
    ColSphere(const Vector3& position, float radius)
        : ColShape(position), m_radius(radius), m_debugDraw(false)
    {
    }

    int GetType() const override { return kColTypeSphere; }
    bool Collide(const ColShape* other, Vector3* out) const override;
    // Draws only while debug drawing is switched on for this sphere.
    void DebugDraw() const override;
    // Not implemented: reports and returns false.
    bool ContainsPoint(const Vector3& point, Vector3* out) const override;

    void SetDebugDraw(bool enabled) { m_debugDraw = enabled; }
    bool GetDebugDraw() const { return m_debugDraw; }

    float m_radius;

private:
    bool m_debugDraw;
};
} // namespace Vellum
