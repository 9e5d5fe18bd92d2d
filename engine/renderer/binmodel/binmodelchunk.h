// The chunk names shared by the bin model and skinned model files, and the material chunks both formats
// store the same way. Each reader keeps its own order rules and refusals; this only names the chunks and
// turns a material chunk's value into the material's setting.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class BinModelChunkCursor;
class BinModelMaterial;

enum class BinModelChunk
{
    Tag,
    Version,
    MeshCount,
    Name,
    Parent,
    Matrix,
    MatCount,
    MatName,
    DiffuseTex,
    ReflectLevel,
    AmbientLevel,
    SpecLevel,
    GlossLevel,
    SelfIlluminationLevel,
    OpacityLevel,
    Alpha,
    TwoSided,
    Specular,
    Diffuse,
    Ambient,
    Faces,
    Verts,
    // Only in skinned model files.
    SkinModifier,
    Bones,
    Unknown,
};

// The chunk whose name has this HashStringNoCase; Unknown for 0 (a name the chunk layer could not read)
// and for names neither format knows.
BinModelChunk FindBinModelChunk(u32 nameHash);
// The chunk's name as stored ("" for Unknown), for log lines.
const char* GetBinModelChunkName(BinModelChunk chunk);

// True for the material chunks that hold a single float: the levels, "alpha" and "twosided".
bool IsBinModelMaterialFloatChunk(BinModelChunk chunk);
// True for "specular", "diffuse" and "ambient".
bool IsBinModelMaterialColourChunk(BinModelChunk chunk);

// How "selfilluminationlevel" is stored: in percent like the other levels, or as a fraction already.
enum class SelfIlluminationScale
{
    Percent,
    Fraction,
};

// Applies a float material chunk's value: levels are stored in percent; "alpha" only ever switches blending
// on; "twosided" is on for values above 0. Other chunks are ignored.
void ApplyBinModelMaterialFloat(BinModelMaterial& material, BinModelChunk chunk, float value,
                                SelfIlluminationScale selfIllumination);
// Applies a colour chunk's value (already scaled to 0..1). Other chunks are ignored.
void ApplyBinModelMaterialColour(BinModelMaterial& material, BinModelChunk chunk,
                                 const Vector3T<float>& colour);

// Reads a material chunk's value at in ("diffusetex" a string, the colour chunks a colour, the others a
// float) and applies it to material. False when the value runs past the end of the file (in has refused it).
bool ReadBinModelMaterialChunk(BinModelChunkCursor& in, BinModelMaterial& material, BinModelChunk chunk,
                               SelfIlluminationScale selfIllumination);
// Reads "Matcount"'s float and asserts that it rounds to at most one material, the only one the formats keep.
// False when the value runs past the end of the file.
bool ReadBinModelMatCount(BinModelChunkCursor& in);
} // namespace Vellum
