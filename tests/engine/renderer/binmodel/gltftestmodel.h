// Test helper: a small glTF 2.0 model written in the test, with its buffer embedded as a base64 data URI,
// for the model tool's end-to-end tests and the models drawn from its output.
#pragma once

#include "engine/types/basictypes.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace VellumTest
{
using Vellum::u16;
using Vellum::u32;
using Vellum::u8;

// Turns each group of three bytes into a 24-bit number and writes it as four 6-bit digits, highest
// first. A short last group is filled with zero bits and marked with '=': the single byte 0x01
// gives n = 0x010000, digits 0 and 16, so "AQ==". Empty input gives an empty string.
inline std::string Base64(const std::vector<u8>& bytes)
{
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        // The bounds tests come before the reads, so a last group of one or two bytes never reads
        // past the end of the vector.
        const u32 n = (u32(bytes[i]) << 16) | (i + 1 < bytes.size() ? u32(bytes[i + 1]) << 8 : 0) |
                      (i + 2 < bytes.size() ? u32(bytes[i + 2]) : 0);
        text += kDigits[(n >> 18) & 63];
        text += kDigits[(n >> 12) & 63];
        // Three input bytes give four digits, two give three digits and one '=', one gives two
        // digits and "==". The text length is therefore always a multiple of four.
        text += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return text;
}

// Collects raw bytes in the order of the calls. It adds no padding and records no offsets, so the
// caller must keep the byteOffset values in the JSON in step with what it appends.
class GltfBuffer
{
public:
    void Floats(std::initializer_list<float> values)
    {
        for (float value : values)
        {
            u8 raw[4];
            // Copies the float's bit pattern as it is, four bytes for each value, to be read back
            // as component type 5126.
            std::memcpy(raw, &value, 4);
            m_bytes.insert(m_bytes.end(), raw, raw + 4);
        }
    }
    void Shorts(std::initializer_list<u16> values)
    {
        for (u16 value : values)
        {
            // Low byte first, the order glTF asks for: 0x0102 is stored as 02 01.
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
inline float FaceRed(int f)
{
    // Runs from 0 for face 0 to 1 for face 5 in steps of 0.2, so no two faces share a colour. The
    // tests call the same function for the expected value, which lets them compare floats exactly.
    return float(f) / 5.0f;
}

// The cube: 6 faces of 4 corners (position, normal, uv, colour) and 36 indices, the node "Cube" moved to
// (0, 0, -5), with the material "CrateMaterial" and its texture "textures/crate.png"; the triangle "Leaf" on
// the child node at (0, 2, 0), with the plain green "LeafMaterial".
inline std::string CubeAndLeafGltf()
{
    // Each face: its normal and the two axes across it.
    const float faces[6][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    // One buffer for each attribute, because each has its own tightly packed bufferView; the loop
    // below fills all four side by side, and they are joined afterwards.
    GltfBuffer positions;
    GltfBuffer normalData;
    GltfBuffer uvs;
    GltfBuffer colours;
    for (int f = 0; f < 6; ++f)
    {
        const float* n = faces[f][0];
        const float* u = faces[f][1];
        const float* v = faces[f][2];
        // The corners go round the edge of the square, not row by row. The index pattern 0, 1, 2
        // and 0, 2, 3 below depends on this: in another order the two triangles would overlap and
        // leave a gap.
        const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corner)
        {
            // Starts one unit out along the normal and steps one unit along both axes. Face 0 with
            // corner (1, -1) gives (1, 0, 0) + (0, 1, 0) - (0, 0, 1) = (1, 1, -1). The dot product
            // of position and normal is thus 1 at every corner, which the converter test checks.
            positions.Floats({n[0] + u[0] * c[0] + v[0] * c[1], n[1] + u[1] * c[0] + v[1] * c[1],
                              n[2] + u[2] * c[0] + v[2] * c[1]});
            normalData.Floats({n[0], n[1], n[2]});
            // Maps the corner's -1 or 1 to 0 or 1, so each face shows the whole picture.
            uvs.Floats({c[0] < 0 ? 0.0f : 1.0f, c[1] < 0 ? 0.0f : 1.0f});
            colours.Floats({FaceRed(f), 1.0f - FaceRed(f), 0.5f, 1.0f});
        }
    }
    std::vector<u8> bytes;
    const auto append = [&bytes](const GltfBuffer& part)
    { bytes.insert(bytes.end(), part.Bytes().begin(), part.Bytes().end()); };
    // The order of the appends fixes the offsets in the JSON. For 24 corners the sizes are 24 * 12
    // = 288, 288, 24 * 8 = 192 and 24 * 16 = 384 bytes, so the indices start at 1152.
    append(positions);
    append(normalData);
    append(uvs);
    append(colours);
    GltfBuffer indices;
    for (u16 f = 0; f < 6; ++f)
    {
        // Each face owns four corners in a row, so face 5 gives 20, 21, 22, 20, 22, 23.
        indices.Shorts(
            {u16(4 * f), u16(4 * f + 1), u16(4 * f + 2), u16(4 * f), u16(4 * f + 2), u16(4 * f + 3)});
    }
    append(indices);
    GltfBuffer leaf;
    leaf.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0});
    leaf.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1});
    // Only the first three indices are used: accessor 7 has count 3 and its view is 6 bytes long.
    // The fourth value rounds the buffer up to 1304 bytes, a multiple of four.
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
} // namespace VellumTest
