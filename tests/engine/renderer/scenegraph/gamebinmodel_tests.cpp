// Static scene models: their surfaces from a bin model file, the surfaces they add to the scene graph, and
// their lifetime with the render materials they own.
#include "engine/renderer/scenegraph/gamebinmodel.h"
#include "tests/engine/renderer/scenegraph/scenegraphtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vellum;
using VellumTest::RecordingMaterial;
using VellumTest::ReportCapture;

namespace
{
using V = Vector3T<float>;

// A file of meshes with the given names; mesh i spans (i, i, i) to (i + 1, i + 1, i + 1).
std::unique_ptr<BinModelFile> File(std::initializer_list<const char*> names)
{
    auto file = std::make_unique<BinModelFile>();
    // Serves as both the mesh's place and its gloss level, so each mesh differs from the others in
    // bounds and material: the third spans (2, 2, 2) to (3, 3, 3).
    float corner = 0.0f;
    for (const char* name : names)
    {
        auto mesh = std::make_unique<BinModelFileMesh>();
        mesh->m_name = name;
        mesh->m_bounds.AddPoint(V(corner, corner, corner));
        mesh->m_bounds.AddPoint(V(corner + 1, corner + 1, corner + 1));
        mesh->m_material.SetGlossLevel(corner);
        // Hands the mesh over to the file; the local pointer is empty afterwards, so everything
        // must be set before this.
        file->AddMesh(std::move(mesh));
        corner += 1.0f;
    }
    return file;
}

// Looks along -z. Only the direction is set; the other fields keep their defaults.
SceneCameraInfo ModelCamera()
{
    SceneCameraInfo camera;
    camera.viewDirection = V(0, 0, -1);
    return camera;
}
} // namespace

TEST(GameBinModel, HasOneSurfacePerMeshInFileOrder)
{
    // The file must stay alive as long as the surfaces' source materials are used, because they
    // point into its meshes.
    const std::unique_ptr<BinModelFile> file = File({"hull", "mast", "sail"});
    const SmartPtr<GameBinModel> model(new GameBinModel(*file));
    ASSERT_EQ(model->GetSurfaces().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        const GameBinModel_DrawSurf& surface = model->GetSurfaces()[size_t(i)];
        EXPECT_EQ(surface.m_index, i);
        EXPECT_TRUE(surface.m_name.Equals(file->GetMesh(u32(i))->m_name));
        // Compares addresses, not contents: the surface refers to the file's own material and
        // holds no copy.
        EXPECT_EQ(surface.m_sourceMaterial, &file->GetMesh(u32(i))->m_material);
        EXPECT_EQ(surface.m_owner, model.Get());
        // The model does not create render materials itself; the caller has to supply one for each
        // surface before adding the model to a scene.
        EXPECT_EQ(surface.m_renderMaterial, nullptr);
        EXPECT_EQ(surface.m_bounds.min, V(float(i), float(i), float(i)));
    }
    EXPECT_EQ(model->GetWorld().m[0], 1.0f);
    EXPECT_EQ(model->GetAddCount(), 0);
}

TEST(GameBinModel, FindSurfaceReturnsTheFirstOfAName)
{
    // The repeated name is split by another one, so the index tells which of the two was found.
    const std::unique_ptr<BinModelFile> file = File({"wheel", "body", "wheel"});
    const SmartPtr<GameBinModel> model(new GameBinModel(*file));
    ASSERT_NE(model->FindSurface("wheel"), nullptr);
    EXPECT_EQ(model->FindSurface("wheel")->m_index, 0);
    EXPECT_EQ(model->FindSurface("Wheel"), nullptr) << "names match byte for byte";
    EXPECT_EQ(model->FindSurface("door"), nullptr);
}

TEST(GameBinModel, AddsEverySurfaceEachCallToTheListItsMaterialSays)
{
    const std::unique_ptr<BinModelFile> file = File({"glass", "frame"});
    const SmartPtr<GameBinModel> model(new GameBinModel(*file));
    std::vector<std::string> draws;
    // Both materials write their names to the same list, which thus records the order of drawing
    // across the two surface lists. The flag decides the list: true leads to the sorted one, false
    // to the opaque one.
    model->GetSurfaces()[0].m_renderMaterial = std::make_unique<RecordingMaterial>("glass", true, &draws);
    model->GetSurfaces()[1].m_renderMaterial = std::make_unique<RecordingMaterial>("frame", false, &draws);
    Matrix44T<float> world = Matrix44T<float>::Identity;
    world.Translate(0, 0, -10);
    model->SetWorld(world);

    SceneGraph scene;
    // The scene is begun with its camera before any model is added to it.
    scene.Begin(ModelCamera());
    model->AddToScene(scene);
    // A second call in the same frame is not merged with the first. Two calls with two surfaces
    // make four entries, two in each list, while the add count goes up by one for each call.
    model->AddToScene(scene);
    EXPECT_EQ(model->GetAddCount(), 2);
    ASSERT_EQ(scene.GetSortedList().GetCount(), 2);
    ASSERT_EQ(scene.GetOpaqueList().GetCount(), 2);
    const Renderer::DrawSurface_Ref& glass = scene.GetSortedList().Get(0);
    EXPECT_EQ(glass.m_material, model->GetSurfaces()[0].m_renderMaterial.get());
    EXPECT_TRUE(glass.m_reverseViewOctant);
    // Element 14 holds the z translation, so this shows that the entry carries the model's world
    // matrix.
    EXPECT_EQ(glass.m_world.m[14], -10.0f);
    // The box is still the mesh's own, (0, 0, 0) to (1, 1, 1), not moved by -10.
    EXPECT_EQ(glass.m_bounds.max, V(1, 1, 1));
    scene.Render();
    // The opaque list is drawn before the sorted one, although the glass surface was added first.
    EXPECT_EQ(draws, (std::vector<std::string>{"frame", "frame", "glass", "glass"}));
    // The frame is mesh 1, whose own box starts at (1, 1, 1); moved by -10 along z, that becomes
    // (1, 1, -9).
    EXPECT_EQ(scene.GetOpaqueList().Get(0).m_bounds.worldMin, V(1, 1, -9)) << "the world box at the model's place";
}

TEST(GameBinModel, SurfaceWithoutARenderMaterialIsReportedAndLeftOut)
{
    ReportCapture capture;
    const std::unique_ptr<BinModelFile> file = File({"a", "b"});
    const SmartPtr<GameBinModel> model(new GameBinModel(*file));
    // Surface 0 is left without a material on purpose; the one after it must still be added.
    model->GetSurfaces()[1].m_renderMaterial = std::make_unique<RecordingMaterial>("b", false);
    SceneGraph scene;
    scene.Begin(ModelCamera());
    model->AddToScene(scene);
    scene.Render();
    // Exactly one report for the one missing material; drawing the scene afterwards adds no
    // further one.
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(scene.GetOpaqueList().GetCount(), 1);
}

TEST(GameBinModel, ReleasingTheLastHandleDeletesTheModelAndItsRenderMaterials)
{
    const std::unique_ptr<BinModelFile> file = File({"a", "b"});
    // The materials write to these flags when they are destroyed, so the array is declared before
    // the model and outlives it.
    bool deleted[2] = {false, false};
    SmartPtr<GameBinModel> model(new GameBinModel(*file));
    for (int i = 0; i < 2; ++i)
    {
        auto material = std::make_unique<RecordingMaterial>("m", false);
        // Set before the move below, after which the local pointer is empty.
        material->m_destroyed = &deleted[i];
        model->GetSurfaces()[size_t(i)].m_renderMaterial = std::move(material);
    }
    // A counted reference from a surface back to its owner would form a cycle, and the model would
    // never be deleted.
    EXPECT_EQ(model->GetReferenceCount(), 1) << "the surfaces hold no reference to their own model";
    bool replaced = false;
    auto replacement = std::make_unique<RecordingMaterial>("r", false);
    replacement->m_destroyed = &replaced;
    model->GetSurfaces()[0].m_renderMaterial = std::move(replacement);
    EXPECT_TRUE(deleted[0]) << "replacing a render material deletes the old one";
    // Drops the only handle, which deletes the model with its remaining materials. It must happen
    // inside the test: "replaced" was declared after the model and would be gone before the
    // model's own destruction at the end of the scope.
    model = nullptr;
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(deleted[1]);
}
