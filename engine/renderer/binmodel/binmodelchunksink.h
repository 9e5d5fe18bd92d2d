// The model writers' shared output: chunk names and values appended little-endian to a byte buffer, in the
// encoding the bin model, skinned model and animation data readers take (BinModelChunkCursor is the readers'
// side). Used only inside the writers.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/renderer/binmodel/binmodelchunk.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <cstring>
#include <vector>

namespace Vellum
{
class BinModelMaterial;

class BinModelChunkSink
{
public:
    explicit BinModelChunkSink(std::vector<u8>& bytes) : m_bytes(bytes) {}

    void U32(u32 value)
    {
        const u8 le[4] = {u8(value), u8(value >> 8), u8(value >> 16), u8(value >> 24)};
        m_bytes.insert(m_bytes.end(), le, le + 4);
    }
    void Float(float value)
    {
        u32 bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        U32(bits);
    }
    // Length, characters and one zero byte: the form of both chunk names and string values.
    void Text(const char* text, u32 length)
    {
        U32(length);
        m_bytes.insert(m_bytes.end(), text, text + length);
        m_bytes.push_back(0);
    }
    void Text(const AsciiString& text) { Text(text.c_str(), text.Length()); }
    void Name(const char* name) { Text(name, u32(std::strlen(name))); }
    void String(const char* name, const AsciiString& value)
    {
        Name(name);
        Text(value);
    }
    void FloatChunk(const char* name, float value)
    {
        Name(name);
        Float(value);
    }
    // Stored as 0..255 per channel.
    void Colour(const char* name, const Vector3T<float>& colour)
    {
        Name(name);
        Float(colour.x * 255.0f);
        Float(colour.y * 255.0f);
        Float(colour.z * 255.0f);
    }
    // Rows 0 to 3, first three columns each.
    void Matrix43(const Matrix44T<float>& matrix)
    {
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                Float(matrix.m[row * 4 + column]);
            }
        }
    }

    // The material's chunks: "Matcount" 1, "matname", "diffusetex" when it has a texture, the levels (in
    // percent, "selfilluminationlevel" as selfIllumination says), "alpha", "twosided" and the three colours.
    void Material(const BinModelMaterial& material, SelfIlluminationScale selfIllumination);
    // "faces" for a triangle list of vertexCount vertices: face f holds the corners 3f, 3f + 1 and 3f + 2
    // (and an unused 0); a last incomplete triangle is left out.
    void Faces(u32 vertexCount);
    // "verts" with its count and unused value; the count's vertex records follow.
    void BeginVerts(u32 count)
    {
        Name("verts");
        Float(float(count));
        Float(0.0f);
    }
    // One vertex record: twelve floats, v flipped back to the file's orientation.
    void Vertex(const Vector3T<float>& position, const Vector3T<float>& normal, const Vector2T<float>& uv,
                const Vector4T<float>& colour);

private:
    std::vector<u8>& m_bytes;
};
} // namespace Vellum
