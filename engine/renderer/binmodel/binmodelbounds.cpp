// The model box's world transform, overlap test, depth order and debug drawing.
#include "engine/renderer/binmodel/binmodelbounds.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
namespace
{
BinModelBounds::DebugDrawer s_debugDrawer = nullptr;
// Shared by all boxes, so a scene full of them logs the missing drawer once and not once per box
// per frame.
bool s_reportedNoDrawer = false; // since the drawer last changed

// Lets the loops below run over the axes by number; i must be 0, 1 or 2, as anything else lands on
// z.
float& Axis(Vector3T<float>& v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

float Axis(const Vector3T<float>& v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
} // namespace

// Starts both world corners at the translation and adds, per matrix element, the smaller product
// to the minimum and the larger to the maximum. That gives the same box as transforming all eight
// corners.
void BinModelBounds::Transform(const Matrix44T<float>& world)
{
    dirty = false;
    worldOrigin = Vector3T<float>(world.m[12], world.m[13], world.m[14]);
    worldMin = worldOrigin;
    worldMax = worldOrigin;
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            // How much local axis j adds to world axis i. With element -2, min -1 and max 2 the
            // products are 2 and -4, so the minimum gains -4 and the maximum 2, still in order.
            const float element = world.m[j * 4 + i];
            const float a = element * Axis(min, j);
            const float c = element * Axis(max, j);
            Axis(worldMin, i) += a < c ? a : c;
            Axis(worldMax, i) += a < c ? c : a;
        }
    }
}

bool BinModelBounds::Overlaps(const BinModelBounds& other) const
{
    for (int i = 0; i < 3; ++i)
    {
        // One separated axis settles it. The strict comparisons leave out touching boxes, and a
        // NaN coordinate counts as no overlap.
        if (!(Axis(other.worldMax, i) > Axis(worldMin, i) && Axis(worldMax, i) > Axis(other.worldMin, i)))
        {
            return false;
        }
    }
    return true;
}

Vector3T<float> BinModelBounds::NearCorner(const Vector3T<float>& direction) const
{
    return Vector3T<float>(direction.x < 0.0f ? worldMax.x : worldMin.x,
                           direction.y < 0.0f ? worldMax.y : worldMin.y,
                           direction.z < 0.0f ? worldMax.z : worldMin.z);
}

float BinModelBounds::Depth(const Vector3T<float>& eye, const Vector3T<float>& direction) const
{
    // Measured in units of direction's length, so it is a distance only when direction has length
    // 1.
    return direction.Dot((worldMin + worldMax) * 0.5f - eye);
}

bool BinModelBounds::CompareDepth(const BinModelBounds& other, const Vector3T<float>& eye,
                                  const Vector3T<float>& direction, int thisIndex, int otherIndex) const
{
    const float depth = Depth(eye, direction);
    const float otherDepth = other.Depth(eye, direction);
    if (depth == otherDepth)
    {
        // The index breaks ties, so two boxes at one depth keep the same order each frame as long
        // as their indices do.
        return thisIndex < otherIndex;
    }
    return depth < otherDepth;
}

void BinModelBounds::DebugDraw() const
{
    if (s_debugDrawer == nullptr)
    {
        if (!s_reportedNoDrawer)
        {
            DEBUG_LOG(
                "BinModelBounds::DebugDraw> No wire box drawer is installed (InstallBoundsWireBoxDrawer); "
                "bounds are not drawn");
            s_reportedNoDrawer = true;
        }
        return;
    }
    s_debugDrawer(worldMin, worldMax, debugColour);
}

BinModelBounds::DebugDrawer BinModelBounds::SetDebugDrawer(DebugDrawer drawer)
{
    const DebugDrawer previous = s_debugDrawer;
    s_debugDrawer = drawer;
    // Cleared on each call, so taking a drawer away lets DebugDraw report its absence again.
    s_reportedNoDrawer = false;
    return previous;
}
} // namespace Vellum
