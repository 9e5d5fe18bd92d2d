// The sphere collision shape.
#include "engine/collision/colsphere.h"

#include "engine/collision/colaabb.h"
#include "engine/collision/colline.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/debugprimitives.h"

namespace Vellum
{
bool ColSphere::Collide(const ColShape* other, Vector3* out) const
{
    bool hit;
    switch (other->GetType())
    {
    case kColTypeAABB:
        hit = CollideAABBSphere(*static_cast<const ColAABB*>(other), *this, out);
        break;
    case kColTypeSphere:
        hit = CollideSphereSphere(*this, *static_cast<const ColSphere*>(other), out);
        break;
    case kColTypeLine:
        hit = CollideSphereLine(*this, *static_cast<const ColLine*>(other), out);
        break;
    default:
        return other->Collide(this, out);
    }
    return MarkCollided(hit, other);
}

void ColSphere::DebugDraw() const
{
    if (!m_debugDraw)
    {
        return;
    }
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(m_radius, m_radius, m_radius), MatrixStack::STACK_WORLD);
    stacks.Translate(m_position, MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawDebugSphere(1.0f, GetDebugColour(), 0);
}

bool ColSphere::ContainsPoint(const Vector3&, Vector3*) const
{
    DEBUG_PANIC("This is just a stub.  It requires implementation.");
    return false;
}
} // namespace Vellum
