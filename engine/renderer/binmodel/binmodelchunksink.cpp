// The model writers' material, face and vertex records.
#include "engine/renderer/binmodel/binmodelchunksink.h"

#include "engine/renderer/binmodel/binmodelmaterial.h"

namespace Vellum
{
// The order matters to the bin model reader: it refuses a texture, level, flag or colour chunk
// that arrives before the mesh's "matname", so the name is written ahead of them.
void BinModelChunkSink::Material(const BinModelMaterial& material, SelfIlluminationScale selfIllumination)
{
    FloatChunk("Matcount", 1.0f);
    String("matname", material.GetName());
    if (!material.GetDiffuseTexture().IsEmpty())
    {
        String("diffusetex", material.GetDiffuseTexture());
    }
    FloatChunk("reflectlevel", material.GetReflectLevel() * 100.0f);
    FloatChunk("ambientlevel", material.GetAmbientLevel() * 100.0f);
    FloatChunk("speclevel", material.GetSpecularLevel() * 100.0f);
    FloatChunk("glosslevel", material.GetGlossLevel() * 100.0f);
    const float selfIlluminationLevel = material.GetSelfIlluminationLevel();
    // A level of 0.25 goes out as 25 under Percent and as 0.25 otherwise; BinModelFile's reader
    // asks for Percent.
    FloatChunk("selfilluminationlevel", selfIllumination == SelfIlluminationScale::Percent
                                            ? selfIlluminationLevel * 100.0f
                                            : selfIlluminationLevel);
    FloatChunk("opacitylevel", material.GetOpacityLevel() * 100.0f);
    FloatChunk("alpha", material.IsAlphaBlend() ? 1.0f : 0.0f);
    FloatChunk("twosided", material.IsTwoSided() ? 1.0f : 0.0f);
    Colour("specular", material.GetSpecularColour());
    Colour("diffuse", material.GetDiffuseColour());
    Colour("ambient", material.GetAmbientColour());
}

void BinModelChunkSink::Faces(u32 vertexCount)
{
    Name("faces");
    Float(float(vertexCount / 3));
    // For 7 vertices the count above is 2 and the loop runs for corners 0 and 3, since 6 + 2 is
    // not below 7. The two must agree: chunks store no size, so one record more or less puts the
    // reader out of step.
    for (u32 corner = 0; corner + 2 < vertexCount; corner += 3)
    {
        Float(float(corner));
        Float(float(corner + 1));
        Float(float(corner + 2));
        Float(0.0f);
    }
}

void BinModelChunkSink::Vertex(const Vector3T<float>& position, const Vector3T<float>& normal,
                               const Vector2T<float>& uv, const Vector4T<float>& colour)
{
    // A v of 0.25 is stored as 0.75, and the reader's own 1 - v restores it. The colour stays
    // unscaled, unlike the material colours.
    const float values[12] = {position.x, position.y,  position.z, normal.x, normal.y, normal.z,
                              uv.x,       1.0f - uv.y, colour.x,   colour.y, colour.z, colour.w};
    for (float value : values)
    {
        Float(value);
    }
}
} // namespace Vellum
