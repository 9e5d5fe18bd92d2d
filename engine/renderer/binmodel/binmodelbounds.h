// The axis-aligned box around a model mesh's vertex positions, grown point by point as a file is read or
// geometry is merged in, with the world box the scene graph derives from it each frame to order its
// transparent surfaces and draws as a wire box for debugging.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/matrix.h"
#include "engine/containers/vector3.h"

namespace Vellum
{
// Plain record, copied by value (every member). min and max are the box in the mesh's own space; the world
// members are what the last Transform left (zero before the first).
struct BinModelBounds
{
    // After Reset the box is inverted (min above max), so the first added point sets both corners.
    Vector3T<float> min = Vector3T<float>(1e9f, 1e9f, 1e9f);
    Vector3T<float> max = Vector3T<float>(-1e9f, -1e9f, -1e9f);
    // Set by every change of the local box; cleared by Transform (scene models clear it once they have taken
    // the new box).
    bool dirty = true;
    Vector3T<float> worldMin = Vector3T<float>(0.0f, 0.0f, 0.0f);
    Vector3T<float> worldMax = Vector3T<float>(0.0f, 0.0f, 0.0f);
    // The translation of the matrix given to the last Transform.
    Vector3T<float> worldOrigin = Vector3T<float>(0.0f, 0.0f, 0.0f);
    // The colour of the box's debug wire drawing.
    Colour debugColour;

    // Empties the local box; the world members are left as they are.
    void Reset()
    {
        min = Vector3T<float>(1e9f, 1e9f, 1e9f);
        max = Vector3T<float>(-1e9f, -1e9f, -1e9f);
        dirty = true;
    }

    // Grows the local box to hold the point.
    void AddPoint(const Vector3T<float>& point)
    {
        min.x = point.x < min.x ? point.x : min.x;
        min.y = point.y < min.y ? point.y : min.y;
        min.z = point.z < min.z ? point.z : min.z;
        max.x = point.x > max.x ? point.x : max.x;
        max.y = point.y > max.y ? point.y : max.y;
        max.z = point.z > max.z ? point.z : max.z;
        dirty = true;
    }

    // True once a point has been added since the last Reset.
    bool IsEmpty() const { return min.x > max.x; }

    // Sets the world box to the smallest axis-aligned box that holds the local box under the matrix (row
    // vectors, translation in the fourth row) and clears dirty. An empty local box becomes a box covering
    // everything (its reversed corners swap under the products); a mirroring matrix keeps the box well formed.
    void Transform(const Matrix44T<float>& world);
    // True when the world boxes overlap on all three axes; boxes that only touch do not.
    bool Overlaps(const BinModelBounds& other) const;
    // The world corner lying least far along the direction (per axis the maximum where the direction's
    // component is negative, else the minimum).
    Vector3T<float> NearCorner(const Vector3T<float>& direction) const;
    // direction . (world centre - eye): how deep the world box lies along the view.
    float Depth(const Vector3T<float>& eye, const Vector3T<float>& direction) const;
    // The order of the scene graph's back-to-front list: true when this box is less deep than other, and on
    // equal depths when thisIndex < otherIndex (signed).
    bool CompareDepth(const BinModelBounds& other, const Vector3T<float>& eye, const Vector3T<float>& direction,
                      int thisIndex, int otherIndex) const;

    // Draws the world box, as the last Transform left it, as a wire box in debugColour through the installed
    // drawer; without one it draws nothing and says so (once until the drawer changes). Render thread.
    void DebugDraw() const;

    // What DebugDraw draws with: the box from worldMin to worldMax in colour. The renderer cannot draw lines
    // itself (the immediate primitives sit in the mesh area, which includes this one), so the mesh area
    // provides the drawer (InstallBoundsWireBoxDrawer, engine/mesh/boundswirebox.h) and tests install
    // recorders.
    using DebugDrawer = void (*)(const Vector3T<float>& worldMin, const Vector3T<float>& worldMax,
                                 Colour colour);
    // Installs the process-wide drawer (null removes it); returns the previous one. Render thread.
    static DebugDrawer SetDebugDrawer(DebugDrawer drawer);
};
} // namespace Vellum
