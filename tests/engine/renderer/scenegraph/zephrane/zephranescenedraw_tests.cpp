// The zephrane scene drawn on the EGL pbuffer: static models lit by the light probe of the diffuse sky map,
// textured, culled by their sides, drawn from their view octant's index list, and the same pixels after the
// GL context is lost and restored.
#include "engine/display/displaymanager.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"
#include "engine/renderer/scenegraph/zephrane/zephranecorematerialstatic.h"
#include "tests/engine/renderer/scenegraph/zephrane/zephranetestsupport.h"
#include "tests/engine/renderer/skinmodel/skinnedarm.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Pixel = std::array<int, 4>;

::testing::AssertionResult PixelNear(const Pixel& actual, const Pixel& expected, int tolerance = 3)
{
    // The first channel that is too far off fails the check, and the message shows both whole
    // pixels. The default tolerance of 3 steps out of 255 leaves room for rounding and for the
    // error of the probe's projection.
    for (int c = 0; c < 4; ++c)
    {
        if (std::abs(actual[size_t(c)] - expected[size_t(c)]) > tolerance)
        {
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3]
                   << ") instead of (" << expected[0] << ", " << expected[1] << ", " << expected[2] << ", "
                   << expected[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Draws small scenes and checks single pixels. A test gets its scene from Scene, adds models,
// calls Draw, reads pixels with At while the frame is still open, and then ends the frame itself.
class ZephraneSceneDraw : public VellumTest::GLTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the next line already dereferences the display.
        GLTest::SetUp();
        VellumTest::SetUpPerspectiveScene(*m_display, m_camera, true);
    }
    void TearDown() override
    {
        // gtest calls TearDown even when SetUp failed or skipped the test, so there may be no
        // display to reset.
        if (m_display != nullptr)
        {
            // A translucent draw leaves blending on and depth writes off. These are put back to
            // fixed values so that no test inherits the state of the one before.
            m_display->SetDepthWrite(true);
            m_display->SetCullMode(CULL_NONE);
            m_display->SetAlphaBlend(false);
        }
    }

    // A scene whose diffuse sky map is a uniform probe of the colour, under a name of its own.
    std::unique_ptr<GameScene_Zephrane> Scene(const std::string& probeName, std::array<u8, 3> probe)
    {
        const std::string path = "sky/" + probeName + ".tex";
        // The probe is stored before the scene is constructed and initialised, so the path can be
        // found whenever the scene loads it.
        s_sources->Put(path, VellumTest::Tex3RGB(
                                 32, 32, VellumTest::ProbePixels(32, [probe](int, int) { return probe; })));
        auto scene = std::make_unique<GameScene_Zephrane>(AsciiString(path.c_str()), AsciiString(""), 1.0f);
        ReportCapture quiet;
        scene->Init();
        scene->SetCamera(&m_camera);
        return scene;
    }

    // Leaves the frame open on purpose: the caller reads its pixels first and must then call
    // EndFrame.
    void Draw(GameScene_Zephrane& scene)
    {
        m_display->BeginFrame();
        scene.Draw();
    }

    // The point is in world space and z matters: under a perspective camera a point at z = 0.5
    // falls on another pixel than the one at z = 0 behind it.
    Pixel At(float x, float y, float z = 0.0f) { return VellumTest::PixelUnder(m_camera, x, y, z); }

    VellumCamera m_camera;
};

// Both the cleared background and a surface without any light read as this colour, so a black
// pixel alone does not tell whether something was drawn there.
const Pixel kBlack = {0, 0, 0, 255};
} // namespace

TEST_F(ZephraneSceneDraw, AWhiteProbeShowsTheMaterialColourAndATintedProbeTintsIt)
{
    struct Case
    {
        std::array<u8, 3> probe;
        Vector3 colour;
        Pixel expected;
    };
    // The expected colour is the material colour times the probe, channel by channel: 0.2 * 255 =
    // 51 and 0.6 * 255 = 153 under white, and in the last row 0.5 * 128 = 64 for green.
    const Case cases[] = {
        {{255, 255, 255}, Vector3(1.0f, 0.0f, 0.0f), {255, 0, 0, 255}},
        {{255, 255, 255}, Vector3(0.2f, 0.6f, 1.0f), {51, 153, 255, 255}},
        {{0, 128, 255}, Vector3(1.0f, 1.0f, 1.0f), {0, 128, 255, 255}},
        {{255, 128, 0}, Vector3(1.0f, 0.5f, 1.0f), {255, 64, 0, 255}},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // The counter gives each case a probe file of its own, so no case can pick up the light of
        // an earlier one by name.
        const auto scene = Scene("uniform" + std::to_string(n++), c.probe);
        const auto file = VellumTest::QuadFile("models/quad.binmodel", c.colour);
        const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
        ReportCapture capture;
        scene->AddBinModel(model);
        Draw(*scene);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_TRUE(PixelNear(At(0.0f, 0.0f), c.expected)) << n;
        // A second point away from the centre shows that the light is even across the quad.
        EXPECT_TRUE(PixelNear(At(0.5f, -0.5f), c.expected)) << n;
        EXPECT_EQ(At(1.5f, 0.0f), kBlack) << "outside the quad";
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Error();
        m_display->EndFrame();
    }
}

TEST_F(ZephraneSceneDraw, WithoutASkyMapThereIsNoEnvironmentLightEvenAfterALitScene)
{
    {
        // GL keeps uniform values in the program object, and both scenes use the same program
        // because their materials have equal defines. This scene leaves white coefficients in it,
        // which the dark scene has to overwrite when it draws. The block destroys the lit scene
        // first, so only the program can carry the light over.
        const auto lit = Scene("white_before_dark", {255, 255, 255});
        const auto file = VellumTest::QuadFile("models/quad.binmodel", Vector3(1, 1, 1));
        const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
        lit->AddBinModel(model);
        Draw(*lit);
        EXPECT_TRUE(PixelNear(At(0.0f, 0.0f), {255, 255, 255, 255}));
        m_display->EndFrame();
    }
    GameScene_Zephrane dark(AsciiString("sky/none.tex"), AsciiString(""), 1.0f);
    ReportCapture quiet;
    dark.Init();
    dark.SetCamera(&m_camera);
    const auto file = VellumTest::QuadFile("models/quad.binmodel", Vector3(1, 1, 1));
    const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
    dark.AddBinModel(model);
    Draw(dark);
    EXPECT_EQ(At(0.0f, 0.0f), kBlack) << "the shared program must not keep the other scene's light";
    m_display->EndFrame();
}

TEST_F(ZephraneSceneDraw, TheDiffuseTextureIsSampledAcrossTheQuad)
{
    // Blue in the left half, yellow in the right, wide enough that filtering does not mix them at the
    // samples.
    std::vector<u8> texels;
    for (int i = 0; i < 16; ++i)
    {
        // The image is 8 wide and 2 high, so i % 8 is the column: columns 0 to 3 are blue and 4 to
        // 7 yellow in both rows.
        const bool left = i % 8 < 4;
        texels.insert(texels.end(), {u8(left ? 0 : 255), u8(left ? 0 : 255), u8(left ? 255 : 0)});
    }
    s_sources->Put("textures/columns.tex", VellumTest::Tex3RGB(8, 2, texels));
    const auto scene = Scene("white_textured", {255, 255, 255});
    auto file = VellumTest::QuadFile("models/textured.binmodel", Vector3(1, 1, 1));
    // The texture is set on the file's material, before the model is made from the file.
    file->GetMesh(0)->m_material.SetDiffuseTexture(AsciiString("textures/columns.tex"));
    const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
    ReportCapture capture;
    scene->AddBinModel(model);
    Draw(*scene);
    EXPECT_TRUE(PixelNear(At(-0.5f, 0.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(At(0.5f, 0.0f), {255, 255, 0, 255}));
    EXPECT_EQ(capture.Panics(), 0u) << capture.Error();
    m_display->EndFrame();
}

TEST_F(ZephraneSceneDraw, AOneSidedQuadTurnedAwayIsCulledAndATwoSidedOneIsNot)
{
    const auto scene = Scene("white_sides", {255, 255, 255});
    auto oneSided = VellumTest::QuadFile("models/one.binmodel", Vector3(1, 0, 0), 0.5f);
    auto twoSided = VellumTest::QuadFile("models/two.binmodel", Vector3(0, 1, 0), 0.5f);
    twoSided->GetMesh(0)->m_material.SetTwoSided(true);
    const SmartPtr<GameBinModel> one = MakeSmartPtr(new GameBinModel(*oneSided));
    const SmartPtr<GameBinModel> two = MakeSmartPtr(new GameBinModel(*twoSided));
    // Half a turn about y, then one to the left and one to the right.
    Matrix44 left = MakeScaleMatrix(-1.0f, 1.0f, -1.0f);
    // Negating x and z together is a rotation and not a mirroring, so the triangles keep their
    // winding and the camera really sees their backs. The translations go into m[12] afterwards,
    // which leaves the turn itself untouched.
    Matrix44 right = left;
    left.m[12] = -1.0f;
    right.m[12] = 1.0f;
    one->SetWorld(left);
    two->SetWorld(right);
    ReportCapture quiet;
    scene->AddBinModel(one);
    scene->AddBinModel(two);
    Draw(*scene);
    // The one-sided quad lies exactly here, so black means that it was culled.
    EXPECT_EQ(At(-1.0f, 0.0f), kBlack);
    // Seen from behind, its normal faces away; a uniform probe lights it all the same.
    EXPECT_TRUE(PixelNear(At(1.0f, 0.0f), {0, 255, 0, 255}));
    m_display->EndFrame();
}

TEST_F(ZephraneSceneDraw, TheSamePixelsAfterTheContextIsLostAndRestored)
{
    const auto scene = Scene("white_context", {255, 255, 255});
    const auto red = VellumTest::QuadFile("models/red.binmodel", Vector3(1, 0, 0), 0.5f);
    const auto blue = VellumTest::QuadFile("models/blue.binmodel", Vector3(0, 0, 1), 0.5f, 0.5f);
    const SmartPtr<GameBinModel> back = MakeSmartPtr(new GameBinModel(*red));
    const SmartPtr<GameBinModel> front = MakeSmartPtr(new GameBinModel(*blue));
    // The nearer quad is moved half a unit to the right so that both stay partly visible: at x =
    // -0.25 the red one shows alone, at x = 0.25 the blue one covers it.
    Matrix44 shifted = Matrix44::Identity;
    shifted.m[12] = 0.5f;
    front->SetWorld(shifted);
    ReportCapture capture;
    scene->AddBinModel(back);
    scene->AddBinModel(front);
    Draw(*scene);
    // Four bytes for each pixel of the whole pbuffer, to match the RGBA read below.
    std::vector<u8> before(size_t(VellumTest::kPbufferWidth) * VellumTest::kPbufferHeight * 4);
    glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 before.data());
    EXPECT_TRUE(PixelNear(At(-0.25f, 0.0f), {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(At(0.25f, 0.0f, 0.5f), {0, 0, 255, 255})) << "the nearer quad hides the farther";
    m_display->EndFrame();

    // The loss takes the GL objects away while the scene, its models and their materials live on.
    // Nothing is added to the scene again before the second draw, so everything has to come back
    // from what these objects still hold.
    GLES2ContextListener::NotifyContextLost(m_display);
    auto* material =
        dynamic_cast<Zephrane_CoreMaterial_Static*>(back->GetSurfaces()[0].m_renderMaterial.get());
    // The cast gives null if the surface carries another kind of material, and the checks below
    // would then dereference it.
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(material->IsUploaded());
    GLES2ContextListener::NotifyContextRestored(m_display);
    // Recovery takes two steps: the notification rebuilds the program at once, and the buffers are
    // there again after the next draw. That is why IsUploaded is checked only once Draw has run.
    EXPECT_FALSE(material->IsDirty()) << "the restore rebuilt the program";

    Draw(*scene);
    EXPECT_TRUE(material->IsUploaded());
    std::vector<u8> after(before.size());
    glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 after.data());
    // Compared byte for byte and without tolerance: the same scene drawn twice in the same way
    // must give the same image, so any state that was not restored shows up.
    EXPECT_EQ(after, before);
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Error();
    m_display->EndFrame();
}

TEST_F(ZephraneSceneDraw, AStaticMeshUploadsItsEightOctantListsEndToEnd)
{
    // 600 vertices: 200 triangles, so every octant's list holds 600 indices.
    auto file = std::make_unique<BinModelFile>();
    auto mesh = std::make_unique<BinModelFileMesh>();
    for (int i = 0; i < 600; ++i)
    {
        BinModelVertex vertex{};
        // The remainders by 7, 5 and 3 spread the vertices over a small block, so the triangles
        // have different places to be sorted by.
        vertex.position = Vector3(float(i % 7) * 0.01f, float(i % 5) * 0.01f, float(i % 3) * 0.01f);
        vertex.colour = Vector4T<float>(1, 1, 1, 1);
        mesh->m_vertices.push_back(vertex);
        mesh->m_bounds.AddPoint(vertex.position);
    }
    // Finalise builds the eight sorted triangle lists. It has to run before the model is made,
    // because a mesh without lists has no indices to draw.
    ASSERT_TRUE(mesh->Finalise());
    file->AddMesh(std::move(mesh));
    const auto scene = Scene("white_octants", {255, 255, 255});
    const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
    ReportCapture quiet;
    scene->AddBinModel(model);
    // The buffer sizes are read after a draw, by which time the mesh has been uploaded.
    Draw(*scene);
    m_display->EndFrame();
    auto* material =
        dynamic_cast<Zephrane_CoreMaterial_Static*>(model->GetSurfaces()[0].m_renderMaterial.get());
    ASSERT_NE(material, nullptr);
    // An index takes two bytes, so one list is 600 * 2 = 1200 bytes long and octant 5 begins at 5
    // * 1200 = 6000.
    EXPECT_EQ(material->GetIndexByteOffset(5), 6000u);
    EXPECT_EQ(material->GetIndexCount(5), 600u);
    // Eight lists of 1200 bytes make 9600, which is 16 bytes for each vertex.
    EXPECT_EQ(VellumTest::GLBufferSize(GL_ELEMENT_ARRAY_BUFFER, material->GetIndexBuffer()), 16 * 600);
    // A static vertex is 48 bytes: its uv begins at byte 40 and takes two floats.
    EXPECT_EQ(VellumTest::GLBufferSize(GL_ARRAY_BUFFER, material->GetVertexBuffer()), 48 * 600);
}

TEST_F(ZephraneSceneDraw, TheSpecularSkyMapTakesTheFirstFreeTextureUnit)
{
    // Uniform textures, so only the unit each sampler reads decides the colour.
    const auto uniform = [](int size, std::array<u8, 3> rgb) {
        return VellumTest::Tex3RGB(size, size,
                                   VellumTest::ProbePixels(size, [rgb](int, int) { return rgb; }));
    };
    s_sources->Put("sky/units_specular.tex", uniform(4, {0, 100, 0}));
    s_sources->Put("sky/units_dark.tex", uniform(32, {0, 0, 0}));
    s_sources->Put("sky/units_white.tex", uniform(32, {255, 255, 255}));
    s_sources->Put("textures/units_red.tex", uniform(4, {255, 0, 0}));
    struct Case
    {
        const char* label;
        const char* diffuseSky;
        const char* texture; // empty: no diffuse texture, so the sky map takes unit 0
        float specularLevel;
        Pixel expected;
    };
    // The specular sky map is added in proportion to the level: 1.0 gives green 100 and 0.5 gives
    // 50. The dark probe in the first row removes the diffuse part, so what remains is the sky
    // map. In the second row the red must come from the texture and the green from the sky map;
    // samplers reading each other's unit would turn that around. Level 0 leaves the sky map out
    // altogether.
    const Case cases[] = {
        {"sky map alone", "sky/units_dark.tex", "", 1.0f, {0, 100, 0, 255}},
        {"texture and sky map", "sky/units_white.tex", "textures/units_red.tex", 0.5f, {255, 50, 0, 255}},
        {"texture alone", "sky/units_white.tex", "textures/units_red.tex", 0.0f, {255, 0, 0, 255}},
    };
    for (const Case& c : cases)
    {
        // Built directly and not through Scene, which gives its scenes no specular sky map.
        GameScene_Zephrane scene(AsciiString(c.diffuseSky), AsciiString("sky/units_specular.tex"), 1.0f);
        ReportCapture capture;
        scene.Init();
        scene.SetCamera(&m_camera);
        auto file = VellumTest::QuadFile("models/units.binmodel", Vector3(1, 1, 1));
        file->GetMesh(0)->m_material.SetDiffuseTexture(AsciiString(c.texture));
        file->GetMesh(0)->m_material.SetSpecularLevel(c.specularLevel);
        const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
        scene.AddBinModel(model);
        Draw(scene);
        EXPECT_TRUE(PixelNear(At(0.0f, 0.0f), c.expected)) << c.label;
        EXPECT_EQ(capture.Panics(), 0u) << c.label << capture.Error();
        m_display->EndFrame();
    }
}

TEST_F(ZephraneSceneDraw, ATranslucentMaterialBlendsWithoutWritingDepth)
{
    const auto scene = Scene("white_translucent", {255, 255, 255});
    auto file = VellumTest::QuadFile("models/glass.binmodel", Vector3(1, 1, 1));
    file->GetMesh(0)->m_material.SetOpacityLevel(0.5f);
    const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
    ReportCapture quiet;
    scene->AddBinModel(model);
    auto* material =
        dynamic_cast<Zephrane_CoreMaterial_Static*>(model->GetSurfaces()[0].m_renderMaterial.get());
    ASSERT_NE(material, nullptr);
    // The opacity of 0.5 has no effect until blending is enabled, and that switch is set here on
    // the render material, after the model was added and before the draw.
    material->SetOpacityBlend(true);
    // Blending by opacity does not turn the reversed octant off by itself, so it is switched off
    // by hand, as it is for materials with texture or vertex alpha.
    material->SetReverseViewOctant(false);
    Draw(*scene);
    // Half of white over black gives 127.5 in each colour channel, so the tolerance is a step
    // wider than elsewhere.
    EXPECT_TRUE(PixelNear(At(0.0f, 0.0f), {128, 128, 128, 255}, 4));
    // The display still holds what the last draw set, so the states are read before the frame
    // ends.
    EXPECT_TRUE(m_display->GetAlphaBlend());
    EXPECT_FALSE(m_display->GetDepthWrite());
    EXPECT_EQ(m_display->GetSrcBlend(), BLEND_SRCALPHA);
    EXPECT_EQ(m_display->GetDestBlend(), BLEND_INVSRCALPHA);
    m_display->EndFrame();
}

TEST_F(ZephraneSceneDraw, AnimatedModelsAreSubmittedBeforeStaticOnes)
{
    const auto scene = Scene("white_order", {255, 255, 255});
    const auto file = VellumTest::QuadFile("models/quad.binmodel", Vector3(1, 1, 1));
    const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
    const VellumTest::LoadedArm arm = VellumTest::LoadArmWithAnimations();
    ASSERT_NE(arm.model, nullptr);
    const SmartPtr<GameSkinModel> skin = arm.model->CreateGameSkinModel();
    ReportCapture quiet;
    // The static model is added first on purpose: the order found in the opaque list below then
    // cannot come from the order of adding.
    scene->AddBinModel(model);
    scene->AddSkinModel(skin);
    Draw(*scene);
    m_display->EndFrame();
    // One draw submits each model exactly once.
    EXPECT_EQ(skin->GetFrameCounter(), 1);
    EXPECT_EQ(model->GetAddCount(), 1);
    const DrawSurfaceList& opaque = scene->GetSceneGraph().GetOpaqueList();
    ASSERT_EQ(opaque.GetCount(), 2);
    // The list entries are identified by the address of their material, which each surface shares
    // with the model it came from.
    EXPECT_EQ(opaque.Get(0).m_material, skin->GetDrawSurfaces()[0].coreMaterial.get());
    EXPECT_EQ(opaque.Get(1).m_material, model->GetSurfaces()[0].m_renderMaterial.get());
}

TEST_F(ZephraneSceneDraw, AProgramTheShaderManagerDeletedIsNotUsedAndPreparingBuildsAnother)
{
    const auto scene = Scene("white_cleared", {255, 255, 255});
    const auto file = VellumTest::QuadFile("models/quad.binmodel", Vector3(1, 1, 1));
    const SmartPtr<GameBinModel> model = MakeSmartPtr(new GameBinModel(*file));
    ReportCapture quiet;
    scene->AddBinModel(model);
    auto* material =
        dynamic_cast<Zephrane_CoreMaterial_Static*>(model->GetSurfaces()[0].m_renderMaterial.get());
    ASSERT_NE(material, nullptr);

    // The programs are deleted behind the material's back, after the model was added. The draw
    // must notice that its program is gone and not use the stale pointer.
    GLES2ShaderManager::GetInstance().ClearPrograms();
    Draw(*scene);
    // The draw leaves the quad out and does not rebuild in the middle of a frame: it only drops
    // the program and marks the material dirty, for Prepare to act on.
    EXPECT_EQ(At(0.0f, 0.0f), kBlack);
    EXPECT_EQ(material->GetProgram(), nullptr);
    EXPECT_TRUE(material->IsDirty());
    m_display->EndFrame();

    // Prepare builds the program again, and the same model then draws without being added a second
    // time.
    material->Prepare();
    Draw(*scene);
    EXPECT_TRUE(PixelNear(At(0.0f, 0.0f), {255, 255, 255, 255}));
    m_display->EndFrame();
}

namespace
{
// Draws skinned materials with vertices and bone palettes made by hand, so that the result depends
// on the shader and the batching and not on a loaded model or an animation. AddSkinned supplies
// the material, Quad its vertices, and DrawBatches a frame that stays open for reading pixels.
class ZephraneSkinnedDraw : public ZephraneSceneDraw
{
protected:
    using Skinned = GameScene_Zephrane_CoreMaterial_Skinmodel;

    // The skinned material of a one-mesh animated model with the bone weights, added to the scene.
    Skinned* AddSkinned(GameScene_Zephrane& scene, s32 boneWeights)
    {
        auto file = std::make_unique<SkinModelFile>();
        file->SetName(AsciiString("models/skinned.skin"));
        auto mesh = std::make_unique<SkinModelFileMesh>();
        // The mesh has no vertices of its own. Its weight count is what matters here, and the
        // vertices come later through UploadVertices.
        mesh->m_weightsPerVertex = boneWeights;
        file->GetMeshes().push_back(std::move(mesh));
        // Replaces the model of an earlier call, so a test that calls this repeatedly first takes
        // the old one out of the scene.
        m_model = MakeSmartPtr(new GameSkinModel(*file));
        // The model was made from a reference to the file, so the file is kept for the whole test.
        // Moving the unique_ptr does not change the file's address.
        m_files.push_back(std::move(file));
        scene.AddSkinModel(m_model);
        // A borrowed pointer: the material belongs to the model's surface and is valid while that
        // model lives.
        return dynamic_cast<Skinned*>(m_model->GetDrawSurfaces()[0].coreMaterial.get());
    }

    // A white quad of side 1 about the origin facing +z, every corner with the same weights.
    static std::vector<Skinned::VertexFormat> Quad(const std::vector<float>& weights,
                                                   const std::vector<s32>& slots)
    {
        std::vector<Skinned::VertexFormat> vertices;
        // Two triangles, counter-clockwise as seen from +z: the first fills the lower right half
        // and the second the upper left. Vertices 0 to 2 and 3 to 5 can therefore be drawn as
        // separate batches.
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners)
        {
            // The count is the length of the weights. With empty vectors it is 0 and neither
            // pointer may be read.
            vertices.push_back(Skinned::MakeVertex(
                Vector3(0.5f * corner[0], 0.5f * corner[1], 0.0f), Vector3(0, 0, 1), weights.data(),
                slots.data(), s32(weights.size()), Vector4T<float>(1, 1, 1, 1), Vector2T<float>(0, 0)));
        }
        return vertices;
    }

    // A translation for row vectors, which keep it in the fourth row: m[12] moves along x and
    // m[13] along y.
    static Matrix44 Moved(float x, float y)
    {
        Matrix44 m = Matrix44::Identity;
        m.m[12] = x;
        m.m[13] = y;
        return m;
    }

    // One frame of the scene graph around the material's batched draw, as the scene's draw frames it.
    void DrawBatches(GameScene_Zephrane& scene, Skinned& material, const std::vector<Skinned::Batch>& batches)
    {
        // Batches are handed over between Begin, which sets the camera, and Render, which draws
        // them. The palettes are passed as bare pointers, so the caller keeps them alive for the
        // whole call. The frame is left open, as in Draw.
        m_display->BeginFrame();
        SceneCameraInfo camera;
        camera.view = m_camera.GetView().ToMatrix44();
        camera.projection = m_camera.GetProjection();
        camera.eyePosition = m_camera.GetPosition();
        camera.viewDirection = m_camera.GetTarget() - m_camera.GetPosition();
        SceneGraph& graph = scene.GetSceneGraph();
        graph.Begin(camera);
        Renderer::DrawSurface_Ref surface;
        surface.m_material = &material;
        material.DrawBatches(graph, surface, batches.data(), batches.size());
        graph.Render();
    }

    // Members are destroyed in reverse order, so with this one declared first the model goes
    // before the files it was made from.
    std::vector<std::unique_ptr<SkinModelFile>> m_files;
    SmartPtr<GameSkinModel> m_model;
};
} // namespace

TEST_F(ZephraneSkinnedDraw, EachWeightCountMovesTheQuadAsItsPaletteSays)
{
    struct Case
    {
        const char* label;
        s32 boneWeights;
        std::vector<float> weights;
        std::vector<s32> slots;
        Vector3 centre; // where the palette puts the quad's centre
    };
    // Entry 0 moves the quad one unit to the left, entry 1 one to the right and entry 2 up by 0.6,
    // so each mixture of weights lands at a place of its own.
    const Matrix44 palette[3] = {Moved(-1.0f, 0.0f), Moved(1.0f, 0.0f), Moved(0.0f, 0.6f)};
    // The centre is the weighted sum of the moves. With three weights x is -0.25 + 0.25 = 0 and y
    // is 0.5 * 0.6 = 0.3. With four, the vertex keeps 0.2, 0.6 and 0, which add up to 0.8; spread
    // to a full 1 they become 0.25, 0.75 and 0, so x is -0.25 + 0.75 = 0.5.
    const Case cases[] = {
        {"no weights: the first palette entry", 0, {}, {}, Vector3(-1.0f, 0.0f, 0.0f)},
        {"1 weight", 1, {1.0f}, {1}, Vector3(1.0f, 0.0f, 0.0f)},
        {"2 weights", 2, {0.5f, 0.5f}, {0, 1}, Vector3(0.0f, 0.0f, 0.0f)},
        {"3 weights", 3, {0.25f, 0.25f, 0.5f}, {0, 1, 2}, Vector3(0.0f, 0.3f, 0.0f)},
        // The vertex holds three weights; the shader spreads what a fourth would have had over them.
        {"4 weights", 4, {0.2f, 0.6f, 0.0f, 0.2f}, {0, 1, 2, 2}, Vector3(0.5f, 0.0f, 0.0f)},
    };
    const auto scene = Scene("white_skinned", {255, 255, 255});
    for (const Case& c : cases)
    {
        ReportCapture capture;
        Skinned* material = AddSkinned(*scene, c.boneWeights);
        ASSERT_NE(material, nullptr) << c.label;
        material->UploadVertices(Quad(c.weights, c.slots));
        // The batch starts at vertex 0, covers all six vertices and brings a palette of three
        // matrices.
        DrawBatches(*scene, *material, {{0, 6, palette, 3}});
        EXPECT_TRUE(PixelNear(At(c.centre.x, c.centre.y), {255, 255, 255, 255})) << c.label;
        // The quad reaches 0.5 to either side of its centre, so points 0.8 away must be empty.
        // Together the two checks pin down where it is and how wide.
        EXPECT_EQ(At(c.centre.x + 0.8f, c.centre.y), kBlack) << c.label;
        EXPECT_EQ(At(c.centre.x - 0.8f, c.centre.y), kBlack) << c.label;
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << c.label << capture.Error();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.label;
        m_display->EndFrame();
        // Taken out before the next case replaces m_model, or the old model would stay in the
        // scene.
        scene->RemoveSkinModel(m_model);
    }
}

TEST_F(ZephraneSkinnedDraw, BatchesBeyondTheBoneLimitOrTheVerticesAreLeftOut)
{
    const auto scene = Scene("white_batches", {255, 255, 255});
    ReportCapture capture;
    Skinned* material = AddSkinned(*scene, 1);
    ASSERT_NE(material, nullptr);
    const int limit = GLES2ShaderManager::GetInstance().GetMaxTotalBones();
    // One matrix more than the driver allows, all of them the same move, so that the limit can be
    // crossed by one and later met exactly.
    std::vector<Matrix44> palette(size_t(limit) + 1, Moved(1.0f, 0.0f));
    material->UploadVertices(Quad({1.0f}, {0}));
    // The first batch has one bone too many. The second starts at vertex 3 and asks for six, which
    // would end at vertex 9 where just 6 were uploaded.
    DrawBatches(*scene, *material, {{0, 6, palette.data(), limit + 1}, {3, 6, palette.data(), 1}});
    // Either batch would have drawn here if it had been let through.
    EXPECT_EQ(At(1.0f, 0.0f), kBlack);
    size_t leftOut = 0;
    for (const VellumTest::CapturedReport& report : capture.Reports())
    {
        // Reports are counted by a part of their text, so other messages do not disturb the count.
        leftOut += report.message.find("is left out") != std::string::npos ? 1u : 0u;
    }
    EXPECT_EQ(leftOut, 2u) << capture.Output();
    m_display->EndFrame();

    // Two batches of one triangle each, each with its own palette.
    const Matrix44 left = Moved(-1.0f, 0.0f);
    // A palette of exactly the limit is accepted. The second batch brings a single matrix, and its
    // triangle must not be drawn with the palette the first one left behind.
    DrawBatches(*scene, *material, {{0, 3, palette.data(), limit}, {3, 3, &left, 1}});
    // The point (0.3, -0.3) lies inside the lower right triangle, and the move by +1 takes it to
    // 1.3. In the next line (-0.3, 0.3) lies in the upper left triangle and goes to -1.3.
    EXPECT_TRUE(PixelNear(At(1.3f, -0.3f), {255, 255, 255, 255})) << "the first triangle, moved right";
    EXPECT_TRUE(PixelNear(At(-1.3f, 0.3f), {255, 255, 255, 255})) << "the second triangle, moved left";
    // This is (-0.3, 0.3) moved by +1, the place where the second triangle would land if it were
    // drawn with the first batch's palette.
    EXPECT_EQ(At(0.7f, 0.3f), kBlack) << "where the second triangle would be, unmoved";
    m_display->EndFrame();
}

TEST_F(ZephraneSkinnedDraw, TheSameSkinnedPixelsAfterTheContextIsLostAndRestored)
{
    const auto scene = Scene("white_skinned_context", {255, 255, 255});
    ReportCapture capture;
    Skinned* material = AddSkinned(*scene, 2);
    ASSERT_NE(material, nullptr);
    // Equal weights average the two moves: x is (0 + 1) / 2 = 0.5 and y stays 0.5.
    const Matrix44 palette[2] = {Moved(0.0f, 0.5f), Moved(1.0f, 0.5f)};
    material->UploadVertices(Quad({0.5f, 0.5f}, {0, 1}));
    DrawBatches(*scene, *material, {{0, 6, palette, 2}});
    EXPECT_TRUE(PixelNear(At(0.5f, 0.5f), {255, 255, 255, 255}));
    m_display->EndFrame();

    GLES2ContextListener::NotifyContextLost(m_display);
    EXPECT_FALSE(material->IsUploaded());
    // Unlike the buffers, which come back with the next draw, the program has to be there again as
    // soon as the restore has been notified.
    EXPECT_EQ(material->GetProgram(), nullptr);
    GLES2ContextListener::NotifyContextRestored(m_display);
    ASSERT_NE(material->GetProgram(), nullptr);

    // UploadVertices is not called again, so the material must have kept its own copy of the
    // vertices to fill the new buffer from.
    DrawBatches(*scene, *material, {{0, 6, palette, 2}});
    EXPECT_TRUE(material->IsUploaded());
    EXPECT_TRUE(PixelNear(At(0.5f, 0.5f), {255, 255, 255, 255}));
    EXPECT_EQ(At(-0.5f, 0.5f), kBlack);
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Error();
    m_display->EndFrame();
}

namespace
{
// The point (row vector) moved by the matrix.
Vector3 Moved(const Vector3& p, const Matrix44& m)
{
    // The point counts as having w = 1, so the translation in m[12] to m[14] is added in full, and
    // there is no division by w, which an affine bone matrix does not need.
    return Vector3(p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
                   p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
                   p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]);
}
} // namespace

TEST_F(ZephraneSceneDraw, TheSkinnedArmFollowsItsPoseBesideAStaticModelAndDrawsTheSameAfterAContextLoss)
{
    // The arm five times as thick (one unit), white and without specular, read back from its file with the
    // driver's bone limit; "raise" at one frame per second.
    const auto uniform = [](std::array<u8, 3> rgb)
    { return VellumTest::Tex3RGB(4, 4, VellumTest::ProbePixels(4, [rgb](int, int) { return rgb; })); };
    s_sources->Put("textures/arm_white.tex", uniform({255, 255, 255}));
    SkinModelWriter::Model written = VellumTest::SkinnedArmModel();
    for (SkinModelVertex& vertex : written.meshes[0].vertices)
    {
        // Thickness is along y, so the length of the arm and the places of its joints along x stay
        // as they are.
        vertex.position.y *= 5.0f;
    }
    written.meshes[0].material.SetDiffuseTexture("textures/arm_white.tex");
    written.meshes[0].material.SetDiffuseColour(Vector3(1, 1, 1));
    written.meshes[0].material.SetSpecularLevel(0.0f);
    std::vector<u8> bytes;
    SkinModelWriter::Write(written, bytes);
    const s32 boneLimit = GLES2ShaderManager::GetInstance().GetMaxTotalBones();
    // The loader gets the driver's limit so that it can cut the mesh into batches that fit. The
    // loop over the draw batches checks this, because a batch with more bones would be left out of
    // the drawing.
    const std::unique_ptr<SkinModelFile> arm =
        SkinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), "models/thick_arm.skin", boneLimit);
    ASSERT_NE(arm, nullptr);
    const std::vector<u8> raiseBytes = VellumTest::RaiseAnimationBytes();
    const auto raise = AnimDataFile::LoadFromMemory(raiseBytes.data(), u32(raiseBytes.size()), "anims/raise");
    ASSERT_NE(arm->AddAnimationFromAnimDataFile(raise.get(), false), nullptr);
    for (const auto& batch : arm->GetMeshes()[0]->m_drawBatches)
    {
        EXPECT_LE(s32(batch->palette.size()), boneLimit);
    }

    // A cyan-tinted probe: the white arm shows the probe's colour, the yellow quad its green.
    const auto scene = Scene("cyan_skinned", {128, 255, 255});
    // White times the probe. The quad has no blue of its own, so under the same light it shows
    // (128, 255, 0).
    const Pixel armColour = {128, 255, 255, 255};
    const auto quadFile = VellumTest::QuadFile("models/corner.binmodel", Vector3(1, 1, 0), 0.5f);
    const SmartPtr<GameBinModel> quad = MakeSmartPtr(new GameBinModel(*quadFile));
    quad->SetWorld(Translation(Vector3(-4.0f, -2.0f, 0.0f)));
    const SmartPtr<GameSkinModel> model = arm->CreateGameSkinModel();
    ASSERT_TRUE(model);
    const Vector3 shoulder(-1.0f, 1.0f, 0.0f);
    model->SetWorldMatrix(Translation(shoulder));
    ReportCapture capture;
    scene->AddBinModel(quad);
    scene->AddSkinModel(model);
    ASSERT_TRUE(model->PlayAnimation(AsciiString("raise"), 0.0f, 1.0f, true, 0, true));

    // Where the pose puts the middle of the hand's triangle, in world space.
    const Vector3 hand(7.0f / 3.0f, 1.0f / 3.0f, 0.0f);
    // The lambda reads the pose at the moment it is called, so the same call gives the resting
    // hand now and the raised one after the update. The bone matrix works in the model's space,
    // and the model's world matrix is a pure translation, so adding the shoulder completes the way
    // into the world.
    const auto handInWorld = [&]()
    { return Moved(hand, model->GetPose()->m_renderSpaceBones[3]) + shoulder; };

    // The difference is taken because the counter may already hold draws from before this frame.
    // One draw is expected for the quad and one for each batch of the arm.
    const u32 callsBefore = DisplayManager::GetFrameDrawCalls();
    Draw(*scene);
    EXPECT_EQ(DisplayManager::GetFrameDrawCalls() - callsBefore,
              1u + u32(arm->GetMeshes()[0]->m_drawBatches.size()))
        << "every draw is counted, so the frame is presented";
    const Vector3 restingHand = handInWorld();
    // In the bind pose the bone leaves the point where it is: x is 7/3 - 1 = 4/3.
    EXPECT_NEAR(restingHand.x, 1.0f + 1.0f / 3.0f, 1e-4f) << "frame 0 is the bind pose";
    EXPECT_TRUE(PixelNear(At(restingHand.x, restingHand.y), armColour));
    EXPECT_TRUE(PixelNear(At(-4.0f, -2.0f), {128, 255, 0, 255}));
    m_display->EndFrame();

    // Halfway between frames 1 and 2: the shoulder turned by 45 degrees, the hand swung down.
    scene->Update(1.5f);
    Draw(*scene);
    const Vector3 raisedHand = handInWorld();
    // A clockwise turn by 45 degrees takes (x, y) to (x + y, y - x) times the square root of one
    // half. For the hand that is about (1.886, -1.414), and with the shoulder added about (0.886,
    // -0.414).
    EXPECT_NEAR(raisedHand.x, shoulder.x + (hand.x + hand.y) * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(raisedHand.y, shoulder.y + (hand.y - hand.x) * std::sqrt(0.5f), 1e-3f);
    EXPECT_TRUE(PixelNear(At(raisedHand.x, raisedHand.y), armColour)) << "the hand is where the pose says";
    // An arm drawn with the palette of the earlier frame would still cover this point.
    EXPECT_EQ(At(restingHand.x, restingHand.y), kBlack) << "and no longer where it was";
    EXPECT_TRUE(PixelNear(At(-4.0f, -2.0f), {128, 255, 0, 255}));
    std::vector<u8> before(size_t(VellumTest::kPbufferWidth) * VellumTest::kPbufferHeight * 4);
    glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 before.data());
    m_display->EndFrame();

    GLES2ContextListener::NotifyContextLost(m_display);
    auto* material = dynamic_cast<GameScene_Zephrane_CoreMaterial_Skinmodel*>(
        model->GetDrawSurfaces()[0].coreMaterial.get());
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(material->IsUploaded());
    GLES2ContextListener::NotifyContextRestored(m_display);
    // There is no Update between the two draws, so the animation stands at the same time and the
    // images can be compared exactly. The bent pose also shows that the bone palettes reach the
    // rebuilt program, which the bind pose could not.
    Draw(*scene);
    EXPECT_TRUE(material->IsUploaded());
    std::vector<u8> after(before.size());
    glReadPixels(0, 0, VellumTest::kPbufferWidth, VellumTest::kPbufferHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 after.data());
    EXPECT_EQ(after, before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // A batch that is left out would be missing from both images alike, so the comparison alone
    // would not notice it.
    EXPECT_FALSE(capture.MessageContains("is left out")) << capture.Output();
    EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Error();
    m_display->EndFrame();
}
