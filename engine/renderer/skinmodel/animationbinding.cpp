// Poses taken from a bound animation: single frames, blends between frames and fades from a given pose.
#include "engine/renderer/skinmodel/animationbinding.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/types/stringhash.h"

#include <utility>

namespace Vellum
{
namespace
{
// Builds poses from the raw frames of one animation, finding the source of each model bone through
// m_boneMap. Frame numbers are relative to the binding's range and RawBone clamps them, so a
// caller may ask for a frame past the end. NewPose sizes the pose and sets the root, and the pose
// functions then fill the bones from 1 up. Blend factors pass through the clamp here first, so the
// exact tests against 0 and 1 catch everything outside that range too.
float Clamp01(float t)
{
    // NaN counts as 0.
    return t > 1.0f ? 1.0f : (t > 0.0f ? t : 0.0f);
}
} // namespace

// Both ends of the range are included: frames 10 to 19 give a count of 10.
AnimationBinding::AnimationBinding(const AnimDataFile* animData, const SkinModelFile* skinModel,
                                   s32 firstFrame, s32 lastFrame, const AsciiString& name,
                                   std::vector<s32> boneMap)
    : m_animData(animData), m_name(name), m_nameHash(HashStringNoCase(name.c_str())),
      m_frameCount(lastFrame - firstFrame + 1), m_firstFrame(firstFrame), m_lastFrame(lastFrame),
      m_boneMap(std::move(boneMap)), m_skinModel(skinModel)
{
}

const AnimDataBone& AnimationBinding::RawBone(s32 frame, size_t i) const
{
    // Added in 64 bits so that a huge frame number cannot overflow before it is clamped. With the
    // range 10 to 19, frame 3 reads raw pose 13 and frame 10 gives 20, which is held at 19.
    const s64 wanted = s64(m_firstFrame) + frame;
    const s64 raw = wanted < m_firstFrame ? m_firstFrame : (wanted > m_lastFrame ? m_lastFrame : wanted);
    // Map entries count the root as 0 but raw poses are indexed one lower, so entry 1 reads
    // bones[0]. The root's entry of 0 would become a huge index, which is why callers start at
    // bone 1.
    return m_animData->GetRawPoses()[size_t(raw)].bones[size_t(m_boneMap[i] - 1)];
}

SmartPtr<AnimationPose> AnimationBinding::NewPose() const
{
    SmartPtr<AnimationPose> pose = new AnimationPose(this);
    pose->m_localBones.resize(m_boneMap.size());
    if (!pose->m_localBones.empty())
    {
        pose->m_localBones[0].SetIdentity();
    }
    return pose;
}

SmartPtr<AnimationPose> AnimationBinding::GetPose(s32 frame) const
{
    SmartPtr<AnimationPose> pose = NewPose();
    for (size_t i = 1; i < m_boneMap.size(); ++i)
    {
        pose->m_localBones[i] = RawBone(frame, i);
    }
    return pose;
}

SmartPtr<AnimationPose> AnimationBinding::GetBlendedPose(s32 frameA, s32 frameB, float t) const
{
    t = Clamp01(t);
    if (t == 0.0f || frameA == frameB)
    {
        return GetPose(frameA);
    }
    if (t == 1.0f)
    {
        return GetPose(frameB);
    }
    SmartPtr<AnimationPose> pose = NewPose();
    for (size_t i = 1; i < m_boneMap.size(); ++i)
    {
        // When frameB lies one past the end, both reads clamp to the last raw pose, so it is
        // blended with itself.
        pose->m_localBones[i] = AnimDataBone::Blend(RawBone(frameA, i), RawBone(frameB, i), t);
    }
    return pose;
}

SmartPtr<AnimationPose> AnimationBinding::BlendPoseToFrame(const SmartPtr<AnimationPose>& from, s32 frame,
                                                           float t) const
{
    t = Clamp01(t);
    if (t == 1.0f || from.Get() == nullptr)
    {
        return GetPose(frame);
    }
    // Bones are paired by index alone, so a source with fewer bones would be read past its end.
    if (from->m_localBones.size() != m_boneMap.size())
    {
        DEBUG_LOG("AnimationBinding::BlendPoseToFrame> '%s': the pose to blend from has %u bones, not %u",
                  m_name.c_str(), u32(from->m_localBones.size()), u32(m_boneMap.size()));
        return GetPose(frame);
    }
    SmartPtr<AnimationPose> pose = NewPose();
    for (size_t i = 1; i < m_boneMap.size(); ++i)
    {
        pose->m_localBones[i] = AnimDataBone::Blend(from->m_localBones[i], RawBone(frame, i), t);
    }
    return pose;
}

SmartPtr<AnimationPose> AnimationBinding::ClonePose(const SmartPtr<AnimationPose>& source) const
{
    if (source.Get() == nullptr)
    {
        return SmartPtr<AnimationPose>();
    }
    // Only the local bones are copied; the clone's built flags start false, so it has to derive
    // its own world and skinning matrices.
    SmartPtr<AnimationPose> pose = new AnimationPose(source->GetBinding());
    pose->m_localBones = source->m_localBones;
    return pose;
}
} // namespace Vellum
