// The zephrane scene: its default lights, its lighting set-up from the sky maps, the default texture, the
// model lists with the core materials it attaches, the per-frame update and a draw without a camera.
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"
#include "engine/renderer/scenegraph/zephrane/zephranecorematerialstatic.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/texturemanager.h"
#include "engine/texture/texturesourcelock.h"
#include "tests/engine/renderer/scenegraph/zephrane/zephranetestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Counts the captured reports whose whole text equals the message. The tests below drive the scene
// through Init, the add and remove calls, Update and Draw, and use such counts to tell one report
// from several, which a plain check for presence cannot do.
int Count(const ReportCapture& capture, const char* message)
{
    int count = 0;
    for (const VellumTest::CapturedReport& report : capture.Reports())
    {
        count += report.message == message ? 1 : 0;
    }
    return count;
}

// Builds on the GL fixture because adding a model prepares its materials, which includes building
// their programs. The models made here are small and need no files from disk.
class ZephraneScene : public VellumTest::GLTest
{
protected:
    // Each call makes a new instance, so two calls with the same file give two models that the
    // scene tells apart.
    SmartPtr<GameBinModel> BinModel(const BinModelFile& file) { return MakeSmartPtr(new GameBinModel(file)); }

    // An animated model of a file (kept by the fixture) with two meshes of 3 and 1 bone weights and one
    // layer playing nothing.
    SmartPtr<GameSkinModel> SkinModel(const char* name)
    {
        // The file has no animations, so CreateGameSkinModel would refuse it; the instance is
        // constructed directly instead.
        auto file = std::make_unique<SkinModelFile>();
        file->SetName(AsciiString(name));
        file->AddRootBone();
        const char* meshNames[2] = {"arm", "hand"};
        const s32 weights[2] = {3, 1};
        for (int i = 0; i < 2; ++i)
        {
            auto mesh = std::make_unique<SkinModelFileMesh>();
            mesh->m_name = meshNames[i];
            // The two meshes use different numbers of weights, so a material given the wrong
            // mesh's number is noticed.
            mesh->m_weightsPerVertex = weights[i];
            file->GetMeshes().push_back(std::move(mesh));
        }
        file->AddDefaultLayer(AsciiString("default"));
        // The file is stored before the instance is made, because the instance is built on a
        // reference to it and must not outlast it. The unique_ptr keeps the file's address
        // unchanged when the vector grows.
        m_skinFiles.push_back(std::move(file));
        return MakeSmartPtr(new GameSkinModel(*m_skinFiles.back()));
    }

    std::vector<std::unique_ptr<SkinModelFile>> m_skinFiles;
    // The quad's red is what the static material test expects to find copied.
    std::unique_ptr<BinModelFile> m_file = VellumTest::QuadFile("models/quad.binmodel", Vector3(1, 0, 0));
};

const char* const kAddedTwice =
    "Error - you added the same model to the scene twice.  You probably didn't mean "
    "to do this.  Create a new instance each time.";
} // namespace

// The constructor takes the sky map names but loads nothing: textures and coefficients stay empty
// until Init.
TEST_F(ZephraneScene, StartsWithThreeNormalisedLightsAndNothingLoaded)
{
    const GameScene_Zephrane scene(AsciiString("sky/diffuse.tex"), AsciiString("sky/specular.tex"), 1.0f);
    struct Expected
    {
        Vector3 direction;
        Colour colour;
    };
    // The directions are written unnormalised. (2, -1, -0.5) has length 2.291, so the light should
    // hold about (0.873, -0.436, -0.218).
    const Expected expected[3] = {{Vector3(0, 1, -1), Colour(255, 255, 240, 0)},
                                  {Vector3(2, -1, -0.5f), Colour(200, 200, 255, 0)},
                                  {Vector3(-2, -1, -0.5f), Colour(220, 220, 255, 0)}};
    ASSERT_EQ(scene.GetLights().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const GameScene_Zephrane_DirectionalLight& light = scene.GetLights()[i];
        EXPECT_TRUE(VellumTest::VectorsNear(light.Direction, Normalised(expected[i].direction))) << i;
        EXPECT_NEAR(light.Direction.Length(), 1.0f, 1e-6f);
        EXPECT_EQ(light.Colour, expected[i].colour) << i;
        EXPECT_EQ(light.SpecularColour, expected[i].colour) << i;
        EXPECT_EQ(light.Brightness, 1.0f);
    }
    EXPECT_EQ(scene.GetAmbientScale(), 1.0f);
    EXPECT_EQ(scene.GetElapsedTime(), 0.0);
    EXPECT_EQ(scene.GetCamera(), nullptr);
    EXPECT_EQ(scene.GetSHCoefficients(), nullptr);
    EXPECT_FALSE(scene.GetDefaultTexture());
}

// Missing sky maps do not stop Init. It leaves them and the coefficients null, so a user of the
// coefficients has to allow for that, and it still goes on to make the default texture.
TEST_F(ZephraneScene, InitWithoutSkyMapsStillPrintsBothLinesAndMakesTheMagentaDefaultTexture)
{
    GameScene_Zephrane scene(AsciiString("sky/absent_diffuse.tex"), AsciiString("sky/absent_specular.tex"),
                             1.0f);
    ReportCapture capture;
    scene.Init();
    EXPECT_NE(capture.Output().find("Building SH Maps..\nSH Maps Done\n"), std::string::npos)
        << capture.Output();
    EXPECT_FALSE(scene.GetDiffuseSkymap());
    EXPECT_FALSE(scene.GetSpecularSkymap());
    EXPECT_EQ(scene.GetSHCoefficients(), nullptr);

    ASSERT_TRUE(scene.GetDefaultTexture());
    // The texture manager knows the texture by name and returns the same object, not a second one.
    EXPECT_EQ(TextureManager::GetInstance().Find(GameScene_Zephrane::kDefaultTextureName).Get(),
              static_cast<Texture*>(scene.GetDefaultTexture().Get()));
    // The cast reaches the concrete texture, whose source holds the pixels.
    auto* texture = dynamic_cast<Texture2D_GLES2*>(scene.GetDefaultTexture().Get());
    ASSERT_NE(texture, nullptr);
    // The pixel data is reached through the lock and read while it is held.
    TextureSourceLock lock(texture->GetSource());
    ASSERT_TRUE(lock.IsLocked());
    const TextureInfo& info = lock.GetData()->m_info;
    EXPECT_EQ(info.width, 1u);
    EXPECT_EQ(info.height, 1u);
    EXPECT_EQ(info.format.channels[0].GetType(), TextureChannelType::Alpha);
    EXPECT_EQ(info.format.channels[3].GetType(), TextureChannelType::Blue);
    u32 size = 0;
    const u8* texel = lock.GetData()->GetLayer(0, 0, size);
    // One texel of four one-byte channels takes 4 bytes.
    ASSERT_EQ(size, 4u);
    u32 word = 0;
    // Copying the bytes avoids reading a byte pointer as a u32, which might be misaligned. The
    // comparison therefore uses the machine's own byte order.
    std::memcpy(&word, texel, 4);
    EXPECT_EQ(word, Colour(255, 0, 255, 255).GetRGBA());
}

TEST_F(ZephraneScene, InitBuildsTheCoefficientsFromTheDiffuseSkyMapTimesTheScale)
{
    // A sky of constant white has a known answer, so the result can be worked out by hand.
    const std::vector<u8> white = VellumTest::ProbePixels(64,
                                                          [](int, int) {
                                                              return std::array<u8, 3>{255, 255, 255};
                                                          });
    s_sources->Put("sky/white_diffuse.tex", VellumTest::Tex3RGB(64, 64, white));
    GameScene_Zephrane scene(AsciiString("sky/white_diffuse.tex"), AsciiString("sky/white_diffuse.tex"),
                             0.5f);
    ReportCapture quiet;
    scene.Init();
    ASSERT_TRUE(scene.GetDiffuseSkymap());
    EXPECT_TRUE(scene.GetSpecularSkymap());
    ASSERT_NE(scene.GetSHCoefficients(), nullptr);
    // The first coefficient of a constant 1 is the basis value 0.282095 times the sphere's area 4
    // pi, about 3.545. The scale of 0.5 makes it about 1.772.
    const float l00 = 0.5f * 0.282095f * 4.0f * 3.14159265f;
    // The sum over 64 x 64 pixels only approximates the integral, hence the tolerance of 5
    // percent, about 0.089. Red and blue agree because the sky is white.
    EXPECT_NEAR(scene.GetSHCoefficients()[0].x, l00, 0.05f * l00);
    EXPECT_NEAR(scene.GetSHCoefficients()[0].z, l00, 0.05f * l00);
}

// What counts as the same model is the instance, not its file: the second add of one object is
// refused and logged, while another instance of the same file is accepted.
TEST_F(ZephraneScene, AddingAModelTwiceLogsOnceAndKeepsOneEntry)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    const SmartPtr<GameBinModel> model = BinModel(*m_file);
    const SmartPtr<GameBinModel> sameFile = BinModel(*m_file);
    ReportCapture capture;
    scene.AddBinModel(model);
    scene.AddBinModel(model);
    scene.AddBinModel(sameFile);
    ASSERT_EQ(scene.GetBinModels().size(), 2u);
    EXPECT_EQ(scene.GetBinModels()[0].Get(), model.Get());
    EXPECT_EQ(scene.GetBinModels()[1].Get(), sameFile.Get());
    EXPECT_EQ(Count(capture, kAddedTwice), 1);

    const SmartPtr<GameSkinModel> skin = SkinModel("models/arm.skin");
    scene.AddSkinModel(skin);
    scene.AddSkinModel(skin);
    EXPECT_EQ(scene.GetSkinModels().size(), 1u);
    // The count includes the report for the static model above; animated models use the same text.
    EXPECT_EQ(Count(capture, kAddedTwice), 2);
}

TEST_F(ZephraneScene, ANullModelIsRefusedAndANullRemovalIgnored)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    ReportCapture capture;
    scene.AddBinModel(SmartPtr<GameBinModel>());
    scene.AddSkinModel(SmartPtr<GameSkinModel>());
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(scene.GetBinModels().empty());
    EXPECT_TRUE(scene.GetSkinModels().empty());
    scene.RemoveBinModel(SmartPtr<GameBinModel>());
    scene.RemoveSkinModel(SmartPtr<GameSkinModel>());
    // Still the two assertions from adding: removing null reports nothing.
    EXPECT_EQ(capture.Reports().size(), 2u);
}

TEST_F(ZephraneScene, EachStaticSurfaceGetsAPreparedStaticCoreMaterial)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    const SmartPtr<GameBinModel> model = BinModel(*m_file);
    ReportCapture quiet;
    scene.AddBinModel(model);
    auto* material =
        dynamic_cast<Zephrane_CoreMaterial_Static*>(model->GetSurfaces()[0].m_renderMaterial.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetScene(), &scene);
    // The material points back at its surface inside the model's own list, so it depends on that
    // element staying where it is.
    EXPECT_EQ(material->GetSurface(), &model->GetSurfaces()[0]);
    EXPECT_STREQ(material->GetName().c_str(), "Zephrane_CoreMaterial_STATIC");
    EXPECT_EQ(material->GetDiffuseColour(), Vector3(1, 0, 0)) << "the file material's properties are copied";
    EXPECT_NE(material->GetProgram(), nullptr) << "prepared: the program is built";
    // Copying properties and preparing are finished when AddBinModel returns, and the material is
    // left with no change pending.
    EXPECT_FALSE(material->IsDirty());
}

TEST_F(ZephraneScene, SkinnedSurfacesGetTheBoneWeightsOfTheirMesh)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    const SmartPtr<GameSkinModel> model = SkinModel("models/arm.skin");
    ReportCapture quiet;
    scene.AddSkinModel(model);
    // These are the numbers SkinModel gave to "arm" and "hand", in mesh order.
    const s32 expected[2] = {3, 1};
    for (size_t i = 0; i < 2; ++i)
    {
        auto* material = dynamic_cast<GameScene_Zephrane_CoreMaterial_Skinmodel*>(
            model->GetDrawSurfaces()[i].coreMaterial.get());
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetBoneWeightsUsed(), expected[i]);
        EXPECT_EQ(material->GetSurface(), &model->GetDrawSurfaces()[i]);
        EXPECT_EQ(material->GetScene(), &scene);
        EXPECT_NE(material->GetProgram(), nullptr);
    }
}

TEST_F(ZephraneScene, ReAddingAModelGivesItsSurfacesFreshMaterials)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    const SmartPtr<GameBinModel> model = BinModel(*m_file);
    ReportCapture quiet;
    scene.AddBinModel(model);
    const SceneMaterial* first = model->GetSurfaces()[0].m_renderMaterial.get();
    scene.RemoveBinModel(model);
    // Between removal and the next add the surface still holds a material tied to the scene it has
    // left.
    EXPECT_EQ(model->GetSurfaces()[0].m_renderMaterial.get(), first) << "removal keeps the material";
    // Keep the first one's memory taken so a fresh material cannot land at the same address.
    const auto firstMaterial = std::move(model->GetSurfaces()[0].m_renderMaterial);
    // The planted material has the expected type but was never given this scene, so the check of
    // the scene below tells it from one that AddBinModel made.
    model->GetSurfaces()[0].m_renderMaterial.reset(new Zephrane_CoreMaterial_Static(BinModelMaterial()));
    scene.AddBinModel(model);
    const SceneMaterial* second = model->GetSurfaces()[0].m_renderMaterial.get();
    EXPECT_NE(second, first);
    EXPECT_NE(dynamic_cast<const Zephrane_CoreMaterial_Static*>(second), nullptr);
    EXPECT_EQ(dynamic_cast<const Zephrane_CoreMaterial_Static*>(second)->GetScene(), &scene);
}

TEST_F(ZephraneScene, RemovingKeepsTheOthersInOrderAndAnAbsentModelIsReported)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    const SmartPtr<GameBinModel> models[3] = {BinModel(*m_file), BinModel(*m_file), BinModel(*m_file)};
    ReportCapture capture;
    for (const SmartPtr<GameBinModel>& model : models)
    {
        scene.AddBinModel(model);
    }
    // Removing the middle one shows that the gap is closed without moving the last model into the
    // wrong place.
    scene.RemoveBinModel(models[1]);
    ASSERT_EQ(scene.GetBinModels().size(), 2u);
    EXPECT_EQ(scene.GetBinModels()[0].Get(), models[0].Get());
    EXPECT_EQ(scene.GetBinModels()[1].Get(), models[2].Get());

    // The model is already gone, so this panics, names the model's file and leaves the list as it
    // was.
    scene.RemoveBinModel(models[1]);
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Did not find model models/quad.binmodel in the current render list to be "
                                   "removed from the game world"));
    EXPECT_EQ(scene.GetBinModels().size(), 2u);

    const SmartPtr<GameSkinModel> skin = SkinModel("models/arm.skin");
    // A model that was never added is treated like one removed twice.
    scene.RemoveSkinModel(skin);
    EXPECT_TRUE(
        capture.HasMessage("Did not find model models/arm.skin in the current render list to be removed "
                           "from the game world"));
}

TEST_F(ZephraneScene, UpdateAddsUpTheTimeAndAdvancesEveryAnimatedModel)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    const SmartPtr<GameSkinModel> models[3] = {SkinModel("a"), SkinModel("b"), SkinModel("c")};
    // The factor belongs to the model, so it changes that model's clock but not the scene's time
    // or the other models.
    models[1]->m_timeScale = 2.0f;
    ReportCapture quiet;
    for (const SmartPtr<GameSkinModel>& model : models)
    {
        scene.AddSkinModel(model);
    }
    scene.Update(0.25f);
    scene.Update(0.5f);
    // 0.25 + 0.5 is exact in binary, so no rounding enters. The second model gets 0.5 + 1.0 = 1.5,
    // and its clock runs although its layer plays nothing.
    EXPECT_DOUBLE_EQ(scene.GetElapsedTime(), 0.75);
    EXPECT_DOUBLE_EQ(models[0]->GetLayers()[0]->GetTime(), 0.75);
    EXPECT_DOUBLE_EQ(models[1]->GetLayers()[0]->GetTime(), 1.5);
    EXPECT_DOUBLE_EQ(models[2]->GetLayers()[0]->GetTime(), 0.75);
    EXPECT_EQ(scene.GetSkinModels().size(), 3u);
}

TEST_F(ZephraneScene, DrawingWithoutACameraIsReportedAndSubmitsNothing)
{
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    const SmartPtr<GameSkinModel> skin = SkinModel("a");
    ReportCapture capture;
    // A model is present, so a draw that went ahead would have something to submit.
    scene.AddSkinModel(skin);
    scene.Draw();
    EXPECT_EQ(capture.Assertions(), 1u);
    // The counter goes up with each submission, so 0 shows that Draw gave up before it reached the
    // model.
    EXPECT_EQ(skin->GetFrameCounter(), 0);
}
