// The interface of one drawable piece of a model: draw under a world matrix, report its extent, hand out
// the storage animation tracks drive, and follow the bones of its model's skeleton.
#pragma once

#include "engine/basicgraphics/geometry.h"
#include "engine/containers/matrix.h"
#include "engine/mesh/animbindings.h"
#include "engine/mesh/boundingbox.h"
#include "engine/types/asciistring.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
class Skeleton;

// Shared through SmartPtr; dies with its last reference. Main (render) thread only.
class IMesh : public ReferenceCountedInterface
{
public:
    ~IMesh() override = default;

    virtual const AsciiString& GetName() const = 0;
    // Draws every geometry under world (row-vector convention) and the view and projection tops of the
    // matrix stacks. Needs a current GL context.
    virtual void Draw(const Matrix44& world) = 0;
    // The extent in model space (before the model's world matrix).
    virtual BoundingBox GetBounds() const = 0;
    // Appends the places a bone track of that group and name drives; none by default.
    virtual void BindBoneTrack(const AsciiString& groupName, const AsciiString& trackName,
                               std::vector<AnimBindings::Vector::Binding>& out) = 0;
    // Appends the places a vector track of that group and name drives; the storage stays owned by the mesh.
    virtual void BindVectorTrack(const AsciiString& groupName, const AsciiString& trackName,
                                 std::vector<AnimBindings::Vector::Binding>& out) = 0;
    // Follows the bones of skeleton (not owned; must outlive the mesh's draws), or none for null.
    virtual void BindSkeleton(const Skeleton* skeleton) = 0;
    virtual u32 GetGeometryCount() const = 0;
    // A new reference to geometry index; null for an index at or past the count.
    virtual SmartPtr<Geometry> GetGeometry(u32 index) const = 0;
};
} // namespace Vellum
