// Mesh resource files: a model built here loads through the model cache with its skeleton, mesh, material
// values and geometry and draws on the EGL pbuffer; the index record's layouts and sizes; refusals of
// damaged or unsafe records; every truncation and random damages refused or loaded without a crash.
#include "engine/basicgraphics/iindexstream.h"
#include "engine/display/displaymanager.h"
#include "engine/display/vellumcamera.h"
#include "engine/file/memorydatareader.h"
#include "engine/file/structures/resourcedata.h"
#include "engine/mesh/meshfactory.h"
#include "engine/mesh/modelcache.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturemanager.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A resource node being written: its data and its children.
struct Node
{
    std::string data;
    std::vector<Node> children;

    Node& U8(u32 v)
    {
        data.push_back(char(v));
        return *this;
    }
    Node& U16(u32 v)
    {
        U8(v & 0xFF);
        return U8((v >> 8) & 0xFF);
    }
    Node& U32(u32 v)
    {
        U16(v & 0xFFFF);
        return U16(v >> 16);
    }
    Node& F32(float f)
    {
        u32 bits = 0;
        std::memcpy(&bits, &f, 4);
        return U32(bits);
    }
    Node& Str(const std::string& s)
    {
        U16(u32(s.size()));
        data += s;
        return *this;
    }
    // Appends child and writes its reference (its number from 1).
    Node& Ref(const Node& child)
    {
        children.push_back(child);
        return U32(u32(children.size()));
    }
    std::string Bytes() const
    {
        Node out;
        out.U32(0).U32(u32(children.size()));
        for (const Node& child : children)
        {
            const std::string bytes = child.Bytes();
            out.U32(u32(bytes.size()));
            out.data += bytes;
        }
        out.U32(0).U32(u32(data.size()));
        return out.data + data;
    }
};

// Colour (4 unsigned bytes) then float position: 16 bytes a vertex.
constexpr u32 kVertexFormat = (0x12u << 24) | (3u << 7) | (7u << 2);

// A vertex record of the triangle (0, 0, -4), (1, 0, -4), (0, 1, -4) in colour (40, 200, 120).
void PutTriangleVertices(Node& node, u32 vertexCount = 3)
{
    node.U8(1).U32(0xDEADBEEF).U32(kVertexFormat).U32(vertexCount);
    const float positions[3][3] = {{0, 0, -4}, {1, 0, -4}, {0, 1, -4}};
    for (u32 i = 0; i < vertexCount; ++i)
    {
        node.U8(40).U8(200).U8(120).U8(255);
        for (float p : positions[i % 3])
        {
            node.F32(p);
        }
    }
}

// What the model built below varies.
struct ModelOptions
{
    s32 boneParent = -1;
    u32 indexLayout = 0x21;
    std::vector<u32> indices = {0, 1, 2};
    u32 geometryMaterial = 0; // the geometry's material index; the mesh has one material
    bool nullMaterial = false;
    bool nullGeometry = false;
    std::string textureFile; // the texture record's file name; empty: no texture record
    Node properties;         // the property list; no data: no list
};

// Model "crate": bone "root", mesh "tri" bound to it, one material "paint" and one geometry of it.
std::string ModelFile(const ModelOptions& o)
{
    Node root;
    root.Str("crate").U32(1).Str("root").U32(u32(o.boneParent));
    for (int i = 0; i < 16; ++i)
    {
        root.F32(i % 5 == 0 ? 1.0f : 0.0f);
    }
    root.F32(0).F32(0).F32(0).F32(0).F32(0).F32(0).F32(1);
    for (int i = 0; i < 9; ++i)
    {
        root.F32(i % 4 == 0 ? 1.0f : 0.0f);
    }
    root.U32(1).Str("tri").U32(1).Str("root").F32(0).F32(0).F32(-4).F32(1).F32(1).F32(-4);

    Node material;
    material.Str("paint");
    if (o.textureFile.empty())
    {
        material.U32(0);
    }
    else
    {
        Node texture;
        texture.Str("key").Str(o.textureFile);
        material.Ref(texture);
    }
    material.U32(0).U32(0x00336699).U32(0).U32(0x000000FF).F32(0.5f);
    if (o.properties.data.empty())
    {
        material.U32(0);
    }
    else
    {
        material.Ref(o.properties);
    }
    root.U32(1);
    o.nullMaterial ? root.U32(0) : root.Ref(material);

    Node geometry;
    geometry.U16(o.geometryMaterial).U8(o.indexLayout);
    if ((o.indexLayout & 0xF) == 1 || (o.indexLayout & 0xF) == 2)
    {
        geometry.U32(u32(o.indices.size()));
        for (u32 index : o.indices)
        {
            (o.indexLayout & 0xF) == 1 ? geometry.U16(index) : geometry.U32(index);
        }
    }
    PutTriangleVertices(geometry);
    root.U32(1);
    o.nullGeometry ? root.U32(0) : root.Ref(geometry);
    return root.Bytes();
}

class MeshResourceTest : public VellumTest::GLTest
{
protected:
    // Loads bytes as the model file at path (lower case) through the cache, named with capitals.
    static SmartPtr<Model> Load(const std::string& bytes, const std::string& path = "models/crate.mmd")
    {
        s_sources->Put(path, bytes);
        std::string name = path;
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        return ModelCache::GetInstance().Load(AsciiString(name.c_str()));
    }

    // Draws model alone under the perspective camera and returns the pixel inside its triangle; every report
    // of the draw is a failure.
    std::array<int, 4> DrawnTriangleColour(const SmartPtr<Model>& model)
    {
        VellumCamera camera;
        VellumTest::SetUpPerspectiveScene(*m_display, camera, true);
        ReportCapture capture;
        m_display->BeginFrame();
        model->Draw(Matrix44::Identity);
        const std::array<int, 4> inside = VellumTest::PixelUnder(camera, 0.25f, 0.25f, -4.0f);
        m_display->EndFrame();
        EXPECT_EQ(capture.Reports().size(), 0u) << capture.Error();
        return inside;
    }

    // An index record read on its own: the stream, or null.
    static SmartPtr<IIndexStream> ReadIndices(const Node& node)
    {
        const std::string bytes = node.Bytes();
        MemoryDataReader reader(std::vector<u8>(bytes.begin(), bytes.end()));
        ResourceData data(reader, AsciiString());
        return MeshFactory::ReadIndexStream(data);
    }
};

TEST_F(MeshResourceTest, AModelLoadsThroughTheCacheAndDrawsItsTriangleWithEveryIndexForm)
{
    SmartPtr<Model> model;
    {
        ReportCapture quiet; // the default effect's first load reports its shaders
        model = Load(ModelFile(ModelOptions()));
    }
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->GetName().c_str(), "crate");
    ASSERT_EQ(model->GetSkeleton().GetBoneCount(), 1u);
    ASSERT_EQ(model->GetMeshCount(), 1u);
    const SmartPtr<Mesh> mesh = model->GetMesh(0);
    EXPECT_STREQ(mesh->GetName().c_str(), "tri");
    ASSERT_EQ(mesh->GetBoneBindings().size(), 1u);
    EXPECT_EQ(mesh->GetBoneBindings()[0].boneIndex, 0);
    ASSERT_EQ(mesh->GetGeometryCount(), 1u);
    const SmartPtr<IIndexStream>& indices = mesh->GetGeometry(0)->GetBinding()->GetIndexStream();
    ASSERT_TRUE(indices);
    EXPECT_EQ(indices->GetIndexCount(), 3u);
    EXPECT_EQ(indices->PrimitiveType(), u32(Primitive::Triangles));

    // Colours unpack low byte first; the first colour's low byte is forced to 255.
    Mesh::SharedPropsInfo* paint = mesh->FindSharedProps(AsciiString("paint"));
    ASSERT_NE(paint, nullptr);
    const Vector3 ambience = paint->props->GetProperty<Vector3>("Ambience");
    EXPECT_FLOAT_EQ(ambience.x, 1.0f);
    EXPECT_FLOAT_EQ(ambience.y, 0.0f);
    const Vector3 diffuse = paint->props->GetProperty<Vector3>("Diffuse");
    EXPECT_FLOAT_EQ(diffuse.x, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(diffuse.y, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(diffuse.z, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(paint->props->GetProperty<float>("SpecularStrength"), 0.5f);

    // The same triangle from u16 indices, from u32 indices narrowed, and as a strip without indices.
    VellumCamera camera;
    for (const u32 layout : {0x21u, 0x22u, 0x10u})
    {
        ModelOptions options;
        options.indexLayout = layout;
        const SmartPtr<Model> drawn = layout == 0x21 ? model : Load(ModelFile(options));
        ASSERT_TRUE(drawn) << layout;
        VellumTest::SetUpPerspectiveScene(*m_display, camera, true);
        ReportCapture capture;
        m_display->BeginFrame();
        drawn->Draw(Matrix44::Identity);
        const std::array<int, 4> inside = VellumTest::PixelUnder(camera, 0.25f, 0.25f, -4.0f);
        const std::array<int, 4> outside = VellumTest::PixelUnder(camera, 0.75f, 0.75f, -4.0f);
        m_display->EndFrame();
        EXPECT_NEAR(inside[0], 40, 2) << layout;
        EXPECT_NEAR(inside[1], 200, 2) << layout;
        EXPECT_NEAR(inside[2], 120, 2) << layout;
        EXPECT_EQ(outside[0] + outside[1] + outside[2], 0) << layout;
        EXPECT_EQ(capture.Reports().size(), 0u) << layout << ": " << capture.Error();
    }
}

// A texture named by a property-list entry, below the model's folder, is registered by its normalised,
// lower-cased name and drawn (vertex colour times texel), also after the GL context is rebuilt.
TEST_F(MeshResourceTest, AListedTextureIsRegisteredAndDrawnAlsoAfterContextLoss)
{
    const u8 yellow[4] = {255, 255, 0, 255};
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 1, 1, 1, 1);
    // Held here: the texture cache keeps only weak references.
    const SmartPtr<Texture> texture = TextureManager::GetInstance().LoadFromSource(
        "models/textures/fruit.tga",
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(info, yellow, 4, "fruit")));
    ASSERT_TRUE(texture);
    ModelOptions options;
    options.properties.U32(8).U32(0).Str("Map").Str("Textures/Fruit.TGA").U32(0);
    SmartPtr<Model> model;
    {
        ReportCapture quiet;
        model = Load(ModelFile(options));
    }
    ASSERT_TRUE(model);
    Mesh::SharedPropsInfo* paint = model->GetMesh(0)->FindSharedProps(AsciiString("paint"));
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->textures.count(AsciiString("textures\\fruit.tga")), 1u);
    EXPECT_TRUE(paint->props->GetProperty<SmartPtr<Texture2D>>("Map"));

    for (int pass = 0; pass < 2; ++pass)
    {
        if (pass == 1)
        {
            ReportCapture quiet;
            GLES2ContextListener::NotifyContextLost(m_display);
            GLES2ContextListener::NotifyContextRestored(m_display);
        }
        const std::array<int, 4> inside = DrawnTriangleColour(model);
        EXPECT_NEAR(inside[0], 40, 2) << pass;
        EXPECT_NEAR(inside[1], 200, 2) << pass;
        EXPECT_NEAR(inside[2], 0, 2) << pass;
    }
}

TEST_F(MeshResourceTest, IndexRecordLayoutsAndSizes)
{
    const struct
    {
        u32 layout;
        std::vector<u32> indices;
        bool loads;
        u32 primitive;
        u32 count; // 0: drawn without indices
        const char* log;
    } cases[] = {
        {0x21, {0, 1, 2}, true, Primitive::Triangles, 3, nullptr},
        {0x10, {}, true, Primitive::TriangleStrip, 0, nullptr},
        {0x60, {}, true, Primitive::Points, 0, nullptr},
        {0x32, {2, 1, 0}, true, Primitive::TriangleFan, 3, nullptr}, // 4-byte indices narrowed
        {0x22, {0, 70000, 1}, false, 0, 0, "reach 65535 at most"},
        {0x71, {0, 1, 2}, true, Primitive::TriangleStrip, 3, "Unknown index buffer layout"},
        {0x23, {}, true, Primitive::Triangles, 0, "Unknown index element size"},
    };
    for (const auto& c : cases)
    {
        Node node;
        node.U8(c.layout);
        if (!c.indices.empty())
        {
            node.U32(u32(c.indices.size()));
            for (u32 index : c.indices)
            {
                (c.layout & 0xF) == 1 ? node.U16(index) : node.U32(index);
            }
        }
        ReportCapture capture;
        const SmartPtr<IIndexStream> stream = ReadIndices(node);
        ASSERT_EQ(bool(stream), c.loads) << std::hex << c.layout;
        if (c.log != nullptr)
        {
            EXPECT_TRUE(capture.MessageContains(c.log)) << std::hex << c.layout << ": " << capture.Error();
        }
        if (stream)
        {
            EXPECT_EQ(stream->PrimitiveType(), c.primitive) << std::hex << c.layout;
            EXPECT_EQ(stream->GetIndexCount(), c.count) << std::hex << c.layout;
            EXPECT_EQ(stream->GetBytesPerIndex(), c.count == 0 ? 0u : 2u) << std::hex << c.layout;
        }
    }
    // A count beyond the data is refused before anything is allocated.
    Node huge;
    huge.U8(0x21).U32(0x7FFFFFFF).U16(0);
    ReportCapture capture;
    EXPECT_FALSE(ReadIndices(huge));
}

TEST_F(MeshResourceTest, PropertyListsAndUnsafeRecordsAreReadOrRefused)
{
    {
        ReportCapture quiet;
        ASSERT_TRUE(Load(ModelFile(ModelOptions())));
    }
    const auto withList = [](const std::function<void(Node&)>& fill)
    {
        ModelOptions o;
        fill(o.properties);
        o.properties.U32(0);
        return o;
    };
    ModelOptions floats =
        withList([](Node& n) { n.U32(10).U32(3).Str("Tint").F32(0.5f).F32(0.25f).F32(1.0f); });
    ModelOptions one =
        withList([](Node& n) { n.U32(10).U32(0).Str("Glow").F32(2.0f).U32(19).U32(1).Str("Mode").U32(7); });
    ModelOptions unknownTag = withList([](Node& n) { n.U32(11).U32(0).Str("Odd"); });
    ModelOptions endless = withList([](Node& n) { n.U32(10).U32(1).Str("Glow").F32(2.0f); });
    endless.properties.data.resize(endless.properties.data.size() - 4); // no end tag
    ModelOptions escaping = withList([](Node& n) { n.U32(8).U32(0).Str("Map").Str("../../etc/skin.tga"); });
    ModelOptions rooted = withList([](Node& n) { n.U32(8).U32(0).Str("Map").Str("/etc/skin.tga"); });
    ModelOptions nullMaterial;
    nullMaterial.nullMaterial = true;
    ModelOptions nullGeometry;
    nullGeometry.nullGeometry = true;
    ModelOptions outOfRange;
    outOfRange.indices = {0, 1, 3};
    ModelOptions wideOutOfRange;
    wideOutOfRange.indexLayout = 0x22;
    wideOutOfRange.indices = {0, 1, 100000};
    ModelOptions textureEscapes;
    textureEscapes.textureFile = "textures/../../secret.tga";
    ModelOptions missingParent;
    missingParent.boneParent = 3;
    ModelOptions selfParent;
    selfParent.boneParent = 0;

    const struct
    {
        const char* what;
        const ModelOptions& options;
        bool loads;
        const char* log;
    } cases[] = {
        {"three floats", floats, true, nullptr},
        {"one float, one u32", one, true, nullptr},
        {"unknown tag", unknownTag, false, "property tag 11 is not known"},
        {"list without end", endless, false, "has no end"},
        {"file name with ..", escaping, false, "inside the mounts"},
        {"file name from the root", rooted, false, "inside the mounts"},
        {"null material", nullMaterial, false, "material 0 is missing"},
        {"null geometry", nullGeometry, false, "geometry 0 is missing"},
        {"u16 index past the vertices", outOfRange, false, "reaches past its 3 vertices"},
        {"u32 index above 65535", wideOutOfRange, false, "reach 65535 at most"},
        {"texture record leaving the mounts", textureEscapes, false, "outside the mounts"},
        {"missing parent bone", missingParent, false, nullptr},
        {"bone its own parent", selfParent, false, nullptr},
    };
    for (const auto& c : cases)
    {
        ReportCapture capture;
        const SmartPtr<Model> model = Load(ModelFile(c.options));
        EXPECT_EQ(bool(model), c.loads) << c.what << ": " << capture.Error();
        if (c.log != nullptr)
        {
            EXPECT_TRUE(capture.MessageContains(c.log)) << c.what << ": " << capture.Error();
        }
    }

    ReportCapture quiet;
    const SmartPtr<Model> model = Load(ModelFile(floats));
    ASSERT_TRUE(model);
    Mesh::SharedPropsInfo* paint = model->GetMesh(0)->FindSharedProps(AsciiString("paint"));
    ASSERT_NE(paint, nullptr);
    EXPECT_FLOAT_EQ(paint->props->GetProperty<Vector3>("Tint").y, 0.25f);
    const SmartPtr<Model> single = Load(ModelFile(one));
    ASSERT_TRUE(single);
    paint = single->GetMesh(0)->FindSharedProps(AsciiString("paint"));
    EXPECT_FLOAT_EQ(paint->props->GetProperty<float>("Glow"), 2.0f);
    EXPECT_TRUE(paint->props->HasProperty(Immutable<std::string>(std::string("Mode"))));
}

// A material whose property list names an ".fx" file draws its geometry with that effect, loaded from the
// model's folder (the build's vertex-colour program, which multiplies by "Tint"), and keeps only its listed
// properties; one whose effect does not load falls back to the standard properties and the default effect.
TEST_F(MeshResourceTest, AnEffectNamedByAMaterialDrawsItsGeometry)
{
    ModelOptions tinted;
    tinted.properties.U32(8).U32(0).Str("Effect").Str("Unlit_VertexColour.FX");
    tinted.properties.U32(10).U32(4).Str("Tint").F32(255).F32(0).F32(255).F32(255).U32(0);
    SmartPtr<Model> model;
    {
        ReportCapture quiet; // the effect's first load reports its shaders
        model = Load(ModelFile(tinted), "mesh/crate.mmd");
    }
    ASSERT_TRUE(model);
    const SmartPtr<Geometry> geometry = model->GetMesh(0)->GetGeometry(0);
    const SmartPtr<EffectGroup>& group = geometry->GetBinding()->GetEffectGroup();
    ASSERT_EQ(group->GetEffectCount(), 1u);
    EXPECT_EQ(group->GetEffect(0)->GetName(), "mesh\\unlit_vertexcolour.fx"); // joined to the model's folder
    Mesh::SharedPropsInfo* paint = model->GetMesh(0)->FindSharedProps(AsciiString("paint"));
    ASSERT_NE(paint, nullptr);
    EXPECT_TRUE(paint->props->HasProperty(Immutable<std::string>(std::string("Tint"))));
    for (const char* standard : {"DiffuseMap", "Ambience", "Diffuse", "IsLit"})
    {
        EXPECT_FALSE(paint->props->HasProperty(Immutable<std::string>(std::string(standard)))) << standard;
    }
    // The vertex colour (40, 200, 120) through the tint (255, 0, 255).
    const std::array<int, 4> drawn = DrawnTriangleColour(model);
    EXPECT_NEAR(drawn[0], 40, 2);
    EXPECT_NEAR(drawn[1], 0, 2);
    EXPECT_NEAR(drawn[2], 120, 2);

    ModelOptions missing;
    missing.properties.U32(8).U32(0).Str("Effect").Str("absent.fx").U32(0);
    {
        ReportCapture capture;
        model = Load(ModelFile(missing), "mesh/crate.mmd");
        EXPECT_TRUE(capture.MessageContains("LoadProgram failed for mesh\\absent")) << capture.Error();
    }
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetMesh(0)->GetGeometry(0)->GetBinding()->GetEffectGroup()->GetEffect(0)->GetName(),
              MeshFactory::kDefaultEffectName);
    paint = model->GetMesh(0)->FindSharedProps(AsciiString("paint"));
    ASSERT_NE(paint, nullptr);
    EXPECT_TRUE(paint->props->HasProperty(Immutable<std::string>(std::string("Ambience"))));
    const std::array<int, 4> plain = DrawnTriangleColour(model);
    EXPECT_NEAR(plain[1], 200, 2);
}

// A geometry whose material index is at or past the mesh's material count is drawn with the mesh's own
// properties and the default effect, and the load says so.
TEST_F(MeshResourceTest, AMaterialIndexPastTheMaterialsFallsBackToTheMeshAndIsLogged)
{
    for (const u32 index : {1u, 0xFFFFu})
    {
        ModelOptions options;
        options.geometryMaterial = index;
        SmartPtr<Model> model;
        {
            ReportCapture capture;
            model = Load(ModelFile(options));
            EXPECT_TRUE(capture.MessageContains("names material " + std::to_string(index) + ", past its 1 materials")) << capture.Error();
        }
        ASSERT_TRUE(model) << index;
        const SmartPtr<Mesh> mesh = model->GetMesh(0);
        const SmartPtr<Geometry> geometry = mesh->GetGeometry(0);
        EXPECT_EQ(geometry->GetPropertySet()->GetParent().Get(), mesh->GetProperties().Get()) << index;
        EXPECT_EQ(geometry->FindProperty("Ambience"), nullptr) << index;
        EXPECT_EQ(geometry->GetBinding()->GetEffectGroup()->GetEffect(0)->GetName(),
                  MeshFactory::kDefaultEffectName)
            << index;
        const std::array<int, 4> drawn = DrawnTriangleColour(model);
        EXPECT_NEAR(drawn[0], 40, 2) << index;
        EXPECT_NEAR(drawn[1], 200, 2) << index;
        EXPECT_NEAR(drawn[2], 120, 2) << index;
    }
}

TEST_F(MeshResourceTest, TruncationsAndRandomDamageAreRefusedWithoutACrash)
{
    ModelOptions options;
    options.properties.U32(10).U32(2).Str("Scroll").F32(1).F32(2).U32(0);
    const std::string valid = ModelFile(options);
    {
        ReportCapture quiet;
        ASSERT_TRUE(Load(valid));
    }
    for (size_t length = 0; length < valid.size(); ++length)
    {
        ReportCapture capture;
        EXPECT_FALSE(Load(valid.substr(0, length))) << length;
    }
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round)
    {
        std::string damaged = valid;
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
        {
            damaged[random() % damaged.size()] = char(random() & 0xFF);
        }
        ReportCapture capture;
        const SmartPtr<Model> model = Load(damaged); // loads or not; must not crash or read out of bounds
        if (model)
        {
            EXPECT_LE(model->GetMeshCount(), 1u);
        }
    }
}
} // namespace
