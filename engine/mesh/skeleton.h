// A model's bones and, per bone, three matrices kept up to date from them: local (the bone's own
// transform), global (local followed by every ancestor's local) and skinning (inverse bind pose x global),
// which the meshes read when they draw and measure themselves.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/quaternion.h"
#include "engine/types/asciistring.h"

#include <memory>
#include <vector>

namespace Vellum
{
// Owned by value by its model. The three matrix arrays are one block owned by the skeleton. Main thread
// only.
class Skeleton
{
public:
    // One bone. A point is scaled and sheared, then rotated, then moved, then carried by the parent.
    struct Bone
    {
        AsciiString name;
        // Index of the parent bone in the same skeleton, -1 for a root.
        s32 parent = -1;
        Matrix44 inverseBindPose = Matrix44::Identity;
        Vector3 translation{0.0f, 0.0f, 0.0f};
        Quaternion rotation;
        Matrix33 scaleShear{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    };

    Skeleton() = default;
    ~Skeleton() = default;
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // Index of the first bone named exactly name (case-sensitive); -1 when none is.
    s32 FindBone(const AsciiString& name) const;
    // Copies the bones of source and computes their matrices. Parents must be -1 or another bone's index and
    // must not form a cycle; otherwise the fault is logged, false is returned and this skeleton is unchanged.
    bool SetBones(const Skeleton& source);
    // The same from a list of bones.
    bool SetBones(const std::vector<Bone>& bones);
    // Recomputes the local, then the global and skinning matrices from the bones.
    void Update();
    // Frees the matrices and drops every bone.
    void Clear();
    // Exchanges bones and matrices with other.
    void Swap(Skeleton& other);

    u32 GetBoneCount() const { return u32(m_bones.size()); }
    const std::vector<Bone>& GetBones() const { return m_bones; }
    // The matrix of bone idx; an idx at or past the bone count is reported and answers the identity.
    Matrix44 GetLocalMatrix(u32 idx) const;
    Matrix44 GetGlobalMatrix(u32 idx) const;
    Matrix44 GetSkinMatrix(u32 idx) const;

    // Whether every parent of bones is -1 or another bone's index with no cycle; a fault is logged.
    static bool ValidateParents(const std::vector<Bone>& bones);

private:
    void UpdateLocalMatrices();
    void UpdateGlobalMatrices();
    // Makes the block hold three matrices per bone of count, reusing it when the count is unchanged.
    void ReserveMatrices(u32 count);
    Matrix44 Read(const Matrix44* array, u32 idx) const;

    std::vector<Bone> m_bones;
    // 3 x the bone count matrices: local, then global, then skinning; null without bones.
    std::unique_ptr<Matrix44[]> m_matrices;
    u32 m_matrixCount = 0; // bones the block is sized for
    Matrix44* m_localMatrices = nullptr;
    Matrix44* m_globalMatrices = nullptr;
    Matrix44* m_skinMatrices = nullptr;
};
} // namespace Vellum
