// An animation bound to a skinned model: which animation bone drives each model bone (matched by name and
// parent name), the frame range, frame rate and looping it plays under, and the poses taken from it.
#pragma once

#include "engine/renderer/skinmodel/animationpose.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
class AnimDataFile;
class SkinModelFile;
struct AnimDataBone;

// Made and owned by SkinModelFile::AddAnimationFromAnimDataFile.
class AnimationBinding
{
public:
    // boneMap holds one entry per model bone: 0 for the root, else the index (at least 1) of the matched
    // animation bone definition. Frames firstFrame..lastFrame must be raw poses of animData.
    AnimationBinding(const AnimDataFile* animData, const SkinModelFile* skinModel, s32 firstFrame,
                     s32 lastFrame, const AsciiString& name, std::vector<s32> boneMap);
    AnimationBinding(const AnimationBinding&) = delete;
    AnimationBinding& operator=(const AnimationBinding&) = delete;

    // Frames count from the range's first; each call below takes raw pose firstFrame + frame, with frame
    // clamped into the range. Every result is a new pose with only its local bones filled.

    // The pose of one frame; bone 0 the identity.
    SmartPtr<AnimationPose> GetPose(s32 frame) const;
    // Between two frames by t (clamped to 0..1; 0 gives frameA, 1 frameB).
    SmartPtr<AnimationPose> GetBlendedPose(s32 frameA, s32 frameB, float t) const;
    // From the given pose toward a frame by t (clamped to 0..1; 1 gives the frame). A from that is empty or
    // holds another number of bones is taken as the frame itself.
    SmartPtr<AnimationPose> BlendPoseToFrame(const SmartPtr<AnimationPose>& from, s32 frame, float t) const;
    // The source's local bones under the source's binding; empty for an empty source.
    SmartPtr<AnimationPose> ClonePose(const SmartPtr<AnimationPose>& source) const;

    const SkinModelFile* GetSkinModel() const { return m_skinModel; }

    // Not owned; must outlive the binding.
    const AnimDataFile* m_animData;
    AsciiString m_name;
    // HashStringNoCase(m_name).
    u32 m_nameHash;
    // m_lastFrame - m_firstFrame + 1.
    s32 m_frameCount;
    s32 m_firstFrame;
    s32 m_lastFrame;
    bool m_loops = true;
    float m_framesPerSecond = 60.0f;
    std::vector<s32> m_boneMap;

private:
    // The raw pose's transform of model bone i (i >= 1) at a frame of the range (clamped).
    const AnimDataBone& RawBone(s32 frame, size_t i) const;
    SmartPtr<AnimationPose> NewPose() const;

    const SkinModelFile* m_skinModel;
};
} // namespace Vellum
