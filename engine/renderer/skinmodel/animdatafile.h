// One sampled skeletal animation read from a ".animdata" chunk file: the bones it was exported with (by
// name and parent name) and, per frame, every bone's local transform. It carries no timing: frame rate,
// range and looping are fixed when it is bound to a skinned model
// (SkinModelFile::AddAnimationFromAnimDataFile).
//
// File layout: the chunk encoding of skinmodelfile.h (names matched without case, strings of at most 511
// bytes, no chunk within the last 4 bytes).
//   "LarkSpireAnimData"  nothing (the file tag)       "Version"     f32, must be 1.0
//   "Compressed"         f32 (ignored)
//   "Bones"              u32 count B, u32 (ignored), then B times: string name, string parent name. A bone
//                        hanging from the root names "-sceneroot-" as its parent.
//   "FrameCount"         u32 count F, then F frames, each B times ten f32: rotation x, y, z, w, scale x, y,
//                        z, translation x, y, z (a frame takes B x 40 bytes)
// A file is refused (null, with a log line or report naming the reason) when a value runs past the end of
// the file, a string is longer than 511 bytes, the version is not 1.0, a chunk name is unknown, a bone's
// parent is no other bone, "FrameCount" comes before "Bones", "Bones" comes again after "FrameCount", or a
// file of no bones declares more than 100,000 frames.
#pragma once

#include "engine/renderer/skinmodel/animdatabone.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <memory>
#include <vector>

namespace Vellum
{
class AnimDataFile;

struct AnimDataBoneDefinition
{
    AsciiString name;
    AsciiString parentName;
    // HashStringNoCase(name) ^ HashStringNoCase(parentName), as of the last UpdateHash.
    u32 hash = 0;
    // -1 for the root.
    s32 parentIndex = -1;

    void UpdateHash();
};

// One frame: a transform per file bone; definition i + 1 goes with bone i (the root has none).
struct AnimDataRawPose
{
    // The file holding the pose; not owned.
    const AnimDataFile* owner = nullptr;
    std::vector<AnimDataBone> bones;
};

class AnimDataFile
{
public:
    using AnimDataBoneDefinition = Vellum::AnimDataBoneDefinition;
    using AnimDataRawPose = Vellum::AnimDataRawPose;

    AnimDataFile() = default;
    virtual ~AnimDataFile() = default;
    AnimDataFile(const AnimDataFile&) = delete;
    AnimDataFile& operator=(const AnimDataFile&) = delete;

    // Reads the file through the mounted file systems. The caller owns the result, which must outlive the
    // bindings made from it. Null without a message when the file is missing or unreadable; null with a log
    // line or report when it is refused.
    static std::unique_ptr<AnimDataFile> Load(const AsciiString& path);
    // The same over bytes in memory (read only during the call); name becomes the file's name.
    static std::unique_ptr<AnimDataFile> LoadFromMemory(const void* data, u32 size, const AsciiString& name);

    // The path it was loaded from; animation names are taken from it.
    const AsciiString& GetName() const { return m_name; }
    void SetName(const AsciiString& name) { m_name = name; }
    // Entry 0 is the root "-sceneroot-"; entry i + 1 is file bone i.
    std::vector<AnimDataBoneDefinition>& GetBoneDefinitions() { return m_boneDefinitions; }
    const std::vector<AnimDataBoneDefinition>& GetBoneDefinitions() const { return m_boneDefinitions; }
    // One per frame, in frame order.
    std::vector<AnimDataRawPose>& GetRawPoses() { return m_rawPoses; }
    const std::vector<AnimDataRawPose>& GetRawPoses() const { return m_rawPoses; }

private:
    AsciiString m_name;
    std::vector<AnimDataBoneDefinition> m_boneDefinitions;
    std::vector<AnimDataRawPose> m_rawPoses;
};
} // namespace Vellum
