// A frame of the zephrane scene on an EGL pbuffer (Mesa's llvmpipe): 200 static models (a 500-triangle
// sphere in a 20 x 10 grid) and 20 animated models of the 30-bone chain (bench/skinchain.h), each with two
// layers blended half and half, lit by a white light probe. The probe is a Tex3 file in a mounted memory file
// system; the chain is batched for the driver's bone limit.
//
// Timed, on the drawing thread's CPU clock:
// - the frame: the scene's Update (both layers' clocks of every animated model) and Draw (collecting every
//   surface, blending and finalising the 20 poses, sorting, and every material's draw with its GL calls);
// - pose evaluation alone: the same 20 models' clocks, blends, skinning matrices and batch palettes, as the
//   frame does them.
// Not timed: the wait for the GPU (a one-pixel read) and the buffer swap. Before timing, one frame is
// checked: one draw call per static model and per batch of every animated model, and the sphere's pixels lit.
// Printed: milliseconds per frame, bones per microsecond, and the share of the frame spent evaluating poses.
// No peer: the figures are for comparing later changes.
#include "bench/cputimereporter.h"
#include "bench/pbufferbench.h"
#include "bench/skinchain.h"
#include "engine/display/displaymanager.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/renderer/codegeneratedprimitives/generatesphere.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texturesourcelock.h"
#include "engine/texture/writer/tex3writer.h"

#include "engine/containers/vector4.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using namespace Vellum;

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr u32 kStaticModels = kColumns * kRows;
constexpr u32 kSkinnedModels = 20;
constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kProbeName = "benchsky/white.tex";

struct Bench
{
    DisplayManagerPC_GLES2* display = nullptr;
    VellumCamera camera;
    std::unique_ptr<BinModelFile> sphere;
    std::unique_ptr<AnimDataFile> walk;
    std::unique_ptr<AnimDataFile> wave;
    std::unique_ptr<SkinModelFile> chain;
    std::unique_ptr<GameScene_Zephrane> scene;
    std::vector<SmartPtr<GameSkinModel>> skinned;
    u32 batchesPerChain = 0;
    bool valid = false;
};

// A 32 x 32 white probe as a Tex3 file in a memory file system mounted above the build's data.
bool MountProbe()
{
    const std::vector<u8> rgb(32u * 32u * 3u, 255);
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGB888, 32, 32, 1, 1);
    MemoryBlockTextureSource source(info, rgb.data(), u32(rgb.size()), false, "probe");
    DataStreamWriter writer(0, kEndianMarkerLittle);
    if (!WriteTex3Data(writer, *source.Lock()))
    {
        return false;
    }
    FileSystem_BasicMemFS* files = new FileSystem_BasicMemFS();
    std::memcpy(files->CreateFile(kProbeName, writer.GetSize())->data, writer.GetData(), writer.GetSize());
    FileSystemManager::GetInstance()->Mount(files, HashStringNoCase("benchsky"), 10);
    return true;
}

// Update and draw of one frame; the timed part.
void Frame(Bench& bench)
{
    bench.display->BeginFrame();
    bench.scene->Update(kFrameSeconds);
    bench.scene->Draw();
}

// Waits for the GPU and presents; the untimed part of a frame.
void Finish(Bench& bench)
{
    u8 pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    bench.display->EndFrame();
}

bool SetUp(Bench& b)
{
    b.display = StartBenchPbuffer(kWidth, kHeight);
    if (b.display == nullptr || !MountProbe())
    {
        std::fprintf(stderr, "skinscene: the pbuffer or the probe file could not be made\n");
        return false;
    }
    b.sphere = GenerateSphere(0.4f, 11, 25);
    b.chain = BenchSkinChain::ChainModel(GLES2ShaderManager::GetInstance().GetMaxTotalBones());
    b.walk = BenchSkinChain::ChainAnimation("walk.animdata", 0.01f);
    b.wave = BenchSkinChain::ChainAnimation("wave.animdata", -0.02f);
    if (b.sphere == nullptr || b.chain == nullptr || b.walk == nullptr || b.wave == nullptr ||
        b.chain->AddAnimationFromAnimDataFile(b.walk.get(), true) == nullptr ||
        b.chain->AddAnimationFromAnimDataFile(b.wave.get(), true) == nullptr)
    {
        std::fprintf(stderr, "skinscene: the sphere, the chain or its animations did not load\n");
        return false;
    }
    b.chain->AddDefaultLayer(AsciiString("upper"))->SetWeight(0.5f);
    b.batchesPerChain = u32(b.chain->GetMeshes()[0]->m_drawBatches.size());

    b.scene = std::make_unique<GameScene_Zephrane>(AsciiString(kProbeName), AsciiString(kProbeName), 1.0f);
    b.scene->Init();
    b.scene->SetCamera(&b.camera);
    for (u32 i = 0; i < kStaticModels; ++i)
    {
        const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*b.sphere));
        const int column = int(i) % kColumns;
        const int row = int(i) / kColumns;
        model->SetWorld(Translation(Vector3(float(column) - 9.5f, float(row) - 4.5f, 0.0f)));
        b.scene->AddBinModel(model);
    }
    for (u32 i = 0; i < kSkinnedModels; ++i)
    {
        const SmartPtr<GameSkinModel> model = b.chain->CreateGameSkinModel();
        if (!model || !model->PlayAnimation(AsciiString("wave"), 0.0f, -1.0f, true, 1, true))
        {
            std::fprintf(stderr, "skinscene: an animated chain could not be made\n");
            return false;
        }
        // Thirty bones of one unit, shrunk to three units, five to a row in front of the spheres.
        model->SetWorldMatrix(
            MakeScaleMatrix(0.1f, 0.1f, 0.1f) *
            Translation(Vector3(float(i % 5) * 4.0f - 9.0f, float(i / 5) * 2.0f - 3.5f, 2.0f)));
        model->Update(0.01f * float(i));
        b.scene->AddSkinModel(model);
        b.skinned.push_back(model);
    }
    b.display->SetGlobalColour(Colour(255, 255, 255, 255));
    b.display->SetClearColour(Colour(0, 0, 0, 255));
    b.camera.SetPerspective(1.0f, 100.0f, 40.0f, 20.0f);
    b.camera.SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    b.camera.SetTarget(Vector3(0.0f, 0.0f, 0.0f));
    b.camera.SetUp(Vector3(0.0f, 1.0f, 0.0f));
    b.camera.Apply();

    // One checked frame: a draw call per static model and per chain batch, and a lit sphere at (9.5, 4.5).
    Frame(b);
    const u32 drawCalls = DisplayManager::GetFrameDrawCalls();
    const Vector4 eye = b.camera.GetView().ToMatrix44().Transform(Vector4(9.5f, 4.5f, 0.0f, 1.0f));
    const Vector4 clip = b.camera.GetProjection().Transform(eye);
    u8 centre[4] = {};
    glReadPixels(int((clip.x / clip.w + 1.0f) * 0.5f * kWidth),
                 int((clip.y / clip.w + 1.0f) * 0.5f * kHeight), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    b.display->EndFrame();
    const u32 expectedCalls = kStaticModels + kSkinnedModels * b.batchesPerChain;
    if (drawCalls != expectedCalls || centre[0] < 100)
    {
        std::fprintf(stderr,
                     "skinscene: the checked frame issued %u draw calls (not %u) and shows (%u, %u, %u)\n",
                     drawCalls, expectedCalls, centre[0], centre[1], centre[2]);
        return false;
    }
    return true;
}

// Made once and kept until the process ends: its GL objects go with the context.
Bench& GetBench()
{
    static Bench* bench = []
    {
        Bench* made = new Bench();
        made->valid = SetUp(*made);
        return made;
    }();
    return *bench;
}

void BM_SkinScene_Frame200Static20Skinned(benchmark::State& state)
{
    Bench& bench = GetBench();
    if (!bench.valid)
    {
        state.SkipWithError("the scene could not be set up");
        return;
    }
    for (auto _ : state)
    {
        Frame(bench);
        state.PauseTiming();
        Finish(bench);
        state.ResumeTiming();
    }
    state.counters["static"] = double(kStaticModels);
    state.counters["skinned"] = double(kSkinnedModels);
    state.counters["batches"] = double(kSkinnedModels * bench.batchesPerChain);
}
BENCHMARK(BM_SkinScene_Frame200Static20Skinned)->Unit(benchmark::kMillisecond);

void BM_SkinScene_PoseEvaluation20Skinned(benchmark::State& state)
{
    Bench& bench = GetBench();
    if (!bench.valid)
    {
        state.SkipWithError("the scene could not be set up");
        return;
    }
    u64 bones = 0;
    for (auto _ : state)
    {
        for (const SmartPtr<GameSkinModel>& model : bench.skinned)
        {
            model->Update(kFrameSeconds);
            const SmartPtr<AnimationPose> pose = model->BlendLayers();
            pose->Finalize();
            for (const std::unique_ptr<SkinModelDrawBatch>& batch :
                 bench.chain->GetMeshes()[0]->m_drawBatches)
            {
                benchmark::DoNotOptimize(pose->GenerateSubset(batch->palette));
            }
            bones += pose->m_localBones.size();
        }
    }
    state.counters["bones"] = benchmark::Counter(double(bones), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkinScene_PoseEvaluation20Skinned)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    const int status = RunBenchmarksWithSummary(
        argc, argv,
        [](const CpuTimeReporter& reporter)
        {
            const auto frame = reporter.GetTimes().find("BM_SkinScene_Frame200Static20Skinned");
            const auto pose = reporter.GetTimes().find("BM_SkinScene_PoseEvaluation20Skinned");
            const double bonesPerFrame = double(kSkinnedModels) * double(BenchSkinChain::kBones + 1);
            if (frame != reporter.GetTimes().end())
            {
                std::printf("frame CPU (drawing thread) for %u static and %u skinned models: %.3f ms\n",
                            kStaticModels, kSkinnedModels, frame->second);
            }
            if (pose != reporter.GetTimes().end())
            {
                std::printf("pose evaluation alone: %.3f ms per frame, %.1f bones per microsecond\n",
                            pose->second, bonesPerFrame / (pose->second * 1000.0));
            }
            if (frame != reporter.GetTimes().end() && pose != reporter.GetTimes().end() &&
                frame->second > 0.0)
            {
                std::printf("share of the frame spent in pose evaluation: %.1f%%\n",
                            100.0 * pose->second / frame->second);
            }
        });
    return status != 0 ? status : GetBench().valid ? 0 : 1;
}
