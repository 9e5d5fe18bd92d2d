// The line-segment collision shape.
#include "engine/collision/colline.h"

#include "engine/collision/colaabb.h"
#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/debugprimitives.h"

namespace Vellum
{
// Tests a segment against another shape by picking the pair test for that shape's type, and draws
// the segment for debugging. The pair tests take the box or sphere first, so the segment is passed
// second to those. The result of a test made here goes through MarkCollided, while a type without
// a case is left wholly to the other shape's Collide.
bool ColLine::Collide(const ColShape* other, Vector3* out) const
{
    bool hit;
    switch (other->GetType())
    {
    case kColTypeAABB:
        hit = CollideAABBLine(*static_cast<const ColAABB*>(other), *this, out);
        if (out != nullptr)
        {
            *out = -*out;
        }
        break;
    case kColTypeSphere:
        hit = CollideSphereLine(*static_cast<const ColSphere*>(other), *this, out);
        break;
    case kColTypeLine:
        hit = CollideLineLine(*this, *static_cast<const ColLine*>(other), out);
        break;
    default:
        return other->Collide(this, out);
    }
    return MarkCollided(hit, other);
}

void ColLine::DebugDraw() const
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    // The reset world matrix is applied as it is, because both end points are already world
    // positions.
    stacks.Apply(true);
    DrawDebugLine(m_position, m_end, kColDebugLineWidth, GetDebugColour(), Vector3(0.0f, 0.0f, 1.0f), 0);
}

void ColLine::AddDebugModel(GameScene_Zephrane&)
{
    DEBUG_PANIC("Feature Not Implemented");
}

void ColLine::RemoveDebugModel(GameScene_Zephrane&)
{
    DEBUG_PANIC("Feature Not Implemented");
}

bool ColLine::ContainsPoint(const Vector3&, Vector3*) const
{
    DEBUG_PANIC("This is just a stub.  It requires implementation.");
    return false;
}
} // namespace Vellum
