// Writes a mesh material's lighting values into its shared effect properties, keeping each level and its
// colour so that a level and a colour give the same product in either order.
#pragma once

#include "engine/basicgraphics/sharedeffectproperties.h"
#include "engine/containers/vector3.h"

namespace Vellum
{
// One per model build, reused for every mesh (Init starts each). Main thread only.
class MaterialPropertyWriter
{
public:
    MaterialPropertyWriter() = default;

    // Writes into group (may be null: every write is then dropped) from now on; both levels 1, specular and
    // ambient colour (0, 0, 0), diffuse colour (1, 1, 1). Writes nothing.
    void Init(SmartPtr<SharedEffectProperties> group);
    // "Ambience" = ambient colour x level.
    void SetAmbientLevel(float level);
    // "Specular" = specular colour x level.
    void SetSpecularLevel(float level);
    // "SpecularStrength" = value, as given (not a fraction).
    void SetGloss(float value);
    // "Alpha" = value.
    void SetAlpha(float value);
    // "Ambience" = colour x ambient level.
    void SetAmbient(const Vector3& colour);
    // "Specular" = colour x specular level.
    void SetSpecular(const Vector3& colour);
    // "Diffuse" = colour.
    void SetDiffuse(const Vector3& colour);

    const SmartPtr<SharedEffectProperties>& GetGroup() const { return m_group; }

private:
    // Writes element 0 of the named property; a missing property or a type mismatch is reported by the set.
    template <typename T> void Write(const char* name, const T& value);

    SmartPtr<SharedEffectProperties> m_group;
    float m_specularLevel = 1.0f;
    float m_ambientLevel = 1.0f;
    Vector3 m_specularColour{0.0f, 0.0f, 0.0f};
    Vector3 m_ambientColour{0.0f, 0.0f, 0.0f};
    Vector3 m_diffuseColour{1.0f, 1.0f, 1.0f};
};
} // namespace Vellum
