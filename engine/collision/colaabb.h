// The axis-aligned box collision shape: the play field and box obstacles.
#pragma once

#include "engine/collision/collision.h"

namespace Vellum
{
// A box around m_position reaching m_halfExtents along each axis.
class ColAABB : public ColShape
{
public:
    // Centre (0, 0, 0), half extents (1, 1, 1).
    ColAABB() : ColAABB(Vector3::Zero, Vector3::One) {}
    ColAABB(const Vector3& position, const Vector3& halfExtents) : ColShape(position)
    {
        Set(position, halfExtents);
    }

    int GetType() const override { return kColTypeAABB; }
    // Against a sphere or a line, out is that pair test's vector negated (even on a miss).
    bool Collide(const ColShape* other, Vector3* out) const override;
    void DebugDraw() const override;
    // Not implemented: report and do nothing.
    void AddDebugModel(GameScene_Zephrane& scene) override;
    void RemoveDebugModel(GameScene_Zephrane& scene) override;
    // Warns on every call that the routine is untested. Inside means within the box on all three axes,
    // faces included. out, when given, receives the distance to the box face on the point's side along
    // the axis where that distance is largest.
    bool ContainsPoint(const Vector3& point, Vector3* out) const override;

    // Moves and sizes the box, clears the collided mark and recomputes the corners.
    void Set(const Vector3& position, const Vector3& halfExtents);
    // Recomputes m_corners from m_position and m_halfExtents: the four corners at +z (x+y+, x+y-, x-y-,
    // x-y+), then the same four at -z. The tests do not read the corners.
    void UpdateCorners();

    Vector3 m_halfExtents;
    Vector3 m_corners[8];
};
} // namespace Vellum
