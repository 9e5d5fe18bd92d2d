// The static core material's set-up and defines.
#include "engine/renderer/scenegraph/zephrane/zephranecorematerialstatic.h"

#include "engine/renderer/binmodel/binmodelfilemesh.h"

namespace Vellum
{
// Sets up a material for a static mesh by copying a file material's properties, then picks the
// shader defines from those properties. Prepare loads the diffuse texture before building, because
// BuildShader tests for that texture. Marking the material dirty here is what lets the first build
// through.
Zephrane_CoreMaterial_Static::Zephrane_CoreMaterial_Static(const BinModelMaterial& fileMaterial)
{
    CopyFilePropertiesFrom(fileMaterial);
    if (const auto* sceneMaterial = dynamic_cast<const SceneMaterial*>(&fileMaterial))
    {
        sceneMaterial->CopyPropertiesTo(*this);
    }
    SetName(AsciiString(kMaterialName));
    // A name other than the default's: the program must be built.
    SetDirty(true);
}

void Zephrane_CoreMaterial_Static::Prepare()
{
    PrepareTextureAndShader();
}

bool Zephrane_CoreMaterial_Static::BuildShader()
{
    if (!IsDirty())
    {
        return false;
    }
    SetDirty(false);
    m_defines.clear();
    AddDefine(AsciiString("USE_STATIC"));
    if (GetDiffuseTexture())
    {
        AddDefine(AsciiString("USE_DIFFUSE_TEXTURE"));
    }
    // Compared as double: 0.01f widens to slightly less than 0.01, so a level of exactly 0.01f
    // still gets image-based lighting.
    if (double(GetSelfIlluminationLevel()) < 0.01)
    {
        AddDefine(AsciiString("USE_IMAGE_BASED_LIGHTING"));
    }
    // By the same widening, a level of 0.01f does not count as specular.
    if (double(GetSpecularLevel()) > 0.01)
    {
        AddDefine(AsciiString("USE_SPECULAR"));
    }
    return Zephrane_CoreMaterial::BuildShader();
}

Zephrane_CoreMaterial_Static::VertexFormat
Zephrane_CoreMaterial_Static::MakeVertex(const BinModelVertex& vertex)
{
    return VertexFormat{{vertex.position.x, vertex.position.y, vertex.position.z},
                        {vertex.normal.x, vertex.normal.y, vertex.normal.z},
                        {vertex.colour.x, vertex.colour.y, vertex.colour.z, vertex.colour.w},
                        {vertex.texCoord.x, vertex.texCoord.y}};
}

u32 Zephrane_CoreMaterial_Static::GetIndexByteOffset(int octant) const
{
    // The range test runs before the array is read, so an octant such as -1 or 8 gives 0 and, in
    // GetIndexCount, an empty list.
    return octant >= 0 && octant < 8 ? m_listOffset[octant] : 0u;
}

u32 Zephrane_CoreMaterial_Static::GetIndexCount(int octant) const
{
    return octant >= 0 && octant < 8 ? m_listCount[octant] : 0u;
}
} // namespace Vellum
