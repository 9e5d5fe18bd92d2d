// The material of one bin model mesh: lighting levels, colours, the diffuse texture's file name and the
// blending flags, as a ".binmodel" file states them. Scene materials derive from it and copy it.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/asciistring.h"

namespace Vellum
{
class BinModelMaterial
{
public:
    BinModelMaterial();
    BinModelMaterial(const BinModelMaterial& other) = default;
    BinModelMaterial& operator=(const BinModelMaterial& other) = default;
    virtual ~BinModelMaterial() = default;

    // Every field but the name and the changed flag.
    bool operator==(const BinModelMaterial& other) const;
    bool operator!=(const BinModelMaterial& other) const { return !(*this == other); }

    // Each setter stores the value and sets the changed flag when it differs from the stored one. Levels are
    // fractions (the file's percentages divided by 100); colours are 0 to 1 per channel.
    void SetName(const AsciiString& name) { m_name = name; }
    void SetSpecularLevel(float level) { Change(m_specularLevel, level); }
    void SetGlossLevel(float level) { Change(m_glossLevel, level); }
    void SetSelfIlluminationLevel(float level) { Change(m_selfIlluminationLevel, level); }
    void SetSpecularColour(const Vector3T<float>& colour) { Change(m_specularColour, colour); }
    void SetAmbientLevel(float level) { Change(m_ambientLevel, level); }
    void SetAmbientColour(const Vector3T<float>& colour) { Change(m_ambientColour, colour); }
    void SetDiffuseColour(const Vector3T<float>& colour) { Change(m_diffuseColour, colour); }
    void SetDiffuseTexture(const AsciiString& fileName);
    void SetReflectLevel(float level) { Change(m_reflectLevel, level); }
    void SetTwoSided(bool twoSided) { Change(m_twoSided, twoSided); }
    void SetOpacityLevel(float level) { Change(m_opacityLevel, level); }
    void SetAlphaBlend(bool alphaBlend) { Change(m_alphaBlend, alphaBlend); }
    // Set when some vertex colour's alpha is below 1 (the mesh needs blending even at full opacity).
    void SetVertexAlpha(bool vertexAlpha) { Change(m_vertexAlpha, vertexAlpha); }
    void ClearChanged() { m_changed = false; }
    // Stores the changed flag as given (drawing materials set it when something outside the properties,
    // such as their texture, needs a rebuild).
    void SetChanged(bool changed) { m_changed = changed; }

    const AsciiString& GetName() const { return m_name; }
    float GetSpecularLevel() const { return m_specularLevel; }
    float GetGlossLevel() const { return m_glossLevel; }
    float GetSelfIlluminationLevel() const { return m_selfIlluminationLevel; }
    const Vector3T<float>& GetSpecularColour() const { return m_specularColour; }
    float GetAmbientLevel() const { return m_ambientLevel; }
    const Vector3T<float>& GetAmbientColour() const { return m_ambientColour; }
    const Vector3T<float>& GetDiffuseColour() const { return m_diffuseColour; }
    // The texture's file name as stored; empty when the mesh has none.
    const AsciiString& GetDiffuseTexture() const { return m_diffuseTexture; }
    float GetOpacityLevel() const { return m_opacityLevel; }
    float GetReflectLevel() const { return m_reflectLevel; }
    bool IsTwoSided() const { return m_twoSided; }
    bool IsChanged() const { return m_changed; }
    bool IsAlphaBlend() const { return m_alphaBlend; }
    bool HasVertexAlpha() const { return m_vertexAlpha; }

private:
    template <typename T> void Change(T& field, const T& value)
    {
        if (field != value)
        {
            field = value;
            m_changed = true;
        }
    }

    AsciiString m_name;
    float m_specularLevel = 1.0f;
    float m_glossLevel = 22.0f;
    float m_selfIlluminationLevel = 0.0f;
    Vector3T<float> m_specularColour = Vector3T<float>(1.0f, 1.0f, 1.0f);
    float m_ambientLevel = 1.0f;
    Vector3T<float> m_ambientColour = Vector3T<float>(1.0f, 1.0f, 1.0f);
    Vector3T<float> m_diffuseColour = Vector3T<float>(1.0f, 1.0f, 1.0f);
    AsciiString m_diffuseTexture;
    float m_opacityLevel = 1.0f;
    float m_reflectLevel = 0.0f;
    bool m_twoSided = false;
    bool m_changed = false;
    bool m_alphaBlend = false;
    bool m_vertexAlpha = false;
};
} // namespace Vellum
