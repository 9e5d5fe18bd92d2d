// A named 3D object made of meshes and one skeleton; draws its meshes back to front by the depth of their
// centres on screen, sorting through one process-wide pool of sort nodes.
#pragma once

#include "engine/mesh/ianimationtarget.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/skeleton.h"

#include <vector>

namespace Vellum
{
// Built empty by the mesh factory, given its meshes (AddMesh) and its skeleton (SetSkeleton), then shared
// read-only through SmartPtr<Model>; animation players write into its meshes' property storage. Main
// (render) thread only: the sort pool is one unguarded global.
class Model : public IAnimationTarget
{
public:
    // Sort nodes shared by every model's draw; nested draws take theirs above the outer draw's.
    static constexpr u32 kSortNodeCount = 1024;

    explicit Model(const AsciiString& name);
    ~Model() override;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    const AsciiString& GetName() const { return m_name; }

    // Appends mesh and binds it to this model's skeleton; a null mesh is reported and ignored.
    void AddMesh(SmartPtr<Mesh> mesh);
    u32 GetMeshCount() const { return u32(m_meshes.size()); }
    // A new reference to mesh index; null (reported) for an index at or past the count.
    SmartPtr<Mesh> GetMesh(u32 index) const;
    // The first mesh named exactly name; null when none is.
    SmartPtr<Mesh> FindMesh(const AsciiString& name) const;

    // Takes the bones and computed matrices of source (fill it with Skeleton::SetBones first); source gets
    // this model's previous bones and matrices (none for a new model). Then binds every mesh again.
    void SetSkeleton(Skeleton& source);
    const Skeleton& GetSkeleton() const { return m_skeleton; }
    // Binds every mesh, in order, to this model's skeleton.
    void BindSkeleton();

    // One mesh is drawn at once; two or more are drawn far to near by the depth (z / w) of their bounds'
    // centres under world x view x projection, equal depths in mesh order. When the sort pool cannot hold
    // them the fault is reported and the meshes are drawn in their order. Nothing without meshes.
    void Draw(const Matrix44& world);
    // The union of the meshes' bounds in model space; a zero box without meshes.
    BoundingBox GetBounds() const;
    // Asks every mesh in order, so out collects the bindings of all of them (what an animation player
    // binds its tracks to).
    void BindVectorTrack(const AsciiString& groupName, const AsciiString& trackName,
                         std::vector<AnimBindings::Vector::Binding>& out) override;
    void BindBoneTrack(const AsciiString& groupName, const AsciiString& trackName,
                       std::vector<AnimBindings::Vector::Binding>& out);
    // Every geometry of every mesh draws with effect (its first variant), then the meshes look their
    // transform properties up again. A null effect is reported and changes nothing.
    void SetEffect(SmartPtr<Effect> effect);

    // Sort nodes taken by draws in progress (0 outside any draw).
    static u32 GetSortNodesInUse();

private:
    AsciiString m_name;
    std::vector<SmartPtr<Mesh>> m_meshes;
    Skeleton m_skeleton; // its address is what the meshes keep
};
} // namespace Vellum
