// The model cache: names normalised and lower-cased before the loader is chosen by extension, a new model
// for every load, the held list, over-long names refused; and a model converted by meshc from a glTF file
// loaded by name and drawn on the EGL pbuffer, also after the GL context is rebuilt.
#include "engine/display/displaymanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/mesh/modelcache.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texturemanager.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/renderer/binmodel/gltftestmodel.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Pixel = std::array<int, 4>;

class ModelCacheTest : public VellumTest::GLTest
{
protected:
    static void PutFile(const std::string& name, const std::string& bytes) { s_sources->Put(name, bytes); }

    // A bin model of one triangle, whose mesh is named after the file.
    static std::string TriangleFile(const char* meshName)
    {
        BinModelFile file;
        BinModelFileMesh* mesh = file.AddMesh(std::make_unique<BinModelFileMesh>());
        mesh->m_name = AsciiString(meshName);
        mesh->m_material.SetName(AsciiString("plain"));
        mesh->m_vertices.resize(3);
        mesh->m_vertices[1].position = Vector3T<float>(1, 0, 0);
        mesh->m_vertices[2].position = Vector3T<float>(0, 1, 0);
        std::vector<u8> bytes;
        EXPECT_TRUE(BinModelWriter::Write(file, std::vector<BinModelWriter::Node>(1), bytes));
        return std::string(bytes.begin(), bytes.end());
    }

    static SmartPtr<Model> Load(const std::string& name)
    {
        return ModelCache::GetInstance().Load(AsciiString(name.c_str()));
    }
};

TEST_F(ModelCacheTest, NamesAreNormalisedAndLowerCasedBeforeTheLoaderIsChosen)
{
    PutFile("models/fruit/slice_fx.binmodel", TriangleFile("slice"));
    PutFile("models/fruit/other.binmodel", TriangleFile("other"));
    PutFile("models/fruit/other.mmd", "typed model");
    const struct
    {
        const char* name;
        const char* modelName; // null: no model
        const char* log;       // null: nothing reported
    } cases[] = {
        // No extension: no file of that name, so the stem with ".binmodel".
        {"Models/Fruit/Slice_FX", "models\\fruit\\slice_fx.binmodel", nullptr},
        // The bin model extension in any case goes straight to the bin model builder.
        {"MODELS\\FRUIT\\SLICE_FX.BINMODEL", "models\\fruit\\slice_fx.binmodel", nullptr},
        // "." and ".." resolved first; another extension whose file is absent falls back to the stem.
        {"models/./x/../fruit/Slice_fx.obj", "models\\fruit\\slice_fx.binmodel", nullptr},
        // A dot in a folder name is no extension.
        {"models/fruit.v2/../fruit/other", "models\\fruit\\other.binmodel", nullptr},
        // A file of another type that exists goes to the mesh resource reader, which refuses this one.
        {"models/fruit/other.MMD", nullptr, "MeshFactory::LoadModel> Failed to load the resource: models\\fruit\\other.mmd"},
        {"models/fruit/absent", nullptr, nullptr},
        {"", nullptr, "ModelCache::Load> A model without a name is refused."},
    };
    {
        // The default effect's first load reports its shaders; the cases below see only their own reports.
        ReportCapture quiet;
        ASSERT_TRUE(Load("models/fruit/other.binmodel"));
    }
    for (const auto& c : cases)
    {
        ReportCapture capture;
        const SmartPtr<Model> model = Load(c.name);
        if (c.modelName != nullptr)
        {
            ASSERT_TRUE(model) << c.name;
            EXPECT_STREQ(model->GetName().c_str(), c.modelName) << c.name;
        }
        else
        {
            EXPECT_FALSE(model) << c.name;
        }
        if (c.log != nullptr)
        {
            EXPECT_TRUE(capture.MessageContains(c.log)) << c.name << ": " << capture.Error();
        }
        else
        {
            EXPECT_EQ(capture.Reports().size(), 0u) << c.name << ": " << capture.Error();
        }
    }
}

TEST_F(ModelCacheTest, EveryLoadBuildsANewModelAndTheHeldListIsSeparate)
{
    PutFile("models/twice.binmodel", TriangleFile("twice"));
    ModelCache& cache = ModelCache::GetInstance();
    SmartPtr<Model> first = Load("models/twice");
    const SmartPtr<Model> second = Load("Models/Twice.binmodel");
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get()) << "two users of one name must not share meshes";
    EXPECT_EQ(first->GetName(), second->GetName());

    // Load neither looks into nor adds to the held list.
    EXPECT_EQ(cache.GetHeldCount(), 0u);
    EXPECT_FALSE(cache.FindByName(first->GetName()));
    cache.Add(first);
    cache.Add(SmartPtr<Model>());
    EXPECT_EQ(cache.GetHeldCount(), 1u);
    EXPECT_EQ(cache.Find(first).Get(), first.Get());
    EXPECT_FALSE(cache.Find(second));
    EXPECT_EQ(cache.FindByName(AsciiString("models\\twice.binmodel")).Get(), first.Get());
    EXPECT_FALSE(cache.FindByName(AsciiString("models/twice.binmodel"))) << "compared exactly";
    EXPECT_NE(Load("models/twice").Get(), first.Get());

    // The held reference keeps the model alive after its loader lets go, until it is removed.
    Model* const raw = first.Get();
    first = SmartPtr<Model>();
    EXPECT_EQ(cache.FindByName(AsciiString("models\\twice.binmodel")).Get(), raw);
    cache.Remove(second);
    EXPECT_EQ(cache.GetHeldCount(), 1u);
    cache.Remove(cache.FindByName(AsciiString("models\\twice.binmodel")));
    EXPECT_EQ(cache.GetHeldCount(), 0u);
    cache.Add(second);
    cache.ReleaseAll();
    EXPECT_EQ(cache.GetHeldCount(), 0u);
}

TEST_F(ModelCacheTest, NamesLongerThanTheBufferAreRefused)
{
    PutFile("models/long.binmodel", TriangleFile("long"));
    // "./" parts vanish in normalisation: only the normalised length counts.
    std::string padded;
    while (padded.size() < 2000)
    {
        padded += "./";
    }
    const SmartPtr<Model> model = Load(padded + "models/long");
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->GetName().c_str(), "models\\long.binmodel");

    for (size_t length : {511u, 512u, 513u, 5000u})
    {
        const std::string name = "models/" + std::string(length - 7, 'a');
        ReportCapture capture;
        EXPECT_FALSE(Load(name)) << length;
        const std::string refusal = "ModelCache::Load> A model name of " + std::to_string(length) +
                                    " characters is refused; at most 511 fit.";
        EXPECT_EQ(capture.MessageContains(refusal.c_str()), length > 511) << length << ": " << capture.Error();
    }
}

// A cube and its child triangle converted from glTF by meshc, loaded by name and drawn in the colours of its
// vertices times its texture.
TEST_F(ModelCacheTest, ModelConvertedByMeshcDrawsUnderTheCameraAlsoAfterContextLoss)
{
    VellumTest::ToolRunner meshc("meshc");
    ASSERT_TRUE(meshc.Found());
    meshc.WriteFile("cube.gltf", VellumTest::CubeAndLeafGltf());
    const VellumTest::ToolResult result = meshc.Run("cube.gltf cube.binmodel");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string bytes = meshc.ReadFile("cube.binmodel");
    PutFile("models/crate.binmodel", bytes);
    const std::unique_ptr<BinModelFile> file =
        BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), AsciiString("crate"));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMeshCount(), 2u);
    const Vector4T<float> leafColour = file->GetMesh(1)->m_vertices[0].colour;

    // The cube's texture: one yellow texel, so red and green pass and blue does not.
    const u8 yellow[4] = {255, 255, 0, 255};
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 1, 1, 1, 1);
    const SmartPtr<Texture> texture = TextureManager::GetInstance().LoadFromSource(
        "textures/crate.png", SmartPtr<TextureSource>(new MemoryBlockTextureSource(info, yellow, 4, "crate")));
    ASSERT_TRUE(texture);

    const SmartPtr<Model> model = Load("Models/Crate");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->GetMeshCount(), 2u);

    VellumCamera camera;
    VellumTest::SetUpPerspectiveScene(*m_display, camera, true);
    // The cube's +z face (colour 0.8, 0.2, 0.5) at z = -4 faces the camera; the child triangle spans (0, 2)
    // to (1, 3) at z = -5, beside it; nothing else is drawn.
    const Pixel face = {204, 51, 0, 255};
    const Pixel leaf = {int(leafColour.x * 255.0f + 0.5f), int(leafColour.y * 255.0f + 0.5f),
                        int(leafColour.z * 255.0f + 0.5f), 255};
    const Pixel black = {0, 0, 0, 255};
    const auto near = [](const Pixel& actual, const Pixel& expected)
    {
        for (int c = 0; c < 4; ++c)
        {
            if (std::abs(actual[c] - expected[c]) > 2)
            {
                return ::testing::AssertionFailure() << "(" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                     << ", " << actual[3] << ")";
            }
        }
        return ::testing::AssertionSuccess();
    };
    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 1)
        {
            ReportCapture quiet;
            GLES2ContextListener::NotifyContextLost(m_display);
            GLES2ContextListener::NotifyContextRestored(m_display);
            VellumTest::SetUpPerspectiveScene(*m_display, camera, true);
        }
        ReportCapture capture;
        m_display->BeginFrame();
        model->Draw(Matrix44::Identity);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_TRUE(near(VellumTest::PixelUnder(camera, 0.0f, 0.0f, -4.0f), face)) << pass;
        EXPECT_TRUE(near(VellumTest::PixelUnder(camera, 0.25f, 2.25f, -5.0f), leaf)) << pass;
        EXPECT_TRUE(near(VellumTest::PixelUnder(camera, 2.5f, 0.0f, -4.0f), black)) << pass;
        EXPECT_TRUE(near(VellumTest::PixelUnder(camera, 0.75f, 2.75f, -5.0f), black)) << pass;
        m_display->EndFrame();
        EXPECT_EQ(capture.Reports().size(), 0u) << capture.Error();
    }
}
} // namespace
