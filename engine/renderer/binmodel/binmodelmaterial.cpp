// The bin model material's defaults, texture name and comparison.
#include "engine/renderer/binmodel/binmodelmaterial.h"

namespace Vellum
{
// Gives a material its default name, sets its texture with the same change tracking that Change
// gives the other properties, and compares two materials by what they state rather than by name.
BinModelMaterial::BinModelMaterial() : m_name("defaultMaterial") {}

void BinModelMaterial::SetDiffuseTexture(const AsciiString& fileName)
{
    // Setting the name already stored leaves the changed flag as it was, raised or not.
    if (!m_diffuseTexture.Equals(fileName))
    {
        m_diffuseTexture = fileName;
        m_changed = true;
    }
}

bool BinModelMaterial::operator==(const BinModelMaterial& other) const
{
    // Levels compare exactly, so a NaN level makes a material unequal even to itself.
    return m_specularLevel == other.m_specularLevel && m_glossLevel == other.m_glossLevel &&
           m_selfIlluminationLevel == other.m_selfIlluminationLevel &&
           m_specularColour == other.m_specularColour && m_ambientLevel == other.m_ambientLevel &&
           m_ambientColour == other.m_ambientColour && m_diffuseColour == other.m_diffuseColour &&
           m_diffuseTexture.Equals(other.m_diffuseTexture) && m_opacityLevel == other.m_opacityLevel &&
           m_reflectLevel == other.m_reflectLevel && m_twoSided == other.m_twoSided &&
           m_alphaBlend == other.m_alphaBlend && m_vertexAlpha == other.m_vertexAlpha;
}
} // namespace Vellum
