// Pose evaluation of skinned models: 20 models of a 30-bone chain, each playing two animation layers that
// are blended half and half, finalized into skinning matrices and cut into their draw batches' palettes, as
// an animated model does once per drawn frame. The model and its two 60-frame animations are written by the
// library's writers and read back (bench/skinchain.h).
//
// Timed: the CPU work of one frame for the 20 models (advancing both layers' clocks, taking their poses,
// blending them bone by bone, world and skinning matrices, palettes). Reported: microseconds per frame and
// bones evaluated per second ("bones=5M/s" is 5 bones per microsecond). No peer: the figures are for
// comparing later changes.
#include "bench/cputimereporter.h"
#include "bench/skinchain.h"
#include "engine/renderer/skinmodel/animationbinding.h"
#include "engine/renderer/skinmodel/animationlayer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Vellum;
using BenchSkinChain::ChainAnimation;
using BenchSkinChain::ChainModel;

constexpr int kModels = 20;

void BM_SkinPose_20Models30BonesTwoLayers(benchmark::State& state)
{
    std::unique_ptr<SkinModelFile> model = ChainModel(16);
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

VELLUM_BENCHMARK_MAIN()
