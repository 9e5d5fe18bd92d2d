// The axis-aligned box collision shape.
#include "engine/collision/colaabb.h"

#include "engine/collision/colline.h"
#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/debugprimitives.h"

#include <cmath>

namespace Vellum
{
// Tests a box against another shape by picking the pair test for that shape's type, and also draws
// the box and answers point queries. The sphere and line tests give a vector towards the box, so
// it is negated here to run from this box to the other shape, as the box pair test's already does.
// A type without a case goes to the other shape's Collide, which must handle boxes itself, since
// handing the pair back would never end.
bool ColAABB::Collide(const ColShape* other, Vector3* out) const
{
    bool hit;
    switch (other->GetType())
    {
    case kColTypeAABB:
        hit = CollideAABBAABB(*this, *static_cast<const ColAABB*>(other), out);
        break;
    case kColTypeSphere:
        hit = CollideAABBSphere(*this, *static_cast<const ColSphere*>(other), out);
        if (out != nullptr)
        {
            *out = -*out;
        }
        break;
    case kColTypeLine:
        hit = CollideAABBLine(*this, *static_cast<const ColLine*>(other), out);
        if (out != nullptr)
        {
            *out = -*out;
        }
        break;
    default:
        return other->Collide(this, out);
    }
    return MarkCollided(hit, other);
}

void ColAABB::DebugDraw() const
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    // Scaling comes before the translation so that the box's position is not scaled too.
    stacks.Scale(m_halfExtents, MatrixStack::STACK_WORLD);
    stacks.Translate(m_position, MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawDebugBox(-1.0f, -1.0f, -1.0f, GetDebugColour(), 0);
}

void ColAABB::AddDebugModel(GameScene_Zephrane&)
{
    DEBUG_PANIC("Feature Not Implemented");
}

void ColAABB::RemoveDebugModel(GameScene_Zephrane&)
{
    DEBUG_PANIC("Feature Not Implemented");
}

bool ColAABB::ContainsPoint(const Vector3& point, Vector3* out) const
{
    DEBUG_WARNING("This code is untested. Please don't rely on it working - when you want to use it, please "
                  "test/fix it and remove this warning.");
    const Vector3 low = m_position - m_halfExtents;
    const Vector3 high = m_position + m_halfExtents;
    // Written as a negated "inside" test, so a NaN coordinate fails it and counts as outside. out
    // is left untouched then.
    if (!(low.x <= point.x && point.x <= high.x && low.y <= point.y && point.y <= high.y &&
          low.z <= point.z && point.z <= high.z))
    {
        return false;
    }
    if (out == nullptr)
    {
        return true;
    }
    // A point level with the centre takes the low face. With half extents (1, 2, 3) around the
    // origin, the point (0.5, 0, 0) has face distances (0.5, -2, -3), so out becomes (0, 0, -3).
    // Ties go to z, then y.
    const Vector3 face(point.x > m_position.x ? high.x : low.x, point.y > m_position.y ? high.y : low.y,
                       point.z > m_position.z ? high.z : low.z);
    const Vector3 distance = face - point;
    const float dx = std::fabs(distance.x);
    const float dy = std::fabs(distance.y);
    const float dz = std::fabs(distance.z);
    if (dy <= dz && dx <= dz)
    {
        *out = Vector3(0.0f, 0.0f, distance.z);
    }
    else if (dx <= dy)
    {
        *out = Vector3(0.0f, distance.y, 0.0f);
    }
    else
    {
        *out = Vector3(distance.x, 0.0f, 0.0f);
    }
    return true;
}

void ColAABB::Set(const Vector3& position, const Vector3& halfExtents)
{
    m_position = position;
    m_halfExtents = halfExtents;
    m_collided = false;
    // Must follow both assignments, as the corners are computed from them.
    UpdateCorners();
}

void ColAABB::UpdateCorners()
{
    const Vector3& p = m_position;
    const Vector3& e = m_halfExtents;
    // Corner i + 4 differs from corner i only in the sign of the z offset.
    m_corners[0] = Vector3(p.x + e.x, p.y + e.y, p.z + e.z);
    m_corners[1] = Vector3(p.x + e.x, p.y - e.y, p.z + e.z);
    m_corners[2] = Vector3(p.x - e.x, p.y - e.y, p.z + e.z);
    m_corners[3] = Vector3(p.x - e.x, p.y + e.y, p.z + e.z);
    m_corners[4] = Vector3(p.x + e.x, p.y + e.y, p.z - e.z);
    m_corners[5] = Vector3(p.x + e.x, p.y - e.y, p.z - e.z);
    m_corners[6] = Vector3(p.x - e.x, p.y - e.y, p.z - e.z);
    m_corners[7] = Vector3(p.x - e.x, p.y + e.y, p.z - e.z);
}
} // namespace Vellum
