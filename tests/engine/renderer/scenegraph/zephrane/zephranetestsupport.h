// Test helpers for the zephrane scene: light-probe and texture files written as Tex3 into the suite's mounted
// folder, and bin model files of one quad built in memory.
#pragma once

#include "engine/file/datastreamwriter.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/writer/tex3writer.h"
#include "tests/engine/basicgraphics/meshtestsources.h"
#include "tests/engine/mesh/meshtestsupport.h"

#include <functional>
#include <memory>
#include <string>

namespace VellumTest
{
// The three bytes (red, green, blue) of the pixel at column x, row y (row 0 on top).
using ProbePixel = std::function<std::array<Vellum::u8, 3>(int x, int y)>;

// The bytes of a size x size 24-bit image.
inline std::vector<Vellum::u8> ProbePixels(int size, const ProbePixel& pixel)
{
    std::vector<Vellum::u8> bytes(size_t(size) * size_t(size) * 3u);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const std::array<Vellum::u8, 3> rgb = pixel(x, y);
            std::copy(rgb.begin(), rgb.end(), bytes.begin() + (ptrdiff_t(y) * size + x) * 3);
        }
    }
    return bytes;
}

// A Tex3 file of a width x height 24-bit picture.
inline std::string Tex3RGB(int width, int height, const std::vector<Vellum::u8>& rgb)
{
    const Vellum::TextureInfo info(Vellum::TextureInfo::TT_2D, Vellum::TextureInfo::kFormatRGB888,
                                   Vellum::u16(width), Vellum::u16(height), 1, 1);
    Vellum::MemoryBlockTextureSource source(info, rgb.data(), Vellum::u32(rgb.size()), false, "fixture");
    Vellum::DataStreamWriter writer(0, Vellum::kEndianMarkerLittle);
    EXPECT_TRUE(Vellum::WriteTex3Data(writer, *source.Lock()));
    return std::string(reinterpret_cast<const char*>(writer.GetData()), writer.GetSize());
}

// A file of one quad of side 2 * half in the plane z, facing +z (counter-clockwise seen from +z), with
// normals +z, white vertex colours and u, v from 0 to 1; its material has the colour and no specular level.
inline std::unique_ptr<Vellum::BinModelFile> QuadFile(const char* name, const Vector3& colour,
                                                      float half = 1.0f, float z = 0.0f)
{
    auto mesh = std::make_unique<Vellum::BinModelFileMesh>();
    mesh->m_name = "quad";
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners)
    {
        Vellum::BinModelVertex vertex;
        vertex.position = Vector3(corner[0] * half, corner[1] * half, z);
        vertex.normal = Vector3(0.0f, 0.0f, 1.0f);
        vertex.texCoord = Vector2T<float>(0.5f + 0.5f * corner[0], 0.5f - 0.5f * corner[1]);
        vertex.colour = Vector4T<float>(1.0f, 1.0f, 1.0f, 1.0f);
        mesh->m_vertices.push_back(vertex);
        mesh->m_bounds.AddPoint(vertex.position);
    }
    mesh->m_material.SetDiffuseColour(colour);
    mesh->m_material.SetSpecularLevel(0.0f);
    EXPECT_TRUE(mesh->Finalise());
    auto file = std::make_unique<Vellum::BinModelFile>();
    file->SetName(Vellum::AsciiString(name));
    file->AddMesh(std::move(mesh));
    return file;
}
} // namespace VellumTest
