// Benchmark helper: a skinned chain of 30 bones and its 60-frame animations, written by the library's writers
// and read back, so the data is what a file gives. Bone b (1 to 30) spans x = b - 1 to b; every triangle is
// weighted 0.7 to its own bone and 0.3 to the one before.
#pragma once

#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/animdatawriter.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/renderer/skinmodel/skinmodelwriter.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace BenchSkinChain
{
using namespace Vellum;

constexpr int kBones = 30;
constexpr int kFrames = 60;

inline AsciiString BoneName(int b)
{
    return b == 0 ? AsciiString(SkinModelFile::kSceneRootName)
                  : AsciiString(("bone" + std::to_string(b)).c_str());
}

// The chain batched for a palette of boneLimit bones; null when it does not load.
inline std::unique_ptr<SkinModelFile> ChainModel(s32 boneLimit)
{
    SkinModelWriter::Model model;
    SkinModelWriter::Mesh mesh;
    mesh.name = "chain";
    for (int b = 1; b <= kBones; ++b)
    {
        SkinModelWriter::Bone bone;
        bone.name = BoneName(b);
        bone.parentName = BoneName(b - 1);
        bone.inverseBindMatrix = Translation(Vector3T<float>(-float(b - 1), 0.0f, 0.0f));
        model.bones.push_back(bone);
        for (int corner = 0; corner < 3; ++corner)
        {
            SkinModelVertex vertex;
            vertex.position =
                Vector3T<float>(float(b - 1) + (corner == 1 ? 1.0f : 0.0f), corner == 2 ? 0.2f : 0.0f, 0);
            vertex.weights = {{0.7f, u32(b)}, {0.3f, u32(b > 1 ? b - 1 : b)}};
            mesh.vertices.push_back(vertex);
        }
    }
    model.meshes.push_back(mesh);
    std::vector<u8> bytes;
    SkinModelWriter::Write(model, bytes);
    return SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "chain", boneLimit);
}

// Every bone turning about z by turnPerFrame radians more each frame; null when it does not load.
inline std::unique_ptr<AnimDataFile> ChainAnimation(const char* name, float turnPerFrame)
{
    AnimDataFile file;
    file.SetName(name);
    for (int b = 0; b <= kBones; ++b)
    {
        AnimDataBoneDefinition definition;
        definition.name = BoneName(b);
        definition.parentName = BoneName(b > 0 ? b - 1 : 0);
        definition.UpdateHash();
        file.GetBoneDefinitions().push_back(definition);
    }
    file.GetRawPoses().resize(kFrames);
    for (int f = 0; f < kFrames; ++f)
    {
        AnimDataRawPose& pose = file.GetRawPoses()[size_t(f)];
        pose.bones.resize(kBones);
        for (int b = 0; b < kBones; ++b)
        {
            const float half = 0.5f * turnPerFrame * float(f);
            pose.bones[size_t(b)].rotation = Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half));
            pose.bones[size_t(b)].translation = Vector3T<float>(b == 0 ? 0.0f : 1.0f, 0.0f, 0.0f);
        }
    }
    std::vector<u8> bytes;
    AnimDataWriter::Write(file, bytes);
    return AnimDataFile::LoadFromMemory(bytes.data(), u32(bytes.size()), name);
}
} // namespace BenchSkinChain
