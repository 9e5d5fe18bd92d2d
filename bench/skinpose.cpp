// Pose evaluation of skinned models: 20 models of a 30-bone chain, each playing two animation layers that
// are blended half and half, finalized into skinning matrices and cut into their draw batches' palettes, as
// an animated model does once per drawn frame. The model and its two 60-frame animations are written by the
// library's writers and read back, so the data is what a file gives.
//
// Timed: the CPU work of one frame for the 20 models (advancing both layers' clocks, taking their poses,
// blending them bone by bone, world and skinning matrices, palettes). Reported: microseconds per frame and
// bones evaluated per second ("bones=5M/s" is 5 bones per microsecond). No peer: the figures are for
// comparing later changes.
#include "engine/renderer/skinmodel/animationbinding.h"
#include "engine/renderer/skinmodel/animationlayer.h"
#include "engine/renderer/skinmodel/animdatafile.h"
#include "engine/renderer/skinmodel/animdatawriter.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/renderer/skinmodel/skinmodelwriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;

constexpr int kBones = 30;
constexpr int kModels = 20;
constexpr int kFrames = 60;

AsciiString BoneName(int b)
{
    return b == 0 ? AsciiString(SkinModelFile::kSceneRootName)
                  : AsciiString(("bone" + std::to_string(b)).c_str());
}

std::unique_ptr<SkinModelFile> ChainModel()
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
    return SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "chain", 16);
}

std::unique_ptr<AnimDataFile> ChainAnimation(const char* name, float turnPerFrame)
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

void BM_SkinPose_20Models30BonesTwoLayers(benchmark::State& state)
{
    std::unique_ptr<SkinModelFile> model = ChainModel();
    std::unique_ptr<AnimDataFile> walk = ChainAnimation("walk.animdata", 0.01f);
    std::unique_ptr<AnimDataFile> wave = ChainAnimation("wave.animdata", -0.02f);
    if (model == nullptr || walk == nullptr || wave == nullptr)
    {
        state.SkipWithError("the chain model or its animations did not load");
        return;
    }
    const AnimationBinding* walkBinding = model->AddAnimationFromAnimDataFile(walk.get(), true);
    const AnimationBinding* waveBinding = model->AddAnimationFromAnimDataFile(wave.get(), true);
    std::vector<std::unique_ptr<AnimationLayer>> layers;
    for (int m = 0; m < kModels; ++m)
    {
        layers.push_back(std::make_unique<AnimationLayer>("base"));
        layers.back()->Play(walkBinding, 0.0f, true);
        layers.back()->AddTime(0.01f * float(m));
        layers.push_back(std::make_unique<AnimationLayer>("upper"));
        layers.back()->Play(waveBinding, 0.0f, true);
    }
    const SkinModelFileMesh& mesh = *model->GetMeshes()[0];
    u64 bones = 0;
    for (auto _ : state)
    {
        for (int m = 0; m < kModels; ++m)
        {
            AnimationLayer& base = *layers[size_t(2 * m)];
            AnimationLayer& upper = *layers[size_t(2 * m + 1)];
            base.AddTime(1.0f / 60.0f);
            upper.AddTime(1.0f / 60.0f);
            const SmartPtr<AnimationPose> a = base.GetPose();
            const SmartPtr<AnimationPose> b = upper.GetPose();
            for (size_t i = 1; i < a->m_localBones.size(); ++i)
            {
                a->m_localBones[i] = AnimDataBone::Blend(a->m_localBones[i], b->m_localBones[i], 0.5f);
            }
            a->Finalize();
            for (const std::unique_ptr<SkinModelDrawBatch>& batch : mesh.m_drawBatches)
            {
                benchmark::DoNotOptimize(a->GenerateSubset(batch->palette));
            }
            bones += a->m_localBones.size();
        }
    }
    state.counters["bones"] = benchmark::Counter(double(bones), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkinPose_20Models30BonesTwoLayers)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
