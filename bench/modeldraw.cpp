// Drawing a frame of fruit: 200 models of 500 triangles each, submitted on an EGL pbuffer (Mesa's llvmpipe)
// with the default unlit effect. The fruit is a generated sphere (11 rings of 25 segments: 500 triangles,
// 1,500 corners) written as a ".binmodel" file into a mounted memory file system and loaded 200 times
// through the model cache, as the game loads each piece of fruit; each model stands at its own place in a
// 20 x 10 grid in front of the camera, turned by its own angle.
//
// Timed: the CPU time of the submitting thread for one frame's clear and the 200 Model::Draw calls (the
// engine's work and what the GL driver does inside those calls; llvmpipe runs the vertex stages there and
// leaves rasterisation to its own threads). Not timed: the wait for the GPU (a one-pixel read) and the
// buffer swap, done each frame between the timed parts. Before timing, one frame is checked: every model
// issued one draw call and the centre of the middle model shows the sphere's colour. No peer: the figure is
// the engine's per frame and per model.
#include "bench/cputimereporter.h"
#include "bench/pbufferbench.h"
#include "engine/display/displaymanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/mesh/modelcache.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "engine/renderer/codegeneratedprimitives/generatesphere.h"

#include "engine/containers/vector4.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
using Vellum::Model;
using Vellum::SmartPtr;
using Vellum::u32;
using Vellum::u8;

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr u32 kModels = kColumns * kRows;
constexpr u32 kTrianglesPerModel = 500;
constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr const char* kModelName = "bench/fruit.binmodel";

struct Scene
{
    Vellum::DisplayManagerPC_GLES2* display = nullptr;
    Vellum::VellumCamera camera;
    std::vector<SmartPtr<Model>> models;
    std::vector<Matrix44> worlds;
    bool valid = false;
};

// The sphere's ".binmodel" file in a memory file system mounted above the build's data.
bool MountFruitFile()
{
    const std::unique_ptr<Vellum::BinModelFile> sphere = Vellum::GenerateSphere(0.4f, 11, 25);
    std::vector<u8> bytes;
    if (sphere == nullptr || sphere->GetMesh(0)->GetTriangleCount() != kTrianglesPerModel ||
        !Vellum::BinModelWriter::Write(*sphere, {}, bytes))
    {
        return false;
    }
    Vellum::FileSystem_BasicMemFS* files = new Vellum::FileSystem_BasicMemFS();
    std::memcpy(files->CreateFile(kModelName, u32(bytes.size()))->data, bytes.data(), bytes.size());
    Vellum::FileSystemManager::GetInstance()->Mount(files, Vellum::HashStringNoCase("benchmodels"), 10);
    return true;
}

// Clears the frame and submits every model; the timed part of a frame.
void Submit(Scene& scene)
{
    scene.display->BeginFrame();
    scene.camera.Apply();
    for (u32 i = 0; i < kModels; ++i)
    {
        scene.models[i]->Draw(scene.worlds[i]);
    }
}

// Waits for the GPU and presents; the untimed part of a frame.
void Finish(Scene& scene)
{
    u8 pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    scene.display->EndFrame();
}

Scene& GetScene()
{
    static Scene scene = []
    {
        Scene s;
        s.display = StartBenchPbuffer(kWidth, kHeight);
        if (s.display == nullptr || !MountFruitFile())
        {
            std::fprintf(stderr, "modeldraw: the pbuffer or the model file could not be made\n");
            return s;
        }
        Vellum::ModelCache::GetInstance().Init(158720);
        for (u32 i = 0; i < kModels; ++i)
        {
            s.models.push_back(Vellum::ModelCache::GetInstance().Load(Vellum::AsciiString(kModelName)));
            if (!s.models.back())
            {
                std::fprintf(stderr, "modeldraw: the model cache did not load %s\n", kModelName);
                return s;
            }
            const float angle = float(i) * 0.37f;
            const Matrix44 turn(std::cos(angle), 0.0f, -std::sin(angle), 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                std::sin(angle), 0.0f, std::cos(angle), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
            const int column = int(i) % kColumns;
            const int row = int(i) / kColumns;
            s.worlds.push_back(turn * Translation(Vector3(float(column) - 9.5f, float(row) - 4.5f, 0.0f)));
        }
        s.display->SetGlobalColour(Colour(255, 255, 255, 255));
        s.display->SetClearColour(Colour(0, 0, 0, 255));
        s.display->SetDepthTest(true);
        s.camera.SetPerspective(1.0f, 100.0f, 40.0f, 20.0f);
        s.camera.SetPosition(Vector3(0.0f, 0.0f, 30.0f));
        s.camera.SetTarget(Vector3(0.0f, 0.0f, 0.0f));
        s.camera.SetUp(Vector3(0.0f, 1.0f, 0.0f));

        // One checked frame: a draw call per model, and the sphere (white vertices, white placeholder
        // texture) over the clear colour in the middle of the grid.
        Submit(s);
        const u32 drawCalls = Vellum::DisplayManager::GetFrameDrawCalls();
        // The pixel under the centre of the model at (0.5, 0.5, 0).
        const Vector4 eye = s.camera.GetView().ToMatrix44().Transform(Vector4(0.5f, 0.5f, 0.0f, 1.0f));
        const Vector4 clip = s.camera.GetProjection().Transform(eye);
        u8 centre[4] = {};
        glReadPixels(int((clip.x / clip.w + 1.0f) * 0.5f * kWidth), int((clip.y / clip.w + 1.0f) * 0.5f * kHeight),
                     1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
        s.display->EndFrame();
        s.valid = drawCalls == kModels && centre[0] > 200 && centre[1] > 200 && centre[2] > 200;
        if (!s.valid)
        {
            std::fprintf(stderr, "modeldraw: the checked frame issued %u draw calls and shows (%u, %u, %u)\n",
                         drawCalls, centre[0], centre[1], centre[2]);
        }
        return s;
    }();
    return scene;
}

void BM_ModelDraw_200Models(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.valid)
    {
        state.SkipWithError("the scene could not be set up");
        return;
    }
    for (auto _ : state)
    {
        Submit(scene);
        state.PauseTiming();
        Finish(scene);
        state.ResumeTiming();
    }
    state.counters["models"] = double(kModels);
    state.counters["triangles"] = double(kModels * kTrianglesPerModel);
}
BENCHMARK(BM_ModelDraw_200Models)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    const int status = RunBenchmarksWithSummary(
        argc, argv,
        [](const CpuTimeReporter& reporter)
        {
            const auto found = reporter.GetTimes().find("BM_ModelDraw_200Models");
            if (found != reporter.GetTimes().end())
            {
                std::printf("submission CPU (drawing thread) per frame of %u models of %u triangles: %.3f ms, "
                            "per model %.2f us\n",
                            kModels, kTrianglesPerModel, found->second, found->second * 1000.0 / kModels);
            }
        });
    return status != 0 ? status : GetScene().valid ? 0 : 1;
}
