// The collision shapes' common base and the pair tests behind it: any two shapes (sphere, line segment,
// axis-aligned box) test for overlap through one virtual call and give back a separation vector.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"

namespace Vellum
{
class ColSphere;
class ColLine;
class ColAABB;
class GameScene_Zephrane;

// Type codes returned by GetType.
constexpr int kColTypeAABB = 0;
constexpr int kColTypeSphere = 1;
constexpr int kColTypeLine = 2;

// Debug colours of a shape that has not collided and of one that has, and the debug line width.
inline constexpr Colour DebugColour{0, 125, 125, 100};
inline constexpr Colour DebugCollidedColour{255, 0, 0, 100};
inline constexpr float kColDebugLineWidth = 3.0f;

// A shape is owned by whatever it belongs to (an entity owns its shape and deletes it through this base)
// and holds no references to its owner. Its owner positions it by writing its fields before each test.
class ColShape
{
public:
    virtual ~ColShape() = default;

    // kColTypeAABB, kColTypeSphere or kColTypeLine.
    virtual int GetType() const = 0;

    // Not implemented by any shape: reports and returns false.
    virtual bool Intersect(const Vector3& start, const Vector3& end) const;

    // Tests this shape against other. On a hit both shapes are marked collided. out, when not null,
    // receives the pair test's separation vector (see the pair tests below for its direction); some pairs
    // write it even on a miss. Main thread only.
    virtual bool Collide(const ColShape* other, Vector3* out) const = 0;

    // Draws the outline in DebugCollidedColour once collided, else DebugColour, through the world matrix
    // stack (which it resets).
    virtual void DebugDraw() const = 0;

    // Shows the shape as a model of the 3D scene, which the scene draws until RemoveDebugModel takes it out
    // again; the scene is not owned and must outlive the model's use. Only the sphere has such a model: the
    // others report and do nothing. Main thread only.
    virtual void AddDebugModel(GameScene_Zephrane& scene) = 0;
    virtual void RemoveDebugModel(GameScene_Zephrane& scene) = 0;

    // Whether the point lies in the shape; out, when not null, receives a vector that moves the point out.
    virtual bool ContainsPoint(const Vector3& point, Vector3* out) const = 0;

    // The sphere's centre, the line's start point, the box's centre.
    Vector3 m_position;
    // Set by every hit, also through a const shape (it is a debug mark, not geometry); cleared only when
    // the shape is built again or, for a box, by Set. It stays set after the shapes separate.
    mutable bool m_collided;

protected:
    explicit ColShape(const Vector3& position) : m_position(position), m_collided(false) {}
    // Marks both shapes as collided when hit is true (the debug colour shows it); returns hit.
    bool MarkCollided(bool hit, const ColShape* other) const
    {
        if (hit)
        {
            m_collided = true;
            other->m_collided = true;
        }
        return hit;
    }
    ColShape(const ColShape&) = default;
    ColShape& operator=(const ColShape&) = default;

    // DebugCollidedColour once collided, else DebugColour.
    Colour GetDebugColour() const { return m_collided ? DebugCollidedColour : DebugColour; }
};

// The pair tests. Each returns whether the shapes overlap and, when out is not null, writes the vector
// described; a depth is a positive overlap length. None of them marks the shapes.

// Resets out to zero; on a hit out points from a towards b with length (a.radius + b.radius - distance)
// (zero when the centres coincide). Touching is not a hit.
bool CollideSphereSphere(const ColSphere& a, const ColSphere& b, Vector3* out);
// Tests the sphere against the infinite line through the segment's ends, in the x-y plane. On a hit out
// points from the centre towards the line, with length |radius - distance|; on a miss out is untouched.
bool CollideSphereLine(const ColSphere& s, const ColLine& l, Vector3* out);
// Whether the segments cross (closest points within 0.00001 squared). On a hit out is the vector from the
// nearer end of a to the crossing point.
bool CollideLineLine(const ColLine& a, const ColLine& b, Vector3* out);
// On a hit out is zero except on the axis of least overlap (ties go to z, then y), where it pushes from a
// towards b by the overlap depth. Touching is not a hit.
bool CollideAABBAABB(const ColAABB& a, const ColAABB& b, Vector3* out);
// Resets out to zero. On a hit out points from the sphere towards the box: by the coarse overlap on the
// axis of least overlap when the centre is inside the box, else from the centre towards the box's nearest
// point with length |distance - radius|.
bool CollideAABBSphere(const ColAABB& box, const ColSphere& s, Vector3* out);
// Separating-axis test of the box against the segment (touching counts as overlap); a box with zero
// half extents never hits. On a hit out pushes from the segment towards the box, along the segment's
// normal in the x-y plane or along x or y; on a miss out is untouched.
bool CollideAABBLine(const ColAABB& box, const ColLine& l, Vector3* out);
} // namespace Vellum
