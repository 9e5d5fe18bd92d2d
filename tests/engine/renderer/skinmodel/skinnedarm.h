// Test fixture: a skinned arm of three bones and two animations of it, built through the library's writers
// so the tests read real files.
//
// Bones (bind pose, along +x): "shoulder" at 0 under the root, "elbow" at 1 under the shoulder, "wrist" at
// 2 under the elbow; model bones 1, 2 and 3. Mesh "arm": three triangles, the upper arm weighted to the
// shoulder, the joint split between shoulder and elbow, the hand weighted to the wrist.
// Animations: "raise" (4 frames) turns the shoulder about z from 0 to 90 degrees in 30-degree steps;
// "wave" (3 frames) moves the wrist's translation from (1, 0, 0) to (1, 1, 0) and back.
#pragma once

#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/animdatawriter.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/renderer/skinmodel/skinmodelwriter.h"

#include <cmath>
#include <memory>
#include <vector>

namespace VellumTest
{
inline Vellum::SkinModelVertex ArmVertex(float x, float y, std::vector<Vellum::SkinModelBoneIndex> weights)
{
    Vellum::SkinModelVertex vertex;
    vertex.position = Vector3T<float>(x, y, 0.0f);
    vertex.normal = Vector3T<float>(0.0f, 0.0f, 1.0f);
    vertex.uv = Vector2T<float>(x / 3.0f, 0.25f);
    vertex.colour = Vector4T<float>(1.0f, 1.0f, 1.0f, 1.0f);
    vertex.weights = std::move(weights);
    return vertex;
}

inline Vellum::SkinModelWriter::Model SkinnedArmModel()
{
    using namespace Vellum;
    SkinModelWriter::Model model;
    const char* names[3] = {"shoulder", "elbow", "wrist"};
    const char* parents[3] = {"-sceneroot-", "shoulder", "elbow"};
    for (int b = 0; b < 3; ++b)
    {
        SkinModelWriter::Bone bone;
        bone.name = names[b];
        bone.parentName = parents[b];
        bone.matrix = Translation(Vector3T<float>(float(b), 0.0f, 0.0f));
        bone.inverseBindMatrix = Translation(Vector3T<float>(-float(b), 0.0f, 0.0f));
        model.bones.push_back(bone);
    }
    SkinModelWriter::Mesh mesh;
    mesh.name = "arm";
    mesh.material.SetName("skin");
    mesh.material.SetDiffuseTexture("textures/arm.tex");
    mesh.vertices = {
        ArmVertex(0.0f, 0.0f, {{1.0f, 1}}), ArmVertex(1.0f, 0.0f, {{1.0f, 1}}),
        ArmVertex(0.0f, 0.2f, {{1.0f, 1}}), ArmVertex(1.0f, 0.0f, {{0.5f, 1}, {0.5f, 2}}),
        ArmVertex(2.0f, 0.0f, {{1.0f, 2}}), ArmVertex(1.0f, 0.2f, {{0.5f, 1}, {0.5f, 2}}),
        ArmVertex(2.0f, 0.0f, {{1.0f, 3}}), ArmVertex(3.0f, 0.0f, {{1.0f, 3}}),
        ArmVertex(2.0f, 0.2f, {{1.0f, 3}}),
    };
    model.meshes.push_back(mesh);
    return model;
}

inline std::vector<Vellum::u8> SkinnedArmBytes()
{
    std::vector<Vellum::u8> bytes;
    Vellum::SkinModelWriter::Write(SkinnedArmModel(), bytes);
    return bytes;
}

// Frame bones in file order: shoulder, elbow, wrist; each at identity rotation and unit scale unless set.
inline void FillArmAnimation(Vellum::AnimDataFile& file, const char* name, int frames)
{
    using namespace Vellum;
    file.SetName(name);
    std::vector<AnimDataBoneDefinition>& definitions = file.GetBoneDefinitions();
    const char* names[4] = {"-sceneroot-", "shoulder", "elbow", "wrist"};
    const char* parents[4] = {"-sceneroot-", "-sceneroot-", "shoulder", "elbow"};
    for (int b = 0; b < 4; ++b)
    {
        AnimDataBoneDefinition definition;
        definition.name = names[b];
        definition.parentName = parents[b];
        definition.parentIndex = b - 1;
        definition.UpdateHash();
        definitions.push_back(definition);
    }
    file.GetRawPoses().resize(size_t(frames));
    for (AnimDataRawPose& pose : file.GetRawPoses())
    {
        pose.owner = &file;
        pose.bones.resize(3);
        pose.bones[1].translation = Vector3T<float>(1.0f, 0.0f, 0.0f);
        pose.bones[2].translation = Vector3T<float>(1.0f, 0.0f, 0.0f);
    }
}

inline std::vector<Vellum::u8> RaiseAnimationBytes()
{
    using namespace Vellum;
    AnimDataFile file;
    FillArmAnimation(file, "anims/raise.animdata", 4);
    for (int f = 0; f < 4; ++f)
    {
        const float half = float(f) * 15.0f * 3.14159265f / 180.0f; // half of 30 degrees per frame
        file.GetRawPoses()[size_t(f)].bones[0].rotation =
            Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half));
    }
    std::vector<u8> bytes;
    AnimDataWriter::Write(file, bytes);
    return bytes;
}

inline std::vector<Vellum::u8> WaveAnimationBytes()
{
    using namespace Vellum;
    AnimDataFile file;
    FillArmAnimation(file, "anims/wave.animdata", 3);
    file.GetRawPoses()[1].bones[2].translation = Vector3T<float>(1.0f, 1.0f, 0.0f);
    std::vector<u8> bytes;
    AnimDataWriter::Write(file, bytes);
    return bytes;
}

// The arm read back from its file with "raise" and then "wave" bound (so its default layer plays "raise").
// The animation data is declared first: the model's bindings point into it.
struct LoadedArm
{
    std::unique_ptr<Vellum::AnimDataFile> raiseData;
    std::unique_ptr<Vellum::AnimDataFile> waveData;
    std::unique_ptr<Vellum::SkinModelFile> model;
};

inline LoadedArm LoadArmWithAnimations(Vellum::s32 boneLimit = Vellum::SkinModelFile::kMinBoneLimit)
{
    using namespace Vellum;
    LoadedArm arm;
    const std::vector<u8> model = SkinnedArmBytes();
    const std::vector<u8> raise = RaiseAnimationBytes();
    const std::vector<u8> wave = WaveAnimationBytes();
    arm.model = SkinModelFile::LoadFromMemory(model.data(), u32(model.size()), "models/arm.skin", boneLimit);
    arm.raiseData = AnimDataFile::LoadFromMemory(raise.data(), u32(raise.size()), "anims/raise.animdata");
    arm.waveData = AnimDataFile::LoadFromMemory(wave.data(), u32(wave.size()), "anims/wave.animdata");
    if (arm.model != nullptr)
    {
        arm.model->AddAnimationFromAnimDataFile(arm.raiseData.get(), false);
        arm.model->AddAnimationFromAnimDataFile(arm.waveData.get(), false);
    }
    return arm;
}
} // namespace VellumTest
