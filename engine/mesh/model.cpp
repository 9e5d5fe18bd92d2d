// Models: meshes, skeleton hand-over, bounds, animation bindings, effect changes and the back-to-front draw.
#include "engine/mesh/model.h"

#include "engine/basicgraphics/effectgroup.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vellum
{
namespace
{
// Draws a model's meshes far to near and passes skeleton, binding and effect calls on to them.
// Draw takes a run of nodes from one static pool, fills it with the meshes' projected depths,
// sorts it and gives it back, so nested draws stack their runs. The meshes keep the address of the
// model's own skeleton, so new bones are swapped into that object and the meshes are released
// before it.
struct SortNode
{
    Mesh* mesh;
    float depth;
    u32 order; // the mesh's place in its model, which breaks ties
};

// Nodes below s_sortNodesUsed belong to draws in progress; the rest are free and may hold stale
// values.
SortNode s_sortNodes[Model::kSortNodeCount];
u32 s_sortNodesUsed = 0;

// Far (larger depth) first, then mesh order: a strict order for any depths, NaN included (see Draw).
bool DrawsBefore(const SortNode& a, const SortNode& b)
{
    // A NaN would be unequal yet not greater either way round, which breaks the order std::sort
    // needs, so Draw replaces it beforehand. Depths 0.9, 0.5, 0.9 for meshes 0, 1, 2 give the
    // order 0, 2, 1.
    if (a.depth != b.depth)
    {
        return a.depth > b.depth;
    }
    return a.order < b.order;
}
} // namespace

Model::Model(const AsciiString& name) : m_name(name) {}

Model::~Model()
{
    // Without this, m_skeleton, declared after m_meshes, would be destroyed before the meshes were
    // released.
    m_meshes.clear();
    m_skeleton.Clear();
}

u32 Model::GetSortNodesInUse()
{
    return s_sortNodesUsed;
}

void Model::AddMesh(SmartPtr<Mesh> mesh)
{
    // The loops over m_meshes dereference entries without a test, so a null must not get in.
    if (!mesh)
    {
        DEBUG_LOG("Model::AddMesh> '%s': a null mesh is ignored", m_name.c_str());
        return;
    }
    mesh->BindSkeleton(&m_skeleton);
    m_meshes.push_back(std::move(mesh));
}

SmartPtr<Mesh> Model::GetMesh(u32 index) const
{
    DEBUG_ASSERT(index < m_meshes.size());
    return index < m_meshes.size() ? m_meshes[index] : SmartPtr<Mesh>();
}

SmartPtr<Mesh> Model::FindMesh(const AsciiString& name) const
{
    for (const SmartPtr<Mesh>& mesh : m_meshes)
    {
        if (mesh->GetName().Equals(name))
        {
            return mesh;
        }
    }
    return SmartPtr<Mesh>();
}

void Model::SetSkeleton(Skeleton& source)
{
    // The swap leaves m_skeleton at the address the meshes already hold.
    m_skeleton.Swap(source);
    BindSkeleton();
}

void Model::BindSkeleton()
{
    for (const SmartPtr<Mesh>& mesh : m_meshes)
    {
        mesh->BindSkeleton(&m_skeleton);
    }
}

void Model::Draw(const Matrix44& world)
{
    const u32 count = u32(m_meshes.size());
    if (count <= 1)
    {
        if (count == 1)
        {
            m_meshes[0]->Draw(world);
        }
        return;
    }

    const u32 first = s_sortNodesUsed;
    DEBUG_ASSERT_MSG(count <= kSortNodeCount - first,
                     "Model::Draw> '%s': %u meshes do not fit the %u free sort nodes; drawn unsorted",
                     m_name.c_str(), count, kSortNodeCount - first);
    // Subtracting cannot wrap, since first never exceeds the pool size. With 1000 nodes taken, 24
    // meshes still fit and 25 are drawn unsorted.
    if (count > kSortNodeCount - first)
    {
        for (const SmartPtr<Mesh>& mesh : m_meshes)
        {
            mesh->Draw(world);
        }
        return;
    }
    // Claimed before any mesh draws: if this draw takes nodes 0 to 2, a nested one starts at node
    // 3.
    s_sortNodesUsed = first + count;
    SortNode* nodes = s_sortNodes + first;

    MatrixStack& stacks = MatrixStack::GetInstance();
    const Matrix44 transform = world * stacks.GetTopMatrix(MatrixStack::STACK_VIEW) *
                               stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION);
    const float* m = transform.m;
    for (u32 i = 0; i < count; ++i)
    {
        const BoundingBox bounds = m_meshes[i]->GetBounds();
        const Vector3 c = (bounds.min + bounds.max) * 0.5f;
        // The centre is a row vector, so z and w each need one column of the matrix, with the
        // translation term last; x and y play no part in the order.
        const float z = c.x * m[2] + c.y * m[6] + c.z * m[10] + m[14];
        const float w = c.x * m[3] + c.y * m[7] + c.z * m[11] + m[15];
        // z = 9 and w = 10 give 0.9. A nonzero z over w = 0 gives an infinity, which sorts
        // normally, while 0 / 0 gives NaN.
        float depth = z / w;
        // A depth that does not compare (w = 0, a box without corners) sorts as the nearest: drawn last.
        if (std::isnan(depth))
        {
            depth = -std::numeric_limits<float>::infinity();
        }
        // The node holds a plain pointer; m_meshes keeps the mesh alive during the draw.
        nodes[i] = {m_meshes[i].Get(), depth, i};
    }
    std::sort(nodes, nodes + count, DrawsBefore);

    for (u32 i = 0; i < count; ++i)
    {
        // A nested model draw takes the nodes above this draw's and gives them back before returning.
        nodes[i].mesh->Draw(world);
    }
    // The early returns above come before any nodes are taken, so only this path gives them back.
    s_sortNodesUsed = first;
}

BoundingBox Model::GetBounds() const
{
    if (m_meshes.empty())
    {
        return BoundingBox{Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)};
    }
    // Starting from a real box keeps the origin out of the union: x ranges 2..3 and 5..6 give
    // 2..6, not 0..6.
    BoundingBox box = m_meshes[0]->GetBounds();
    for (size_t i = 1; i < m_meshes.size(); ++i)
    {
        const BoundingBox next = m_meshes[i]->GetBounds();
        box.min = Vector3(std::min(box.min.x, next.min.x), std::min(box.min.y, next.min.y),
                          std::min(box.min.z, next.min.z));
        box.max = Vector3(std::max(box.max.x, next.max.x), std::max(box.max.y, next.max.y),
                          std::max(box.max.z, next.max.z));
    }
    return box;
}

void Model::BindVectorTrack(const AsciiString& groupName, const AsciiString& trackName,
                            std::vector<AnimBindings::Vector::Binding>& out)
{
    for (const SmartPtr<Mesh>& mesh : m_meshes)
    {
        mesh->BindVectorTrack(groupName, trackName, out);
    }
}

void Model::BindBoneTrack(const AsciiString& groupName, const AsciiString& trackName,
                          std::vector<AnimBindings::Vector::Binding>& out)
{
    for (const SmartPtr<Mesh>& mesh : m_meshes)
    {
        mesh->BindBoneTrack(groupName, trackName, out);
    }
}

void Model::SetEffect(SmartPtr<Effect> effect)
{
    if (!effect)
    {
        DEBUG_LOG("Model::SetEffect> '%s': a null effect is ignored", m_name.c_str());
        return;
    }
    // The single pointer is passed as a range of one, and all the geometries share the resulting
    // group.
    const SmartPtr<EffectGroup> group = MakeSmartPtr(new EffectGroup(&effect, &effect + 1));
    for (const SmartPtr<Mesh>& mesh : m_meshes)
    {
        for (u32 i = 0; i < mesh->GetGeometryCount(); ++i)
        {
            const SmartPtr<Geometry> geometry = mesh->GetGeometry(i);
            geometry->SetEffectGroup(group);
            geometry->SetEffectIndex(0);
        }
        // Runs after the mesh's geometries have switched, so the lookup meets the new effect.
        mesh->RefreshPropertyHandles();
    }
}
} // namespace Vellum
