// Skeletons: bone look-up, parent checks, and the local, global and skinning matrices.
#include "engine/mesh/skeleton.h"

#include "engine/debug/debugreport.h"

#include <utility>

namespace Vellum
{
namespace
{
// 3x3 widened to 4x4: zero translation, 1 in the corner.
Matrix44 Widen(const Matrix33& m)
{
    return Matrix44(m.m[0], m.m[1], m.m[2], 0.0f, m.m[3], m.m[4], m.m[5], 0.0f, m.m[6], m.m[7], m.m[8], 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

// States of the parent walk.
constexpr u8 kUnvisited = 0;
// On the chain being followed now; meeting such a bone again means a cycle.
constexpr u8 kOnPath = 1;
// Known to lead to a root, so a later walk can stop on reaching it.
constexpr u8 kSettled = 2;
} // namespace

s32 Skeleton::FindBone(const AsciiString& name) const
{
    for (u32 i = 0; i < m_bones.size(); ++i)
    {
        if (m_bones[i].name.Equals(name))
        {
            return s32(i);
        }
    }
    return -1;
}

bool Skeleton::ValidateParents(const std::vector<Bone>& bones)
{
    const u32 count = u32(bones.size());
    // All ranges are checked first because the walk below uses parents as indices without testing
    // them against count.
    for (u32 i = 0; i < count; ++i)
    {
        const s32 parent = bones[i].parent;
        if (parent < -1 || parent >= s32(count))
        {
            DEBUG_LOG("Skeleton::SetBones> bone %u '%s' has parent %i, which is not a bone of the %u", i,
                      bones[i].name.c_str(), parent, count);
            return false;
        }
    }
    // Follows each bone's chain once; a chain that comes back to a bone still on the current path is a cycle.
    std::vector<u8> state(count, kUnvisited);
    std::vector<u32> path;
    for (u32 i = 0; i < count; ++i)
    {
        path.clear();
        s32 j = s32(i);
        // With parents {1, 2, 0} the walk from bone 0 marks 0, 1 and 2, then stops at 0, which is
        // still on the path: a cycle. With {-1, 0, 1} the walk from 0 ends at the root, and the
        // one from 1 stops at the settled 0.
        while (j >= 0 && state[u32(j)] == kUnvisited)
        {
            state[u32(j)] = kOnPath;
            path.push_back(u32(j));
            j = bones[u32(j)].parent;
        }
        if (j >= 0 && state[u32(j)] == kOnPath)
        {
            DEBUG_LOG("Skeleton::SetBones> bone %u '%s' is its own ancestor; the parents form a cycle",
                      u32(j), bones[u32(j)].name.c_str());
            return false;
        }
        // The chain reached a root or a settled bone, so the whole path is free of cycles.
        // Settling it means each bone is entered once over all the walks.
        for (u32 bone : path)
        {
            state[bone] = kSettled;
        }
    }
    return true;
}

bool Skeleton::SetBones(const Skeleton& source)
{
    return SetBones(source.m_bones);
}

bool Skeleton::SetBones(const std::vector<Bone>& bones)
{
    // Checked before anything is touched, so a refused list leaves the old bones and matrices in
    // place.
    if (!ValidateParents(bones))
    {
        return false;
    }
    ReserveMatrices(u32(bones.size()));
    // Passing a skeleton its own bones skips the copy and only recomputes the matrices.
    if (&bones != &m_bones)
    {
        m_bones = bones;
    }
    Update();
    return true;
}

void Skeleton::ReserveMatrices(u32 count)
{
    if (count == m_matrixCount && m_matrices)
    {
        return;
    }
    // Pointers and count are cleared before the new allocation, so nothing refers to the freed
    // block if that allocation throws. The old matrices are not carried over; Update fills the new
    // block.
    m_matrices.reset();
    m_localMatrices = m_globalMatrices = m_skinMatrices = nullptr;
    m_matrixCount = 0;
    if (count == 0)
    {
        return;
    }
    // For 4 bones the block holds 12 matrices: local at 0 to 3, global at 4 to 7, skinning at 8 to
    // 11.
    m_matrices = std::make_unique<Matrix44[]>(size_t(count) * 3);
    m_matrixCount = count;
    m_localMatrices = m_matrices.get();
    m_globalMatrices = m_localMatrices + count;
    m_skinMatrices = m_globalMatrices + count;
}

void Skeleton::Update()
{
    ReserveMatrices(u32(m_bones.size()));
    UpdateLocalMatrices();
    UpdateGlobalMatrices();
}

void Skeleton::UpdateLocalMatrices()
{
    for (u32 i = 0; i < m_bones.size(); ++i)
    {
        const Bone& bone = m_bones[i];
        Matrix33 rotation;
        bone.rotation.ToMatrix33(rotation);
        // The quaternion's matrix is for column vectors; its transpose rotates row vectors.
        const Matrix44 rotate = Widen(rotation).Transposed();
        // With row vectors the leftmost factor acts first: scale and shear, then rotation, then
        // translation.
        m_localMatrices[i] = Widen(bone.scaleShear) * rotate * Translation(bone.translation);
    }
}

void Skeleton::UpdateGlobalMatrices()
{
    const u32 count = u32(m_bones.size());
    for (u32 i = 0; i < count; ++i)
    {
        Matrix44 global = m_localMatrices[i];
        // Parents were checked by SetBones; the step limit only guards the walk.
        s32 parent = m_bones[i].parent;
        // Climbs through the ancestors' local matrices instead of reusing a parent's global one,
        // so a child may stand before its parent in the list. For the chain 2, 1, 0 the result is
        // local 2 x local 1 x local 0.
        for (u32 steps = 0; parent >= 0 && u32(parent) < count && steps < count; ++steps)
        {
            global = global * m_localMatrices[parent];
            parent = m_bones[u32(parent)].parent;
        }
        m_globalMatrices[i] = global;
        m_skinMatrices[i] = m_bones[i].inverseBindPose * global;
    }
}

void Skeleton::Clear()
{
    ReserveMatrices(0);
    m_bones.clear();
}

void Skeleton::Swap(Skeleton& other)
{
    // The blocks keep their addresses when their owners are swapped, so the three raw pointers
    // must be swapped too, or each skeleton would point into the other's block.
    std::swap(m_bones, other.m_bones);
    std::swap(m_matrices, other.m_matrices);
    std::swap(m_matrixCount, other.m_matrixCount);
    std::swap(m_localMatrices, other.m_localMatrices);
    std::swap(m_globalMatrices, other.m_globalMatrices);
    std::swap(m_skinMatrices, other.m_skinMatrices);
}

Matrix44 Skeleton::Read(const Matrix44* array, u32 idx) const
{
    DEBUG_ASSERT(idx < m_bones.size());
    // Repeats the asserted condition so that a bad index still gets the identity where the assert
    // lets execution go on.
    if (idx >= m_bones.size() || array == nullptr)
    {
        return Matrix44::Identity;
    }
    return array[idx];
}

Matrix44 Skeleton::GetLocalMatrix(u32 idx) const
{
    return Read(m_localMatrices, idx);
}

Matrix44 Skeleton::GetGlobalMatrix(u32 idx) const
{
    return Read(m_globalMatrices, idx);
}

Matrix44 Skeleton::GetSkinMatrix(u32 idx) const
{
    return Read(m_skinMatrices, idx);
}
} // namespace Vellum
