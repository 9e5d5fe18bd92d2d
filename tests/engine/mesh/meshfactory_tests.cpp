// The mesh factory: its default vertex layout and material properties, bin model files built into models
// (bones, placements, materials, vertex conversion, refusals), and those models drawn on the EGL pbuffer with
// their textures, placeholders and vertex colours, also after the GL context is rebuilt.
#include "engine/basicgraphics/defaultindexstream.h"
#include "engine/basicgraphics/defaultvertexstream.h"
#include "engine/display/displaymanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/mesh/arrayvertexsource.h"
#include "engine/mesh/materialpropertywriter.h"
#include "engine/mesh/meshfactory.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/binmodel/binmodelwriter.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturemanager.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/engine/mesh/meshtestsupport.h"
#include "tests/engine/renderer/binmodel/binmodelbytes.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

using namespace Vellum;
using VellumTest::BinModelBytes;
using VellumTest::ReportCapture;

namespace
{
using Pixel = std::array<int, 4>;

TEST(MeshFactoryLayout, DefaultLayoutDescribesTheFortyEightByteVertex)
{
    struct Expected
    {
        const char* name;
        u32 count;
        u32 offset;
    };
    // Each offset is the previous one plus four bytes per float: 0 + 12 = 12, 12 + 12 = 24, 24 + 8
    // = 32. The colour's 16 bytes then end the vertex at 48, so the five vertices below take 240
    // bytes.
    const Expected expected[] = {{"Position", 3, 0}, {"Normal", 3, 12}, {"TexCoord0", 2, 24}, {"Diffuse", 4, 32}};
    const std::vector<VertexElement>& layout = MeshFactory::GetDefaultVertexLayout();
    ASSERT_EQ(layout.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(*layout[i].Name, expected[i].name);
        EXPECT_EQ(layout[i].Count, expected[i].count) << expected[i].name;
        EXPECT_EQ(layout[i].Type, VertexElement::Float) << expected[i].name;
        EXPECT_EQ(layout[i].Offset, expected[i].offset) << expected[i].name;
    }
    EXPECT_EQ(&MeshFactory::GetDefaultVertexLayout(), &layout) << "one process-wide layout";

    const SmartPtr<ArrayVertexSource> source = ArrayVertexSource::Create(MeshVertexList(5, MeshVertex{}), layout);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetStride(), 48u);
    EXPECT_EQ(source->GetDataSize(), 240u);
}

TEST(MeshFactoryLayout, ArraySourceRefusesLayoutsThatDoNotDescribeItsVertex)
{
    const std::vector<VertexElement>& good = MeshFactory::GetDefaultVertexLayout();
    std::vector<VertexElement> noPosition = good;
    // Count, type and offset stay those of the position, so the element's name is the only thing
    // wrong with this layout.
    noPosition[0] = VertexElement(GetStandardVertexElementName(StandardVertexElement::Tangent), 3,
                                  VertexElement::Float, 0);
    std::vector<VertexElement> short_ = good;
    short_.pop_back();
    std::vector<VertexElement> pastEnd = good;
    // Four floats from offset 40 would end at byte 56 of a 48-byte vertex.
    pastEnd[3].Offset = 40;
    ReportCapture quiet;
    for (const std::vector<VertexElement>* layout : {&noPosition, &short_, &pastEnd})
    {
        EXPECT_FALSE(ArrayVertexSource::Create(MeshVertexList(3, MeshVertex{}), *layout));
    }
}

// The material group alone, as the factory declares it.
SmartPtr<SharedEffectProperties> MaterialGroup()
{
    // The definitions come as a bare pointer whose length is kMaterialPropertyCount; the two must
    // change together. The set gets no parent, so lookups end in it.
    const EffectPropertyDefinition* definitions = MeshFactory::GetMaterialPropertyDefinitions();
    return MakeSmartPtr(new SharedEffectProperties(
        definitions, definitions + MeshFactory::kMaterialPropertyCount, SmartPtr<SharedEffectProperties>()));
}

TEST(MaterialPropertyWriter, LevelsAndColoursGiveTheSameProductInEitherOrder)
{
    // The writer has to keep both the level and the colour and write their product whichever
    // arrives last. If only the colour setters multiplied, the second round would leave "Ambience"
    // at (1, 0, 0) instead of (0.5, 0, 0).
    for (bool levelFirst : {true, false})
    {
        const SmartPtr<SharedEffectProperties> group = MaterialGroup();
        MaterialPropertyWriter writer;
        writer.Init(group);
        if (levelFirst)
        {
            writer.SetAmbientLevel(0.5f);
            writer.SetSpecularLevel(0.25f);
        }
        writer.SetAmbient(Vector3(1.0f, 0.0f, 0.0f));
        writer.SetSpecular(Vector3(0.0f, 1.0f, 1.0f));
        if (!levelFirst)
        {
            writer.SetAmbientLevel(0.5f);
            writer.SetSpecularLevel(0.25f);
        }
        writer.SetGloss(25.0f);
        writer.SetAlpha(0.75f);
        writer.SetDiffuse(Vector3(0.2f, 0.4f, 0.6f));
        EXPECT_EQ(group->GetProperty<Vector3>("Ambience"), Vector3(0.5f, 0.0f, 0.0f)) << levelFirst;
        EXPECT_EQ(group->GetProperty<Vector3>("Specular"), Vector3(0.0f, 0.25f, 0.25f)) << levelFirst;
        EXPECT_EQ(group->GetProperty<float>("SpecularStrength"), 25.0f) << "gloss is not divided";
        EXPECT_EQ(group->GetProperty<float>("Alpha"), 0.75f);
        EXPECT_EQ(group->GetProperty<Vector3>("Diffuse"), Vector3(0.2f, 0.4f, 0.6f));
    }

    // Init starts again from colours (0, 0, 0): a level alone then writes black.
    const SmartPtr<SharedEffectProperties> group = MaterialGroup();
    MaterialPropertyWriter writer;
    writer.Init(group);
    writer.SetAmbientLevel(2.0f);
    EXPECT_EQ(group->GetProperty<Vector3>("Ambience"), Vector3(0.0f, 0.0f, 0.0f));
}

const Pixel kBlackPixel = {0, 0, 0, 255};
const Pixel kRed = {255, 0, 0, 255};
const Pixel kGreen = {0, 255, 0, 255};
const Pixel kBlue = {0, 0, 255, 255};
// Half a quad's side. With centres at x = -1.2, 0 and 1.2 the quads cover -1.6 to -0.8, -0.4 to
// 0.4 and 0.8 to 1.6, which leaves gaps for the background checks.
const float kHalf = 0.4f;

// A quad of two triangles around the origin in the z = 0 plane, in one colour (0 to 1 per channel).
std::vector<BinModelVertex> Quad(const Vector4T<float>& colour)
{
    // Both triangles run counter-clockwise seen from positive z. Corners 0 and 3 are the same
    // point, as are 2 and 4, so six corners make four distinct vertices; the test of shared
    // corners relies on this.
    const float corners[6][2] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf},
                                 {-kHalf, -kHalf}, {kHalf, kHalf},  {-kHalf, kHalf}};
    std::vector<BinModelVertex> vertices(6);
    for (int i = 0; i < 6; ++i)
    {
        vertices[i].position = Vector3T<float>(corners[i][0], corners[i][1], 0.0f);
        vertices[i].normal = Vector3T<float>(0.0f, 0.0f, 1.0f);
        // The sign of the corner picks the edge of the texture, so the quad spans it exactly once,
        // from 0 to 1 each way.
        vertices[i].texCoord = Vector2T<float>(corners[i][0] > 0.0f ? 1.0f : 0.0f, corners[i][1] > 0.0f ? 1.0f : 0.0f);
        vertices[i].colour = colour;
    }
    return vertices;
}

class MeshFactoryTest : public VellumTest::GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The base set-up has to run first, since it provides the display. The camera and scene
        // are set up only when there is one.
        if (m_display != nullptr)
        {
            VellumTest::SetUpPerspectiveScene(*m_display, m_camera, false);
        }
    }

    // Stores the bytes under the name that LoadBinModel is later given. The string is built from a
    // range, so zero bytes inside the binary file do not cut it short.
    static void PutFile(const std::string& name, const std::vector<u8>& bytes)
    {
        s_sources->Put(name, std::string(bytes.begin(), bytes.end()));
    }

    // Three quads side by side, placed by their nodes: left a red-textured one in white vertex colours,
    // middle an untextured green one, right a blue one whose texture file is missing.
    static std::vector<u8> ThreeQuadsFile()
    {
        BinModelFile file;
        const struct
        {
            const char* name;
            const char* texture;
            Vector4T<float> colour;
        } meshes[] = {{"textured", "textures/meshfactory_red.tex", Vector4T<float>(1, 1, 1, 1)},
                      {"plain", "", Vector4T<float>(0, 1, 0, 1)},
                      {"missing", "textures/absent.tex", Vector4T<float>(0, 0, 1, 1)}};
        for (const auto& m : meshes)
        {
            // The file takes ownership of the mesh and hands back a plain pointer, which is good
            // only while the file lives.
            BinModelFileMesh* mesh = file.AddMesh(std::make_unique<BinModelFileMesh>());
            mesh->m_name = AsciiString(m.name);
            mesh->m_material.SetName(AsciiString(m.name) + "Material");
            if (m.texture[0] != 0)
            {
                mesh->m_material.SetDiffuseTexture(AsciiString(m.texture));
            }
            mesh->m_vertices = Quad(m.colour);
        }
        std::vector<BinModelWriter::Node> nodes(3);
        // A node's transform is nine values for the axes followed by three for the position, so
        // element 9 is the x position. The middle node keeps its default and stays at the origin.
        nodes[0].transform[9] = -1.2f;
        nodes[2].transform[9] = 1.2f;
        std::vector<u8> bytes;
        EXPECT_TRUE(BinModelWriter::Write(file, nodes, bytes));
        return bytes;
    }

    // A 1x1 texture of one colour, cached under name while the result is held.
    static SmartPtr<Texture> CacheTexture(const char* name, const u8 (&rgba)[4])
    {
        // One RGBA8888 pixel is four bytes, which is the size handed to the source below. The
        // cache name is the one the model file uses, so loading the model finds this texture
        // without a file behind it.
        const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 1, 1, 1, 1);
        SmartPtr<TextureSource> source(new MemoryBlockTextureSource(info, rgba, 4, name));
        return TextureManager::GetInstance().LoadFromSource(name, source);
    }

    // Where a world point lands on the pbuffer.
    Pixel At(float x, float y, float z) { return VellumTest::PixelUnder(m_camera, x, y, z); }

    // Reads pixels of the frame being drawn, so call it after the draw and before EndFrame. The
    // red texture under white vertex colours stays red, and the quad with the missing texture must
    // still show its own blue. The last two points lie in the gap at x = -0.6 and above the quads'
    // top edge at y = 0.4.
    void ExpectThreeQuads()
    {
        EXPECT_EQ(At(-1.2f, 0.0f, 0.0f), kRed);
        EXPECT_EQ(At(0.0f, 0.0f, 0.0f), kGreen);
        EXPECT_EQ(At(1.2f, 0.0f, 0.0f), kBlue);
        EXPECT_EQ(At(-0.6f, 0.0f, 0.0f), kBlackPixel);
        EXPECT_EQ(At(0.0f, 0.6f, 0.0f), kBlackPixel);
    }

    // The converted vertices of mesh m's first geometry.
    static const MeshVertex* Vertices(const Model& model, u32 m)
    {
        // Returns null when the first stream is of another type. The pointer belongs to the
        // stream's source, so the model must outlive its use, and m must be below the mesh count.
        const SmartPtr<Geometry> geometry = model.GetMesh(m)->GetGeometry(0);
        const auto* stream = dynamic_cast<DefaultVertexStream*>(geometry->GetBinding()->GetVertexStreams()[0].Get());
        return stream != nullptr ? static_cast<const MeshVertex*>(stream->GetSource()->GetData()) : nullptr;
    }

    VellumCamera m_camera;
};

TEST_F(MeshFactoryTest, ModelGetsOneMeshAndBonePerMeshPlacedByItsMatrix)
{
    BinModelBytes bytes;
    bytes.Header().Chunk("MeshCount").U32(2);
    bytes.Mesh("first", {0, 0, 0, 1, 0, 0, 0, 1, 0});
    bytes.Text("matrix0");
    // Three rows of axes, here a scale by 2, 3 and 4, then the position (5, 6, 7). These last
    // three values become elements 12 to 14 of the 4x4 matrix.
    for (float v : {2.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 4.0f, 5.0f, 6.0f, 7.0f})
    {
        bytes.Float(v);
    }
    // This mesh is given no matrix, which must leave its bone at the identity.
    bytes.Mesh("second", {0, 0, 0, 1, 0, 0, 0, 1, 0});
    PutFile("models/pair.binmodel", bytes.Bytes());

    const SmartPtr<Model> model = MeshFactory::LoadBinModel(AsciiString("models/pair.binmodel"));
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->GetName().c_str(), "models/pair.binmodel");
    ASSERT_EQ(model->GetMeshCount(), 2u);
    const Skeleton& skeleton = model->GetSkeleton();
    ASSERT_EQ(skeleton.GetBoneCount(), 2u);
    for (u32 i = 0; i < 2; ++i)
    {
        const SmartPtr<Mesh> mesh = model->GetMesh(i);
        EXPECT_EQ(skeleton.GetBones()[i].name, mesh->GetName());
        EXPECT_EQ(skeleton.GetBones()[i].parent, -1);
        ASSERT_EQ(mesh->GetBoneBindings().size(), 1u);
        EXPECT_EQ(mesh->GetBoneBindings()[0].boneIndex, s32(i));
        EXPECT_EQ(mesh->GetGeometryCount(), 1u);
    }
    // The first mesh's bone scales by (2, 3, 4), then moves by (5, 6, 7); the second stays in place.
    Matrix44 placed = MakeScaleMatrix(2.0f, 3.0f, 4.0f);
    placed.m[12] = 5.0f;
    placed.m[13] = 6.0f;
    placed.m[14] = 7.0f;
    EXPECT_TRUE(VellumTest::MatricesNear(model->GetMesh(0)->GetGlobalBoneMatrix(0), placed));
    EXPECT_TRUE(VellumTest::MatricesNear(model->GetMesh(1)->GetGlobalBoneMatrix(0), Matrix44::Identity));
    // The triangle's box runs from (0, 0, 0) to (1, 1, 0). Scaling takes the far corner to (2, 3,
    // 0) and the move to (7, 9, 7); the box stays flat in z.
    const BoundingBox bounds = model->GetMesh(0)->GetBounds();
    EXPECT_TRUE(VellumTest::VectorsNear(bounds.min, Vector3(5.0f, 6.0f, 7.0f)));
    EXPECT_TRUE(VellumTest::VectorsNear(bounds.max, Vector3(7.0f, 9.0f, 7.0f)));
}

TEST_F(MeshFactoryTest, MeshesOfOneNameEachFollowTheirOwnBone)
{
    BinModelBytes bytes;
    bytes.Header();
    // The two meshes differ only in their x position, so a mesh that followed the other's bone
    // would show up as a wrong move.
    for (float x : {1.0f, 2.0f})
    {
        bytes.Mesh("twin", {0, 0, 0, 1, 0, 0, 0, 1, 0}).Text("matrix0");
        for (float v : {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, x, 0.0f, 0.0f})
        {
            bytes.Float(v);
        }
    }
    PutFile("models/twins.binmodel", bytes.Bytes());
    ReportCapture capture;
    const SmartPtr<Model> model = MeshFactory::LoadBinModel(AsciiString("models/twins.binmodel"));
    ASSERT_TRUE(model);
    // Bindings find their bones by name, so two bones called "twin" would draw both meshes in one
    // place. The second bone gets the mesh number added, while both meshes keep their name.
    EXPECT_TRUE(capture.MessageContains("mesh 1 repeats the name 'twin'; its bone is 'twin#1'"));
    for (u32 m = 0; m < 2; ++m)
    {
        EXPECT_EQ(model->GetMesh(m)->GetName(), AsciiString("twin"));
        EXPECT_EQ(model->GetMesh(m)->GetBoneBindings()[0].boneIndex, s32(m));
        EXPECT_TRUE(VellumTest::MatricesNear(model->GetMesh(m)->GetGlobalBoneMatrix(0),
                                             Translation(Vector3(float(m + 1), 0.0f, 0.0f))));
    }
}

TEST_F(MeshFactoryTest, MaterialChunksBecomeTheMaterialProperties)
{
    BinModelBytes bytes;
    bytes.Header().Chunk("Name", "m").Chunk("matname", "shiny");
    // The ambient level precedes its colour and the specular level follows, so both orders pass
    // through the loader. Levels are percentages and colours run to 255: 50 percent of (255, 0, 0)
    // gives (0.5, 0, 0), and 20 percent of (0, 255, 0) gives (0, 0.2, 0). The gloss level stays
    // 25.
    bytes.Chunk("ambientlevel", 50.0f).Colour("ambient", 255.0f, 0.0f, 0.0f);
    bytes.Colour("specular", 0.0f, 255.0f, 0.0f).Chunk("speclevel", 20.0f);
    bytes.Colour("diffuse", 0.0f, 0.0f, 255.0f).Chunk("glosslevel", 25.0f).Chunk("alpha", 1.0f);
    // "Alpha" must still be 1 afterwards: an opacity level of 30 does not feed into it.
    bytes.Chunk("selfilluminationlevel", 80.0f).Chunk("opacitylevel", 30.0f);
    // One triangle: colour components 0.5 and 2.0, stored v 0.25.
    bytes.Faces(3).Chunk("verts", 3.0f).Float(0.0f);
    for (int i = 0; i < 3; ++i)
    {
        // A vertex record is twelve floats: position, normal, texture coordinates and colour. This
        // line writes the first six, the next one the other six.
        bytes.Float(float(i)).Float(0).Float(0).Float(0).Float(0).Float(1);
        bytes.Float(0.5f).Float(0.25f).Float(0.5f).Float(2.0f).Float(0.0f).Float(1.0f);
    }
    PutFile("models/shiny.binmodel", bytes.Bytes());

    const SmartPtr<Model> model = MeshFactory::LoadBinModel(AsciiString("models/shiny.binmodel"));
    ASSERT_TRUE(model);
    const SmartPtr<Mesh> mesh = model->GetMesh(0);
    // The group is found under the material's name, not the mesh's, which is "m".
    const Mesh::SharedPropsInfo* info = mesh->FindSharedProps(AsciiString("shiny"));
    ASSERT_NE(info, nullptr);
    const SharedEffectProperties& group = *info->props;
    EXPECT_TRUE(VellumTest::VectorsNear(group.GetProperty<Vector3>("Ambience"), Vector3(0.5f, 0.0f, 0.0f)));
    EXPECT_TRUE(VellumTest::VectorsNear(group.GetProperty<Vector3>("Specular"), Vector3(0.0f, 0.2f, 0.0f)));
    EXPECT_TRUE(VellumTest::VectorsNear(group.GetProperty<Vector3>("Diffuse"), Vector3(0.0f, 0.0f, 1.0f)));
    EXPECT_NEAR(group.GetProperty<float>("SpecularStrength"), 25.0f, 1e-4f);
    EXPECT_EQ(group.GetProperty<float>("Alpha"), 1.0f);
    EXPECT_FALSE(group.GetProperty<bool>("IsLit"));
    EXPECT_FALSE(group.GetProperty<SmartPtr<Texture2D>>("DiffuseMap")) << "no texture named";

    const MeshVertex* vertices = Vertices(*model, 0);
    ASSERT_NE(vertices, nullptr);
    EXPECT_FLOAT_EQ(vertices[1].position[0], 1.0f);
    // The v coordinate is flipped, 1 - 0.25 = 0.75. Colours are scaled to 255 and kept as floats,
    // so 0.5 becomes 127.5 without rounding, while 2.0 is capped and gives 255 rather than 510.
    EXPECT_FLOAT_EQ(vertices[1].uv[1], 0.75f);
    EXPECT_FLOAT_EQ(vertices[1].colour[0], 127.5f);
    EXPECT_FLOAT_EQ(vertices[1].colour[1], 255.0f);
    EXPECT_FLOAT_EQ(vertices[1].colour[2], 0.0f);
    EXPECT_FLOAT_EQ(vertices[1].colour[3], 255.0f);
}

TEST_F(MeshFactoryTest, FilesWithoutMeshesOrThatCannotBeDrawnSafely)
{
    // A valid header with no meshes gives an empty model, not a null one, so callers can tell it
    // from the refusals below.
    BinModelBytes empty;
    empty.Header();
    PutFile("models/empty.binmodel", empty.Bytes());
    const SmartPtr<Model> model = MeshFactory::LoadBinModel(AsciiString("models/empty.binmodel"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetMeshCount(), 0u);
    EXPECT_EQ(model->GetSkeleton().GetBoneCount(), 0u);

    BinModelBytes version;
    version.Chunk("LarkSpireMesh").Chunk("Version", 2.0f);
    PutFile("models/version.binmodel", version.Bytes());
    // A face naming vertex 3 of three.
    BinModelBytes outside;
    outside.Header().Chunk("Name", "m").Chunk("matname", "x").Chunk("faces", 1.0f);
    outside.Float(0).Float(1).Float(3).Float(0).Verts({0, 0, 0, 1, 0, 0, 0, 1, 0});
    PutFile("models/outside.binmodel", outside.Bytes());
    for (const char* name : {"models/version.binmodel", "models/outside.binmodel", "models/absent.binmodel"})
    {
        ReportCapture quiet;
        EXPECT_FALSE(MeshFactory::LoadBinModel(AsciiString(name))) << name;
    }

    // A mesh filled in memory past what 16-bit indices reach.
    BinModelFile big;
    // The limit applies to the corners the file holds, 65535 + 3 = 65538, and not to the distinct
    // vertices: these corners are all alike, yet the mesh is refused.
    big.AddMesh(std::make_unique<BinModelFileMesh>())->m_vertices.resize(65535 + 3);
    ReportCapture capture;
    EXPECT_FALSE(MeshFactory::BuildModel(big, AsciiString("big")));
    EXPECT_TRUE(capture.MessageContains("MeshFactory::BuildModel> 'big': mesh '' holds 65538 vertices"));
    // Vertex lists that do not pair with the meshes.
    EXPECT_FALSE(MeshFactory::BuildModel(big, {}, AsciiString("unpaired")));
    EXPECT_TRUE(capture.MessageContains("MeshFactory::BuildModel> 'unpaired': 0 vertex lists for 1 meshes"));

    // Bytes cut inside the last vertex record, read straight into the streams' layout.
    const std::vector<u8> quads = ThreeQuadsFile();
    EXPECT_FALSE(MeshFactory::LoadBinModelFromMemory(quads.data(), u32(quads.size() - 20), AsciiString("cut")));
}

TEST_F(MeshFactoryTest, DefaultEffectIsFoundUnderItsNameAndShared)
{
    const SmartPtr<EffectGroup> group = MeshFactory::GetDefaultEffectGroup(MeshFactory::GetDefaultVertexLayout());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->GetEffectCount(), 1u);
    EXPECT_EQ(group->GetEffect(0)->GetName(), MeshFactory::kDefaultEffectName);
    // Asked again with an empty layout, the factory returns the same object, so the group is
    // looked up by name and not built anew from the layout.
    EXPECT_EQ(MeshFactory::GetDefaultEffectGroup({}).Get(), group.Get());
}

TEST_F(MeshFactoryTest, BuiltModelDrawsItsTexturesAndVertexColoursAlsoAfterContextLoss)
{
    const u8 red[4] = {255, 0, 0, 255};
    // The texture must be cached before the model loads, and this reference keeps it cached for
    // the load.
    const SmartPtr<Texture> texture = CacheTexture("textures/meshfactory_red.tex", red);
    ASSERT_TRUE(texture);
    PutFile("models/three.binmodel", ThreeQuadsFile());

    SmartPtr<Model> model;
    {
        // The load's messages go to a capture of their own, so the one around the draw starts
        // empty and can demand that drawing reports nothing.
        ReportCapture capture;
        model = MeshFactory::LoadBinModel(AsciiString("models/three.binmodel"));
        ASSERT_TRUE(model);
        EXPECT_TRUE(capture.MessageContains("MISSING TEXTURE textures/absent.tex"));
        EXPECT_TRUE(capture.MessageContains("mesh 'missing' draws untextured"));
    }
    // The missing texture's material still holds a texture: the placeholder.
    const SmartPtr<Texture2D> placeholder =
        model->GetMesh(2)->FindSharedProps(AsciiString("missingMaterial"))->props->GetProperty<SmartPtr<Texture2D>>(
            "DiffuseMap");
    ASSERT_TRUE(placeholder);
    // Comparing addresses shows that the material shares the one cached placeholder instead of
    // holding a copy.
    EXPECT_EQ(placeholder.Get(), TextureManager::GetInstance().Find(MeshFactory::kPlaceholderTextureName).Get());

    ReportCapture capture;
    m_display->BeginFrame();
    model->Draw(Matrix44::Identity);
    // Checked straight after the draw, before the pixel reads could add an error of their own.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ExpectThreeQuads();
    m_display->EndFrame();
    EXPECT_EQ(capture.Reports().size(), 0u) << capture.Error();

    {
        ReportCapture quiet;
        // Lost comes before restored, so the old GL objects are given up before new ones are made.
        // The model is not loaded again: the same object has to draw the same picture from the
        // data it keeps in memory.
        GLES2ContextListener::NotifyContextLost(m_display);
        GLES2ContextListener::NotifyContextRestored(m_display);
    }
    m_display->BeginFrame();
    model->Draw(Matrix44::Identity);
    ExpectThreeQuads();
    m_display->EndFrame();
}

// New vertices set on a drawn mesh's source reach its stream at once: the middle quad turns red.
TEST_F(MeshFactoryTest, VerticesSetOnAMeshSourceAreDrawnAtOnce)
{
    PutFile("models/recoloured.binmodel", ThreeQuadsFile());
    SmartPtr<Model> model;
    {
        ReportCapture quiet; // the quads' textures are missing here
        model = MeshFactory::LoadBinModel(AsciiString("models/recoloured.binmodel"));
    }
    ASSERT_TRUE(model);
    const SmartPtr<Geometry> geometry = model->GetMesh(1)->GetGeometry(0);
    const auto* stream =
        dynamic_cast<DefaultVertexStream*>(geometry->GetBinding()->GetVertexStreams()[0].Get());
    ASSERT_NE(stream, nullptr);
    // Both casts give plain pointers into the geometry, which the smart pointer above keeps alive
    // to the end of the test.
    auto* source = dynamic_cast<ArrayVertexSource*>(stream->GetSource().Get());
    ASSERT_NE(source, nullptr);

    // The changes are made in a separate list, so the stream sees none of them until SetData hands
    // over the whole list.
    MeshVertexList red = source->GetMutableVertices();
    for (MeshVertex& vertex : red)
    {
        // Colours here are already converted, so full red is 255 and not 1. The quad was (0, 255,
        // 0), so blue and alpha need no change.
        vertex.colour[0] = 255.0f;
        vertex.colour[1] = 0.0f;
    }
    source->SetData(red);
    EXPECT_EQ(source->GetVertexCount(), u32(red.size()));

    ReportCapture capture;
    m_display->BeginFrame();
    model->Draw(Matrix44::Identity);
    EXPECT_EQ(At(0.0f, 0.0f, 0.0f), kRed);
    EXPECT_EQ(At(1.2f, 0.0f, 0.0f), kBlue) << "the other meshes keep their vertices";
    m_display->EndFrame();
    EXPECT_EQ(capture.Reports().size(), 0u) << capture.Error();
}
// FNV-1a over bytes, carried on from hash.
u64 HashBytes(u64 hash, const void* data, size_t size)
{
    const u8* bytes = static_cast<const u8*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Everything a model's meshes hand the GPU: per mesh its box and, per geometry, its vertex and index bytes.
u64 HashStreams(const Model& model)
{
    u64 hash = 14695981039346656037ull;
    for (u32 m = 0; m < model.GetMeshCount(); ++m)
    {
        const SmartPtr<Mesh> mesh = model.GetMesh(m);
        const Mesh::BoneBinding& binding = mesh->GetBoneBindings()[0];
        hash = HashBytes(hash, &binding.boundsMin, sizeof(binding.boundsMin));
        hash = HashBytes(hash, &binding.boundsMax, sizeof(binding.boundsMax));
        const u32 geometries = mesh->GetGeometryCount();
        // The number of geometries goes in before their data, so a mesh without vertices still
        // leaves its mark on the hash.
        hash = HashBytes(hash, &geometries, 4);
        for (u32 g = 0; g < geometries; ++g)
        {
            const GeometryBinding& streams = *mesh->GetGeometry(g)->GetBinding();
            const auto* vertices = dynamic_cast<DefaultVertexStream*>(streams.GetVertexStreams()[0].Get());
            const auto* indices = dynamic_cast<DefaultIndexStream*>(streams.GetIndexStream().Get());
            if (vertices == nullptr || indices == nullptr)
            {
                // A stream of another type makes the whole result 0, which matches none of the
                // recorded values and so fails the comparison.
                return 0;
            }
            const IVertexSource& vertexSource = *vertices->GetSource();
            const IIndexSource& indexSource = *indices->GetSource();
            // Sizes are hashed ahead of the contents, so bytes that moved from the vertices to the
            // indices could not give the same sequence.
            const u32 counts[2] = {vertexSource.GetDataSize(), indexSource.GetIndexCount()};
            hash = HashBytes(hash, counts, sizeof(counts));
            hash = HashBytes(hash, vertexSource.GetData(), vertexSource.GetDataSize());
            hash = HashBytes(hash, indexSource.GetData(), counts[1] * indexSource.GetBytesPerIndex());
        }
    }
    return hash;
}

// Corners that neighbouring triangles share become one vertex of the stream, which the indices name: a quad's
// six corners are four vertices. Read back through the indices, the stream gives every corner of the file
// in order, bit for bit: a corner that differs from another only in the sign of a zero stays its own vertex.
TEST_F(MeshFactoryTest, SharedCornersBecomeOneVertexNamedByTheIndices)
{
    BinModelFile file;
    BinModelFileMesh* mesh = file.AddMesh(std::make_unique<BinModelFileMesh>());
    mesh->m_name = AsciiString("shared");
    mesh->m_vertices = Quad(Vector4T<float>(1.0f, 0.0f, 1.0f, 1.0f));
    // The first two corners compare equal as floats but differ in the sign bit. Merging by float
    // comparison would leave six vertices; merging by bits leaves seven. None of the three meets a
    // corner of the quad, which all lie at 0.4 or -0.4.
    const float signedZeros[3][2] = {{0.0f, 0.0f}, {-0.0f, 0.0f}, {0.0f, 1.0f}};
    for (const auto& xy : signedZeros)
    {
        BinModelVertex corner = mesh->m_vertices[0];
        corner.position = Vector3T<float>(xy[0], xy[1], 0.0f);
        mesh->m_vertices.push_back(corner);
    }
    std::vector<u8> bytes;
    ASSERT_TRUE(BinModelWriter::Write(file, {}, bytes));
    PutFile("models/shared.binmodel", bytes);

    const SmartPtr<Model> model = MeshFactory::LoadBinModel(AsciiString("models/shared.binmodel"));
    ASSERT_TRUE(model);
    const GeometryBinding& streams = *model->GetMesh(0)->GetGeometry(0)->GetBinding();
    const IVertexSource& vertexSource =
        *dynamic_cast<DefaultVertexStream*>(streams.GetVertexStreams()[0].Get())->GetSource();
    const IIndexSource& indexSource = *dynamic_cast<DefaultIndexStream*>(streams.GetIndexStream().Get())->GetSource();
    // The quad's six corners give four vertices and the extra triangle three, while the index list
    // keeps one entry for each of the nine corners.
    EXPECT_EQ(vertexSource.GetVertexCount(), 4u + 3u);
    ASSERT_EQ(indexSource.GetIndexCount(), 9u);
    const auto* vertices = static_cast<const MeshVertex*>(vertexSource.GetData());
    // The cast holds because the factory writes 16-bit indices, which is also why it refuses
    // meshes with too many vertices.
    const auto* indices = static_cast<const u16*>(indexSource.GetData());
    for (u32 i = 0; i < 9; ++i)
    {
        ASSERT_LT(indices[i], vertexSource.GetVertexCount()) << i;
        const MeshVertex& vertex = vertices[indices[i]];
        const BinModelVertex& corner = mesh->m_vertices[i];
        const float expected[3] = {corner.position.x, corner.position.y, corner.position.z};
        // The bytes are compared because == would accept 0 in place of -0 and miss a wrongly
        // merged corner.
        EXPECT_EQ(std::memcmp(vertex.position, expected, sizeof(expected)), 0) << "corner " << i;
        EXPECT_EQ(vertex.colour[1], 0.0f) << "corner " << i;
    }

    // Drawn, the shared quad covers its square.
    m_display->BeginFrame();
    model->Draw(Matrix44::Identity);
    // The point lies in the quad's lower right triangle. The extra triangle has all its corners on
    // the line x = 0, so it has no area and colours no pixel.
    EXPECT_EQ(At(0.2f, -0.2f, 0.0f), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(0.6f, 0.0f, 0.0f), kBlackPixel);
    m_display->EndFrame();
}

// The streams of models built from files are recorded: loaded straight into the streams' layout or read
// into the file's meshes first, a model hands the GPU the same bytes. The
// files cover seeded random corners whose colours run below 0 and above 1 (capped on conversion), a
// translucent mesh, a mesh whose vertices a second "verts" chunk replaces, an empty mesh and the three quads.
TEST_F(MeshFactoryTest, BuiltStreamsMatchTheirRecordedBytes)
{
    // The fixed seed makes the run repeatable. Values are drawn in sequence, so adding, removing
    // or moving a draw changes all that follow and with them the recorded hash.
    std::mt19937 random(64);
    std::uniform_real_distribution<float> any(-2.0f, 2.0f);
    std::uniform_real_distribution<float> colour(-0.25f, 1.5f);
    BinModelFile seeded;
    for (u32 m = 0; m < 3; ++m)
    {
        BinModelFileMesh* mesh = seeded.AddMesh(std::make_unique<BinModelFileMesh>());
        mesh->m_name = AsciiString(("random" + std::to_string(m)).c_str());
        mesh->m_material.SetName(mesh->m_name + "Material");
        // The three meshes get 300, 0 and 3 * 174 = 522 corners. The counts are multiples of three
        // because each triangle takes three corners.
        mesh->m_vertices.resize(m == 1 ? 0 : 3 * (100 + 37 * m));
        for (BinModelVertex& v : mesh->m_vertices)
        {
            // Values in a braced list are evaluated from left to right, so x, y and z take their
            // numbers in a fixed order. Arguments of an ordinary function call would not guarantee
            // that.
            v.position = {any(random), any(random), any(random)};
            v.normal = {any(random), any(random), any(random)};
            v.texCoord = {any(random), any(random)};
            // Only the last mesh draws a number for alpha; the others keep 1 and use three draws
            // for a colour.
            v.colour = {colour(random), colour(random), colour(random), m == 2 ? colour(random) : 1.0f};
        }
    }
    std::vector<u8> seededBytes;
    ASSERT_TRUE(BinModelWriter::Write(seeded, {}, seededBytes));
    PutFile("models/seeded.binmodel", seededBytes);

    BinModelBytes replaced;
    replaced.Header().Chunk("MeshCount").U32(1);
    replaced.Mesh("twice", {0, 0, 0, 1, 0, 0, 0, 1, 0});
    // No new mesh is named in between, so these faces and vertices belong to "twice" again and
    // must replace its first triangle, not add to it.
    replaced.Faces(3).Verts({4, 5, 6, 7, 8, 9, -1, -2, -3}, 0.5f);
    PutFile("models/replaced.binmodel", replaced.Bytes());
    PutFile("models/quads.binmodel", ThreeQuadsFile());

    // The hashes pin the exact bytes of boxes, vertices and indices. A change to the colour
    // conversion, the order of merged vertices or the vertex layout shows up here even if the
    // picture looks the same.
    const struct
    {
        const char* path;
        u64 hash;
    } cases[] = {{"models/seeded.binmodel", 0x914086b6a9df303eull},
                 {"models/replaced.binmodel", 0x9a9a28b4b77bfbb1ull},
                 {"models/quads.binmodel", 0x81d8539f894e0eb8ull}};
    for (const auto& c : cases)
    {
        SmartPtr<Model> model;
        {
            ReportCapture quiet; // the quads' textures are missing here
            model = MeshFactory::LoadBinModel(AsciiString(c.path));
        }
        ASSERT_TRUE(model) << c.path;
        // Both ways of loading are held against the recorded value and not merely against each
        // other, so a change that hit the two alike would still be noticed.
        EXPECT_EQ(HashStreams(*model), c.hash) << c.path;
        // The file read into its own meshes, then built, gives the same streams.
        ReportCapture quiet;
        // This path first fills the file's own meshes and then converts them through BuildModel,
        // whereas LoadBinModel above reads straight into the streams' layout.
        const std::unique_ptr<BinModelFile> file = BinModelFile::Load(c.path, BinModelFile::SortedLists::Skip);
        ASSERT_NE(file, nullptr) << c.path;
        const SmartPtr<Model> built = MeshFactory::BuildModel(*file, AsciiString(c.path));
        ASSERT_TRUE(built) << c.path;
        EXPECT_EQ(HashStreams(*built), c.hash) << c.path;
    }
}
} // namespace
