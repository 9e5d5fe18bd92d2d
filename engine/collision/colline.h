// The line-segment collision shape: the blade's slash.
#pragma once

#include "engine/collision/collision.h"

namespace Vellum
{
// The segment from m_position to m_end. Against a sphere it counts as the infinite line through both.
class ColLine : public ColShape
{
public:
    // From (0, 0, 0) to (1, 0, 0).
    ColLine() : ColLine(Vector3::Zero, Vector3::UnitX) {}
    ColLine(const Vector3& start, const Vector3& end) : ColShape(start), m_end(end) {}

    int GetType() const override { return kColTypeLine; }
    // Against a box, out is the box test's vector negated, even on a miss.
    bool Collide(const ColShape* other, Vector3* out) const override;
    void DebugDraw() const override;
    // Not implemented: report and do nothing.
    void AddDebugModel(GameScene_Zephrane& scene) override;
    void RemoveDebugModel(GameScene_Zephrane& scene) override;
    // Not implemented: reports and returns false.
    bool ContainsPoint(const Vector3& point, Vector3* out) const override;

    Vector3 m_end;
};
} // namespace Vellum
