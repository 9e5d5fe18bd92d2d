// The model tool meshc end to end: a glTF model written here (a textured, vertex-coloured cube and a second
// mesh parented to it) converted to ".binmodel" and read back by the engine's reader; what the format cannot
// hold refused with the reason; --info.
#include "engine/renderer/binmodel/binmodelfile.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/renderer/binmodel/binmodelbytes.h"
#include "tests/engine/renderer/binmodel/gltftestmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace Vellum;
using VellumTest::BinModelBytes;
using VellumTest::CubeAndLeafGltf;
using VellumTest::FaceRed;
using VellumTest::ToolResult;
using VellumTest::ToolRunner;

namespace
{
// Parses the tool's output with the engine's own reader, so a file that the tool writes but the
// engine cannot load fails the test. Callers must check the result for null before using it.
std::unique_ptr<BinModelFile> ReadOutput(const ToolRunner& tool, const std::string& name)
{
    const std::string bytes = tool.ReadFile(name);
    return BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), AsciiString(name.c_str()));
}

// Tells whether the needle's bytes occur in one unbroken run anywhere in the file. An empty needle
// is found in any file that isn't empty, so fill it before the call.
bool Contains(const std::string& haystack, const BinModelBytes& needle)
{
    // Copied to u8 because a plain char may be signed: a byte such as 0xC0, the top byte of -5.0f,
    // could then be negative and fail to equal the same byte held unsigned.
    const std::vector<u8> bytes(haystack.begin(), haystack.end());
    return std::search(bytes.begin(), bytes.end(), needle.Bytes().begin(), needle.Bytes().end()) !=
           bytes.end();
}
} // namespace

TEST(Meshc, ConvertsAGltfCubeAndItsChildMesh)
{
    ToolRunner meshc("meshc");
    ASSERT_TRUE(meshc.Found());
    meshc.WriteFile("cube.gltf", CubeAndLeafGltf());
    const ToolResult result = meshc.Run("cube.gltf cube.binmodel");
    // ASSERT stops here on failure, as everything below needs the output file; the tool's error
    // text is shown as the reason.
    ASSERT_EQ(result.status, 0) << result.err;

    const std::unique_ptr<BinModelFile> file = ReadOutput(meshc, "cube.binmodel");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMeshCount(), 2u);

    const BinModelFileMesh& cube = *file->GetMesh(0);
    EXPECT_STREQ(cube.m_name.c_str(), "Cube");
    // One vertex for each index, not for each distinct corner: the model has 24 corners, but 6
    // faces * 6 indices give 36 vertices, and 36 / 3 gives the 12 triangles.
    ASSERT_EQ(cube.m_vertices.size(), 36u);
    EXPECT_EQ(cube.GetTriangleCount(), 12u);
    EXPECT_STREQ(cube.m_material.GetName().c_str(), "CrateMaterial");
    EXPECT_STREQ(cube.m_material.GetDiffuseTexture().c_str(), "textures/crate.png");
    // The model does have a fourth colour component, but it is 1 at every corner.
    EXPECT_FALSE(cube.m_material.HasVertexAlpha());
    // Vertices stay in the node's own space.
    EXPECT_EQ(cube.m_bounds.min, Vector3T<float>(-1, -1, -1));
    EXPECT_EQ(cube.m_bounds.max, Vector3T<float>(1, 1, 1));
    // Gathers the distinct colours by exact value. Any rounding or blending between corners on the
    // way through the tool would leave more than six, and lost colours would leave fewer.
    std::set<std::tuple<float, float, float, float>> colours;
    for (const BinModelVertex& vertex : cube.m_vertices)
    {
        colours.insert({vertex.colour.x, vertex.colour.y, vertex.colour.z, vertex.colour.w});
        // Every corner sits on the face its normal points through, and its uv is a corner of the picture.
        EXPECT_FLOAT_EQ(vertex.position.Dot(vertex.normal), 1.0f);
        EXPECT_TRUE(vertex.texCoord.x == 0.0f || vertex.texCoord.x == 1.0f);
        EXPECT_TRUE(vertex.texCoord.y == 0.0f || vertex.texCoord.y == 1.0f);
    }
    EXPECT_EQ(colours.size(), 6u) << "one colour per face";
    // Face 5 is the far end of the range: (1, 0, 0.5, 1). Finding it shows that red and green were
    // not swapped, because the middle faces alone would not make that plain.
    EXPECT_EQ(colours.count({FaceRed(5), 1.0f - FaceRed(5), 0.5f, 1.0f}), 1u);
    // The first triangle is corners 0, 1, 2 of the +x face: uvs (0, 0), (1, 0), (1, 1) as the model gives
    // them.
    EXPECT_EQ(cube.m_vertices[0].normal, Vector3T<float>(1, 0, 0));
    EXPECT_EQ(cube.m_vertices[0].texCoord, Vector2T<float>(0, 0));
    EXPECT_EQ(cube.m_vertices[1].texCoord, Vector2T<float>(1, 0));
    EXPECT_EQ(cube.m_vertices[2].texCoord, Vector2T<float>(1, 1));

    // The child follows its parent in the file, so index 1 is the leaf.
    const BinModelFileMesh& leaf = *file->GetMesh(1);
    EXPECT_STREQ(leaf.m_name.c_str(), "Leaf");
    ASSERT_EQ(leaf.m_vertices.size(), 3u);
    EXPECT_STREQ(leaf.m_material.GetName().c_str(), "LeafMaterial");
    EXPECT_TRUE(leaf.m_material.GetDiffuseTexture().IsEmpty());
    // The material's base colour has four components in the model; the first three are the diffuse
    // colour here.
    EXPECT_EQ(leaf.m_material.GetDiffuseColour(), Vector3T<float>(0.25f, 0.75f, 0.5f));
    // The position is still the model's own (1, 0, 0). The node's translation is not baked into
    // the vertices but kept in the matrix checked below.
    EXPECT_EQ(leaf.m_vertices[1].position, Vector3T<float>(1, 0, 0));
    EXPECT_EQ(leaf.m_vertices[1].normal, Vector3T<float>(0, 0, 1));
    EXPECT_EQ(leaf.m_vertices[1].colour, Vector4T<float>(1, 1, 1, 1)) << "no colours in the model: white";

    // The leaf names its parent and carries its world transform: no rotation, moved to (0, 2, -5).
    const std::string bytes = meshc.ReadFile("cube.binmodel");
    BinModelBytes parent;
    // The word "Cube" alone would prove nothing, as it is also the first mesh's name; the search
    // is for the Parent chunk holding it.
    parent.Chunk("Parent", "Cube");
    EXPECT_TRUE(Contains(bytes, parent));
    BinModelBytes matrix;
    matrix.Text("matrix0");
    // Nine values of an identity rotation, then the translation. The parent's (0, 0, -5) plus the
    // leaf's own (0, 2, 0) gives (0, 2, -5); a local matrix would end in 0, 2, 0 and not match.
    for (float value : {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 2.0f, -5.0f})
    {
        matrix.Float(value);
    }
    EXPECT_TRUE(Contains(bytes, matrix));

    // Runs on the file just converted, so the figures printed must agree with those read through
    // the engine above.
    const ToolResult info = meshc.Run("--info cube.binmodel");
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("cube.binmodel: 2 meshes"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("mesh 0 'Cube': 36 vertices, 12 triangles"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("material 'CrateMaterial'"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("texture 'textures/crate.png'"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("bounds (-1, -1, -1) to (1, 1, 1)"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("mesh 1 'Leaf': 3 vertices, 1 triangles"), std::string::npos) << info.out;
}

TEST(Meshc, RefusesWhatTheFormatCannotHoldWithTheReason)
{
    ToolRunner meshc("meshc");
    ASSERT_TRUE(meshc.Found());
    meshc.WriteFile("two.mtl", "newmtl Red\nKd 1 0 0\nnewmtl Blue\nKd 0 0 1\n");
    // A single object whose two triangles name different materials, which is what the first case
    // needs.
    meshc.WriteFile("two.obj", "mtllib two.mtl\no Pair\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                               "usemtl Red\nf 1 2 3\nusemtl Blue\nf 2 4 3\n");
    std::string big = "o Big\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // One triangle over the limit: 21846 * 3 = 65538 corners, while 21845 * 3 = 65535 would just
    // fit. All faces reuse the same three positions, so the refusal must count corners and not
    // distinct points.
    for (int f = 0; f < 21846; ++f)
    {
        big += "f 1 2 3\n";
    }
    meshc.WriteFile("big.obj", big);
    // The "l" element makes a line between two vertices, so this object has no triangle at all.
    meshc.WriteFile("lines.obj", "o Wire\nv 0 0 0\nv 1 0 0\nl 1 2\n");

    // In the cases below, status 1 goes with an input that cannot be read or converted, and status
    // 2 with a command line that is itself wrong.
    struct Case
    {
        const char* arguments;
        int status;
        const char* reason;
    };
    // All cases run in the same tool folder on the files written above; "absent.gltf" is
    // deliberately not among them.
    for (const Case& c : {
             Case{"two.obj out.binmodel", 1,
                  "'Pair' uses more than one material; a .binmodel mesh holds one"},
             Case{"big.obj out.binmodel", 1,
                  "has 21846 triangles (65538 corners); a .binmodel mesh holds at most 65535"},
             Case{"lines.obj out.binmodel", 1, "has points or lines"},
             Case{"absent.gltf out.binmodel", 1, "cannot read 'absent.gltf'"},
             Case{"two.obj", 2, "expected an INPUT model and an OUTPUT.binmodel"},
             Case{"--info two.obj", 1, "'two.obj' is not a .binmodel file the engine reads"},
             Case{"--bake two.obj out.binmodel", 2, "unknown option '--bake'"},
         })
    {
        const ToolResult result = meshc.Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << ": " << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.arguments << ": " << result.err;
        // The output name is shared by the cases, so a file left by one would make the later ones
        // fail too; the first failure is the one to look at.
        EXPECT_TRUE(meshc.ReadFile("out.binmodel").empty()) << c.arguments << " left an output behind";
    }
}

TEST(Meshc, ConvertsAnObjModel)
{
    ToolRunner meshc("meshc");
    ASSERT_TRUE(meshc.Found());
    // The diffuse colour and the texture are both given, and both must survive the conversion.
    meshc.WriteFile("quad.mtl", "newmtl Skin\nKd 1 0.5 0\nmap_Kd textures/skin.tex\n");
    // A single four-cornered face, its indices counted from 1 and written as position/uv. The
    // corners run counter-clockwise seen from +z, and there are no "vn" lines, so the normals have
    // to be worked out.
    meshc.WriteFile("quad.obj",
                    "mtllib quad.mtl\no Quad\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\n"
                    "vt 1 1\nvt 0 1\nusemtl Skin\nf 1/1 2/2 3/3 4/4\n");
    const ToolResult result = meshc.Run("quad.obj quad.binmodel");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::unique_ptr<BinModelFile> file = ReadOutput(meshc, "quad.binmodel");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMeshCount(), 1u);
    const BinModelFileMesh& quad = *file->GetMesh(0);
    EXPECT_EQ(quad.GetTriangleCount(), 2u) << "the quad is split into triangles";
    // The OBJ's uv (0, 0) is the picture's lower left corner: v = 1 from the top row.
    EXPECT_EQ(quad.m_vertices[0].texCoord, Vector2T<float>(0, 1));
    EXPECT_STREQ(quad.m_material.GetDiffuseTexture().c_str(), "textures/skin.tex");
    EXPECT_EQ(quad.m_material.GetDiffuseColour(), Vector3T<float>(1, 0.5f, 0));
    // The edges (1, 0, 0) and (1, 1, 0) from the first corner have the cross product (0, 0, 1).
    // Reversing the corner order would turn this normal round.
    for (const BinModelVertex& vertex : quad.m_vertices)
    {
        EXPECT_EQ(vertex.normal, Vector3T<float>(0, 0, 1)) << "normals made where the model has none";
    }
}
