// The model tool meshc end to end: a glTF model written here (a textured, vertex-coloured cube and a second
// mesh parented to it) converted to ".binmodel" and read back by the engine's reader; what the format cannot
// hold refused with the reason; --info.
#include "engine/renderer/binmodel/binmodelfile.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/renderer/binmodel/binmodelbytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace Vellum;
using VellumTest::BinModelBytes;
using VellumTest::ToolResult;
using VellumTest::ToolRunner;

namespace
{
std::string Base64(const std::vector<u8>& bytes)
{
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const u32 n = (u32(bytes[i]) << 16) | (i + 1 < bytes.size() ? u32(bytes[i + 1]) << 8 : 0) |
                      (i + 2 < bytes.size() ? u32(bytes[i + 2]) : 0);
        text += kDigits[(n >> 18) & 63];
        text += kDigits[(n >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return text;
}

class Buffer
{
public:
    void Floats(std::initializer_list<float> values)
    {
        for (float value : values)
        {
            u8 raw[4];
            std::memcpy(raw, &value, 4);
            m_bytes.insert(m_bytes.end(), raw, raw + 4);
        }
    }
    void Shorts(std::initializer_list<u16> values)
    {
        for (u16 value : values)
        {
            m_bytes.push_back(u8(value));
            m_bytes.push_back(u8(value >> 8));
        }
    }
    size_t Size() const { return m_bytes.size(); }
    const std::vector<u8>& Bytes() const { return m_bytes; }

private:
    std::vector<u8> m_bytes;
};

// Face f of the cube has this colour at every corner.
float FaceRed(int f)
{
    return float(f) / 5.0f;
}

// The cube: 6 faces of 4 corners (position, normal, uv, colour) and 36 indices, the node "Cube" moved to
// (0, 0, -5), with the material "CrateMaterial" and its texture "textures/crate.png"; the triangle "Leaf" on
// the child node at (0, 2, 0), with the plain green "LeafMaterial".
std::string CubeAndLeafGltf()
{
    // Each face: its normal and the two axes across it.
    const float faces[6][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    Buffer positions;
    Buffer normalData;
    Buffer uvs;
    Buffer colours;
    for (int f = 0; f < 6; ++f)
    {
        const float* n = faces[f][0];
        const float* u = faces[f][1];
        const float* v = faces[f][2];
        const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corner)
        {
            positions.Floats({n[0] + u[0] * c[0] + v[0] * c[1], n[1] + u[1] * c[0] + v[1] * c[1],
                              n[2] + u[2] * c[0] + v[2] * c[1]});
            normalData.Floats({n[0], n[1], n[2]});
            uvs.Floats({c[0] < 0 ? 0.0f : 1.0f, c[1] < 0 ? 0.0f : 1.0f});
            colours.Floats({FaceRed(f), 1.0f - FaceRed(f), 0.5f, 1.0f});
        }
    }
    std::vector<u8> bytes;
    const auto append = [&bytes](const Buffer& part)
    { bytes.insert(bytes.end(), part.Bytes().begin(), part.Bytes().end()); };
    append(positions);
    append(normalData);
    append(uvs);
    append(colours);
    Buffer indices;
    for (u16 f = 0; f < 6; ++f)
    {
        indices.Shorts(
            {u16(4 * f), u16(4 * f + 1), u16(4 * f + 2), u16(4 * f), u16(4 * f + 2), u16(4 * f + 3)});
    }
    append(indices);
    Buffer leaf;
    leaf.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
    leaf.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});
    leaf.Shorts({0, 1, 2, 0});
    append(leaf);

    // Offsets: positions 0, normals 288, uvs 576, colours 768, indices 1152, leaf positions 1224, leaf
    // normals 1260, leaf indices 1296.
    return R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [
    {"name": "Cube", "mesh": 0, "translation": [0, 0, -5], "children": [1]},
    {"name": "Leaf", "mesh": 1, "translation": [0, 2, 0]}
  ],
  "meshes": [
    {"name": "CubeMesh", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2, "COLOR_0": 3},
                       "indices": 4, "material": 0}]},
    {"name": "LeafMesh", "primitives": [{"attributes": {"POSITION": 5, "NORMAL": 6}, "indices": 7, "material": 1}]}
  ],
  "materials": [
    {"name": "CrateMaterial", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}},
    {"name": "LeafMaterial", "pbrMetallicRoughness": {"baseColorFactor": [0.25, 0.75, 0.5, 1.0]}}
  ],
  "textures": [{"source": 0}],
  "images": [{"uri": "textures/crate.png"}],
  "buffers": [{"byteLength": )" +
           std::to_string(bytes.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
           Base64(bytes) +
           R"("}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 288},
    {"buffer": 0, "byteOffset": 288, "byteLength": 288},
    {"buffer": 0, "byteOffset": 576, "byteLength": 192},
    {"buffer": 0, "byteOffset": 768, "byteLength": 384},
    {"buffer": 0, "byteOffset": 1152, "byteLength": 72},
    {"buffer": 0, "byteOffset": 1224, "byteLength": 36},
    {"buffer": 0, "byteOffset": 1260, "byteLength": 36},
    {"buffer": 0, "byteOffset": 1296, "byteLength": 6}
  ],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 24, "type": "VEC3", "min": [-1, -1, -1], "max": [1, 1, 1]},
    {"bufferView": 1, "componentType": 5126, "count": 24, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 24, "type": "VEC2"},
    {"bufferView": 3, "componentType": 5126, "count": 24, "type": "VEC4"},
    {"bufferView": 4, "componentType": 5123, "count": 36, "type": "SCALAR"},
    {"bufferView": 5, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 6, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 7, "componentType": 5123, "count": 3, "type": "SCALAR"}
  ]
})";
}

std::unique_ptr<BinModelFile> ReadOutput(const ToolRunner& tool, const std::string& name)
{
    const std::string bytes = tool.ReadFile(name);
    return BinModelFile::LoadFromMemory(bytes.data(), u32(bytes.size()), AsciiString(name.c_str()));
}

bool Contains(const std::string& haystack, const BinModelBytes& needle)
{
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
    ASSERT_EQ(result.status, 0) << result.err;

    const std::unique_ptr<BinModelFile> file = ReadOutput(meshc, "cube.binmodel");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMeshCount(), 2u);

    const BinModelFileMesh& cube = *file->GetMesh(0);
    EXPECT_STREQ(cube.m_name.c_str(), "Cube");
    ASSERT_EQ(cube.m_vertices.size(), 36u);
    EXPECT_EQ(cube.GetTriangleCount(), 12u);
    EXPECT_STREQ(cube.m_material.GetName().c_str(), "CrateMaterial");
    EXPECT_STREQ(cube.m_material.GetDiffuseTexture().c_str(), "textures/crate.png");
    EXPECT_FALSE(cube.m_material.HasVertexAlpha());
    // Vertices stay in the node's own space.
    EXPECT_EQ(cube.m_bounds.min, Vector3T<float>(-1, -1, -1));
    EXPECT_EQ(cube.m_bounds.max, Vector3T<float>(1, 1, 1));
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
    EXPECT_EQ(colours.count({FaceRed(5), 1.0f - FaceRed(5), 0.5f, 1.0f}), 1u);
    // The first triangle is corners 0, 1, 2 of the +x face: uvs (0, 0), (1, 0), (1, 1) as the model gives
    // them.
    EXPECT_EQ(cube.m_vertices[0].normal, Vector3T<float>(1, 0, 0));
    EXPECT_EQ(cube.m_vertices[0].texCoord, Vector2T<float>(0, 0));
    EXPECT_EQ(cube.m_vertices[1].texCoord, Vector2T<float>(1, 0));
    EXPECT_EQ(cube.m_vertices[2].texCoord, Vector2T<float>(1, 1));

    const BinModelFileMesh& leaf = *file->GetMesh(1);
    EXPECT_STREQ(leaf.m_name.c_str(), "Leaf");
    ASSERT_EQ(leaf.m_vertices.size(), 3u);
    EXPECT_STREQ(leaf.m_material.GetName().c_str(), "LeafMaterial");
    EXPECT_TRUE(leaf.m_material.GetDiffuseTexture().IsEmpty());
    EXPECT_EQ(leaf.m_material.GetDiffuseColour(), Vector3T<float>(0.25f, 0.75f, 0.5f));
    EXPECT_EQ(leaf.m_vertices[1].position, Vector3T<float>(1, 0, 0));
    EXPECT_EQ(leaf.m_vertices[1].normal, Vector3T<float>(0, 0, 1));
    EXPECT_EQ(leaf.m_vertices[1].colour, Vector4T<float>(1, 1, 1, 1)) << "no colours in the model: white";

    // The leaf names its parent and carries its world transform: no rotation, moved to (0, 2, -5).
    const std::string bytes = meshc.ReadFile("cube.binmodel");
    BinModelBytes parent;
    parent.Chunk("Parent", "Cube");
    EXPECT_TRUE(Contains(bytes, parent));
    BinModelBytes matrix;
    matrix.Text("matrix0");
    for (float value : {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 2.0f, -5.0f})
    {
        matrix.Float(value);
    }
    EXPECT_TRUE(Contains(bytes, matrix));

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
    meshc.WriteFile("two.obj", "mtllib two.mtl\no Pair\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n"
                               "usemtl Red\nf 1 2 3\nusemtl Blue\nf 2 4 3\n");
    std::string big = "o Big\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int f = 0; f < 21846; ++f)
    {
        big += "f 1 2 3\n";
    }
    meshc.WriteFile("big.obj", big);
    meshc.WriteFile("lines.obj", "o Wire\nv 0 0 0\nv 1 0 0\nl 1 2\n");

    struct Case
    {
        const char* arguments;
        int status;
        const char* reason;
    };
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
        EXPECT_TRUE(meshc.ReadFile("out.binmodel").empty()) << c.arguments << " left an output behind";
    }
}

TEST(Meshc, ConvertsAnObjModel)
{
    ToolRunner meshc("meshc");
    ASSERT_TRUE(meshc.Found());
    meshc.WriteFile("quad.mtl", "newmtl Skin\nKd 1 0.5 0\nmap_Kd textures/skin.tex\n");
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
    for (const BinModelVertex& vertex : quad.m_vertices)
    {
        EXPECT_EQ(vertex.normal, Vector3T<float>(0, 0, 1)) << "normals made where the model has none";
    }
}
