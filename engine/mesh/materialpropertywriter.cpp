// The material property writer: levels and colours kept, products written by name.
#include "engine/mesh/materialpropertywriter.h"

namespace Vellum
{
// Setters put lighting values into one property group by name, and a null group drops the write
// here. Ambient and specular each keep a level and a colour, and setting either one writes their
// product anew; gloss and alpha pass straight through without being kept. Init must come before
// the setters of each mesh, or the previous mesh's group and factors would still be in use.
template <typename T> void MaterialPropertyWriter::Write(const char* name, const T& value)
{
    if (m_group)
    {
        m_group->SetProperty(name, value);
    }
}

void MaterialPropertyWriter::Init(SmartPtr<SharedEffectProperties> group)
{
    m_group = std::move(group);
    m_specularLevel = 1.0f;
    m_ambientLevel = 1.0f;
    m_specularColour = Vector3(0.0f, 0.0f, 0.0f);
    m_ambientColour = Vector3(0.0f, 0.0f, 0.0f);
    m_diffuseColour = Vector3(1.0f, 1.0f, 1.0f);
}

void MaterialPropertyWriter::SetAmbientLevel(float level)
{
    m_ambientLevel = level;
    // With the starting colour of zero a level of 2 writes (0, 0, 0); a later SetAmbient of (0.5,
    // 0.25, 0) then writes (1, 0.5, 0), since nothing is clamped.
    Write("Ambience", m_ambientColour * m_ambientLevel);
}

void MaterialPropertyWriter::SetSpecularLevel(float level)
{
    m_specularLevel = level;
    Write("Specular", m_specularColour * m_specularLevel);
}

void MaterialPropertyWriter::SetGloss(float value)
{
    Write("SpecularStrength", value);
}

void MaterialPropertyWriter::SetAlpha(float value)
{
    Write("Alpha", value);
}

void MaterialPropertyWriter::SetAmbient(const Vector3& colour)
{
    m_ambientColour = colour;
    Write("Ambience", m_ambientColour * m_ambientLevel);
}

void MaterialPropertyWriter::SetSpecular(const Vector3& colour)
{
    m_specularColour = colour;
    Write("Specular", m_specularColour * m_specularLevel);
}

void MaterialPropertyWriter::SetDiffuse(const Vector3& colour)
{
    m_diffuseColour = colour;
    Write("Diffuse", m_diffuseColour);
}
} // namespace Vellum
