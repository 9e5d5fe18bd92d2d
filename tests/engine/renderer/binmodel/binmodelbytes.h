// Test helper: builds ".binmodel" bytes chunk by chunk, so a test can state a file exactly, damage it or put
// its chunks in any order.
#pragma once

#include "engine/types/basictypes.h"

#include <cstring>
#include <string>
#include <vector>

namespace VellumTest
{
class BinModelBytes
{
public:
    BinModelBytes& U32(Vellum::u32 value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_bytes.push_back(Vellum::u8(value >> shift));
        }
        return *this;
    }
    BinModelBytes& Float(float value)
    {
        Vellum::u32 bits = 0;
        std::memcpy(&bits, &value, 4);
        return U32(bits);
    }
    BinModelBytes& Text(const std::string& text)
    {
        U32(Vellum::u32(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        m_bytes.push_back(0);
        return *this;
    }
    BinModelBytes& Chunk(const std::string& name) { return Text(name); }
    BinModelBytes& Chunk(const std::string& name, float value) { return Text(name).Float(value); }
    BinModelBytes& Chunk(const std::string& name, const std::string& value) { return Text(name).Text(value); }
    BinModelBytes& Colour(const std::string& name, float r, float g, float b)
    {
        return Text(name).Float(r).Float(g).Float(b);
    }

    // The tag and "Version" 1.0.
    BinModelBytes& Header() { return Chunk("LarkSpireMesh").Chunk("Version", 1.0f); }
    // "faces" listing corners 3f, 3f + 1, 3f + 2 for count / 3 faces.
    BinModelBytes& Faces(Vellum::u32 corners)
    {
        Chunk("faces", float(corners / 3));
        for (Vellum::u32 c = 0; c + 2 < corners; c += 3)
        {
            Float(float(c)).Float(float(c + 1)).Float(float(c + 2)).Float(0.0f);
        }
        return *this;
    }
    // "verts" with the given positions (x, y, z per vertex); normal (0, 0, 1), uv (0.25, 0.25), colour
    // (1, 1, 1, alpha).
    BinModelBytes& Verts(const std::vector<float>& xyz, float alpha = 1.0f)
    {
        Chunk("verts", float(xyz.size() / 3)).Float(0.0f);
        for (size_t i = 0; i + 2 < xyz.size(); i += 3)
        {
            Float(xyz[i]).Float(xyz[i + 1]).Float(xyz[i + 2]);
            Float(0.0f).Float(0.0f).Float(1.0f);
            Float(0.25f).Float(0.25f);
            Float(1.0f).Float(1.0f).Float(1.0f).Float(alpha);
        }
        return *this;
    }
    // A mesh: "Name", "matname", the faces and vertices of the positions.
    BinModelBytes& Mesh(const std::string& name, const std::vector<float>& xyz)
    {
        Chunk("Name", name).Chunk("matname", name + "Material");
        return Faces(Vellum::u32(xyz.size() / 3)).Verts(xyz);
    }

    const std::vector<Vellum::u8>& Bytes() const { return m_bytes; }
    Vellum::u32 Size() const { return Vellum::u32(m_bytes.size()); }
    const Vellum::u8* Data() const { return m_bytes.data(); }

private:
    std::vector<Vellum::u8> m_bytes;
};
} // namespace VellumTest
