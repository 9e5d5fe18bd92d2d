// Poses: world matrices parents first, skinning matrices and batch palettes.
#include "engine/renderer/skinmodel/animationpose.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/skinmodel/animationbinding.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/types/stringhash.h"

namespace Vellum
{
// Takes a pose from local bone transforms to the matrices of one draw batch. BuildWorldSpace
// chains each bone to its parent, Finalize combines the result with the inverse bind matrices, and
// GenerateSubset picks out the bones a palette names. The first two stages are each guarded by a
// flag, so repeated calls cost little. The skeleton is read through the binding's model, so both
// must still exist when these run.
AnimationPose::AnimationPose(const AnimationBinding* binding) : m_binding(binding) {}

void AnimationPose::BuildWorldSpace()
{
    if (m_worldSpaceBuilt)
    {
        return;
    }
    const size_t count = m_localBones.size();
    m_worldBones.resize(count);
    if (count > 0)
    {
        m_worldBones[0] = Matrix44T<float>::Identity;
    }
    for (size_t i = 1; i < count; ++i)
    {
        // Each slot first holds the bone's local matrix; the next loop multiplies the parent in,
        // in place.
        m_worldBones[i] = m_localBones[i].ToMatrix();
    }
    const std::vector<SkinModelBone>& bones = m_binding->GetSkinModel()->GetBones();
    const std::vector<s32>& order = m_binding->GetSkinModel()->GetBoneOrder();
    // Relies on the bone order listing parents before children, since a parent's slot must already
    // hold its world matrix. For a chain 0, 3, 1, bone 3 is finished first and bone 1 then uses
    // it. Entry 0 is skipped because the root is already set.
    for (size_t n = 1; n < order.size(); ++n)
    {
        const size_t bone = size_t(order[n]);
        const s32 parent = bone < bones.size() ? bones[bone].parentIndex : -1;
        // A bone without a usable parent keeps its local matrix as its world matrix.
        if (bone < count && parent >= 0 && size_t(parent) < count)
        {
            m_worldBones[bone] = m_worldBones[bone] * m_worldBones[size_t(parent)];
        }
    }
    m_worldSpaceBuilt = true;
}

void AnimationPose::Finalize()
{
    BuildWorldSpace();
    if (m_renderBonesBuilt)
    {
        return;
    }
    m_renderBonesBuilt = true;
    const std::vector<SkinModelBone>& bones = m_binding->GetSkinModel()->GetBones();
    m_renderSpaceBones.resize(m_worldBones.size());
    for (size_t i = 0; i < m_worldBones.size(); ++i)
    {
        // The inverse bind matrix applies first, taking a vertex into the bone's space, and the
        // world matrix then places it in the current pose. A bone the model does not list uses its
        // world matrix alone.
        m_renderSpaceBones[i] =
            i < bones.size() ? bones[i].inverseBindMatrix * m_worldBones[i] : m_worldBones[i];
    }
}

u32 AnimationPose::GenerateSubset(const std::vector<s32>& palette)
{
    // Cleared before any check, so a refused call cannot leave the previous batch's palette
    // behind.
    m_subset.clear();
    if (!m_renderBonesBuilt)
    {
        DEBUG_ASSERT_MSG(m_renderBonesBuilt == true,
                         "Pose needs to be finalized before calling GenerateSubset");
        return 0;
    }
    for (s32 bone : palette)
    {
        if (bone < 0 || size_t(bone) >= m_renderSpaceBones.size())
        {
            DEBUG_ASSERT_MSG(bone >= 0 && size_t(bone) < m_renderSpaceBones.size(),
                             "Palette entry %d is not one of the pose's %u bones", bone,
                             u32(m_renderSpaceBones.size()));
            // One bad entry drops the whole palette, including matrices already added.
            m_subset.clear();
            return 0;
        }
        // Slots follow palette position, not bone number: for the palette 4, 0, 7, slot 2 holds
        // bone 7.
        m_subset.push_back(m_renderSpaceBones[size_t(bone)]);
    }
    return u32(palette.size());
}

const Matrix44T<float>* AnimationPose::GetWorldBoneByName(const AsciiString& name) const
{
    if (!m_worldSpaceBuilt)
    {
        DEBUG_PANIC(
            "GetWorldBoneByName called on a non-worldspace pose. You need to call BuildWorldSpace first, "
            "and all that implies.");
        return nullptr;
    }
    const s32 index = m_binding->GetSkinModel()->GetBoneIndexByHash(HashStringNoCase(name.c_str()));
    if (index < 0 || size_t(index) >= m_worldBones.size())
    {
        return nullptr;
    }
    // Points into the vector, so resizing m_worldBones invalidates it.
    return &m_worldBones[size_t(index)];
}

AnimDataBone* AnimationPose::GetLocalBoneByName(const AsciiString& name)
{
    const s32 index = m_binding->GetSkinModel()->GetBoneIndexByHash(HashStringNoCase(name.c_str()));
    if (index < 0 || size_t(index) >= m_localBones.size())
    {
        return nullptr;
    }
    // Writing through this pointer touches neither built flag, so matrices already derived keep
    // their old values.
    return &m_localBones[size_t(index)];
}
} // namespace Vellum
