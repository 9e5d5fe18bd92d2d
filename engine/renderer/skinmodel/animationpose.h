// The local transform of every bone of a skinned model for one moment, and what drawing derives from it:
// world matrices, skinning matrices (inverse bind times world) and the matrix palette of one draw batch.
// Poses are taken from an animation binding and shared through SmartPtr.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/renderer/skinmodel/animdatabone.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
class AnimationBinding;

class AnimationPose : public virtual ReferenceCountedBase
{
public:
    // binding is not owned; its model supplies the bone count, the hierarchy and the inverse bind matrices,
    // and must outlive the pose.
    explicit AnimationPose(const AnimationBinding* binding);
    ~AnimationPose() override = default;

    // Fills the world bones from the local ones, parents first: bone 0 is the identity, every other bone its
    // local matrix times its parent's world matrix. Runs once; later calls keep the first result.
    void BuildWorldSpace();
    // Builds world space when needed, then the skinning matrices once: bone i's inverse bind matrix times
    // its world matrix. An owner that changes the local bones clears m_renderBonesBuilt to have them rebuilt.
    void Finalize();
    // Fills the subset with the skinning matrices of the palette's bones, in palette order, and returns the
    // palette's size. Refused (assertion report, empty subset, 0) before Finalize or when an entry is not a
    // bone of the pose.
    u32 GenerateSubset(const std::vector<s32>& palette);
    // The world matrix of the bone with that name (any case); null when there is none, and null with a
    // report before BuildWorldSpace. Valid until the pose changes.
    const Matrix44T<float>* GetWorldBoneByName(const AsciiString& name) const;
    // The local transform of the first bone with that name (any case), or null.
    AnimDataBone* GetLocalBoneByName(const AsciiString& name);

    const AnimationBinding* GetBinding() const { return m_binding; }

    // One per model bone; bone 0 is the root and holds the identity.
    std::vector<AnimDataBone> m_localBones;
    std::vector<Matrix44T<float>> m_worldBones;
    std::vector<Matrix44T<float>> m_renderSpaceBones;
    // The palette of the last GenerateSubset.
    std::vector<Matrix44T<float>> m_subset;
    bool m_worldSpaceBuilt = false;
    bool m_renderBonesBuilt = false;

private:
    const AnimationBinding* m_binding;
};
} // namespace Vellum
