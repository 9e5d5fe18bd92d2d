// The shared chunk-name table and material chunk handling of the bin model and skinned model readers.
#include "engine/renderer/binmodel/binmodelchunk.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/binmodel/binmodelchunkcursor.h"
#include "engine/renderer/binmodel/binmodelmaterial.h"
#include "engine/types/stringhash.h"

namespace Vellum
{
namespace
{
// Pairs a name as the files spell it with its enumerator. An entry's position must equal its
// enumerator's value, because GetBinModelChunkName indexes the table directly.
struct KnownChunk
{
    const char* name;
    BinModelChunk chunk;
};

// In the enumeration's order.
constexpr KnownChunk kKnownChunks[] = {
    {"LarkSpireMesh", BinModelChunk::Tag},
    {"Version", BinModelChunk::Version},
    {"MeshCount", BinModelChunk::MeshCount},
    {"Name", BinModelChunk::Name},
    {"Parent", BinModelChunk::Parent},
    {"matrix0", BinModelChunk::Matrix},
    {"Matcount", BinModelChunk::MatCount},
    {"matname", BinModelChunk::MatName},
    {"diffusetex", BinModelChunk::DiffuseTex},
    {"reflectlevel", BinModelChunk::ReflectLevel},
    {"ambientlevel", BinModelChunk::AmbientLevel},
    {"speclevel", BinModelChunk::SpecLevel},
    {"glosslevel", BinModelChunk::GlossLevel},
    {"selfilluminationlevel", BinModelChunk::SelfIlluminationLevel},
    {"opacitylevel", BinModelChunk::OpacityLevel},
    {"alpha", BinModelChunk::Alpha},
    {"twosided", BinModelChunk::TwoSided},
    {"specular", BinModelChunk::Specular},
    {"diffuse", BinModelChunk::Diffuse},
    {"ambient", BinModelChunk::Ambient},
    {"faces", BinModelChunk::Faces},
    {"verts", BinModelChunk::Verts},
    {"SKINMODIFIER", BinModelChunk::SkinModifier},
    {"BONES", BinModelChunk::Bones},
};
constexpr u32 kKnownChunkCount = sizeof(kKnownChunks) / sizeof(kKnownChunks[0]);
// Only the number of entries is checked here. Two swapped entries would still compile, so a new
// chunk must go in at the same place in the enumeration and in the table, before Unknown.
static_assert(kKnownChunkCount == u32(BinModelChunk::Unknown));

// The known names' hashes, computed once.
struct ChunkHashes
{
    // hash[i] belongs to kKnownChunks[i]; FindBinModelChunk relies on the shared index.
    u32 hash[kKnownChunkCount];

    ChunkHashes()
    {
        for (u32 i = 0; i < kKnownChunkCount; ++i)
        {
            // Ignores case, so the files may spell a name in any mix of capitals; nameHash must
            // come from the same function to match.
            hash[i] = HashStringNoCase(kKnownChunks[i].name);
        }
    }
};
} // namespace

BinModelChunk FindBinModelChunk(u32 nameHash)
{
    // Built on the first call and kept for the rest of the run; the language makes this first
    // construction happen once even with several threads.
    static const ChunkHashes hashes;
    for (u32 i = 0; i < kKnownChunkCount; ++i)
    {
        // 0 marks an unreadable name and must not match, even if a known name were to hash to 0.
        if (nameHash != 0 && hashes.hash[i] == nameHash)
        {
            return kKnownChunks[i].chunk;
        }
    }
    return BinModelChunk::Unknown;
}

const char* GetBinModelChunkName(BinModelChunk chunk)
{
    // The unsigned cast lets one comparison turn away negative values as well. Unknown equals
    // kKnownChunkCount and so gets "".
    return u32(chunk) < kKnownChunkCount ? kKnownChunks[u32(chunk)].name : "";
}

bool IsBinModelMaterialFloatChunk(BinModelChunk chunk)
{
    // Depends on the enumeration's order: whatever is inserted between ReflectLevel and TwoSided
    // is treated as a float chunk from then on.
    return chunk >= BinModelChunk::ReflectLevel && chunk <= BinModelChunk::TwoSided;
}

bool IsBinModelMaterialColourChunk(BinModelChunk chunk)
{
    return chunk == BinModelChunk::Specular || chunk == BinModelChunk::Diffuse ||
           chunk == BinModelChunk::Ambient;
}

// Only scales and hands on; nothing is clamped here, so a stored 150 reaches the material as 1.5.
void ApplyBinModelMaterialFloat(BinModelMaterial& material, BinModelChunk chunk, float value,
                                SelfIlluminationScale selfIllumination)
{
    switch (chunk)
    {
    case BinModelChunk::ReflectLevel:
        material.SetReflectLevel(value / 100.0f);
        break;
    case BinModelChunk::AmbientLevel:
        material.SetAmbientLevel(value / 100.0f);
        break;
    case BinModelChunk::SpecLevel:
        material.SetSpecularLevel(value / 100.0f);
        break;
    case BinModelChunk::GlossLevel:
        material.SetGlossLevel(value / 100.0f);
        break;
    case BinModelChunk::SelfIlluminationLevel:
        // The caller states the scale because the number cannot tell: 40 in percent and 0.4 as a
        // fraction both set 0.4.
        material.SetSelfIlluminationLevel(selfIllumination == SelfIlluminationScale::Percent ? value / 100.0f
                                                                                             : value);
        break;
    case BinModelChunk::OpacityLevel:
        material.SetOpacityLevel(value / 100.0f);
        break;
    case BinModelChunk::Alpha:
        // Only ever switches blending on.
        if (value > 0.0f)
        {
            // A value of 0 leaves blending as it was, so an earlier setting survives; "twosided"
            // below sets its flag either way.
            material.SetAlphaBlend(true);
        }
        break;
    case BinModelChunk::TwoSided:
        material.SetTwoSided(value > 0.0f);
        break;
    default:
        break;
    }
}

// The colour is passed on unscaled, so it must already be in the material's range.
void ApplyBinModelMaterialColour(BinModelMaterial& material, BinModelChunk chunk,
                                 const Vector3T<float>& colour)
{
    switch (chunk)
    {
    case BinModelChunk::Specular:
        material.SetSpecularColour(colour);
        break;
    case BinModelChunk::Diffuse:
        material.SetDiffuseColour(colour);
        break;
    case BinModelChunk::Ambient:
        material.SetAmbientColour(colour);
        break;
    default:
        break;
    }
}

// Chooses how to read the value from the kind of chunk, and applies it only after the read has
// succeeded, so a refused value leaves the material unchanged.
bool ReadBinModelMaterialChunk(BinModelChunkCursor& in, BinModelMaterial& material, BinModelChunk chunk,
                               SelfIlluminationScale selfIllumination)
{
    // The only material chunk here that holds text; it has to be picked out before the float path,
    // which would take the string's length for its value.
    if (chunk == BinModelChunk::DiffuseTex)
    {
        AsciiString texture;
        if (!in.ReadString(texture))
        {
            return false;
        }
        material.SetDiffuseTexture(texture);
        return true;
    }
    if (IsBinModelMaterialColourChunk(chunk))
    {
        Vector3T<float> colour(0.0f, 0.0f, 0.0f);
        if (!in.ReadColour(colour))
        {
            return false;
        }
        ApplyBinModelMaterialColour(material, chunk, colour);
        return true;
    }
    // Whatever is left is read as a float, with no check that it is a float chunk. Passing Verts,
    // say, would use up four bytes and set nothing, so callers must sort out other chunks first.
    float value = 0.0f;
    if (!in.ReadFloat(value))
    {
        return false;
    }
    ApplyBinModelMaterialFloat(material, chunk, value, selfIllumination);
    return true;
}

// The count is not handed back: reading it moves the cursor past the value and lets it be checked.
bool ReadBinModelMatCount(BinModelChunkCursor& in)
{
    float count = 0.0f;
    if (!in.ReadFloat(count))
    {
        return false;
    }
    // Compared as floats: a damaged value must not reach an integer conversion.
    DEBUG_ASSERT_MSG(!(count + 0.5f >= 2.0f),
                     "This system currently assumes a maximum of 1 material per object");
    // The result tells only whether the value could be read, not whether the count was acceptable.
    // In the check above 1.4 passes as 1.9, while 1.5 reaches 2.0 and asserts.
    return true;
}
} // namespace Vellum
