// The upload of an effect's uniforms from a property set: what a geometry's draw and an immediate draw with
// an effect do once the effect's program is bound.
#pragma once

#include "engine/texture/texture2d.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <array>

namespace Vellum
{
class Effect;
class EffectPropertySet;
class GLES2Program;

// The 2D textures a draw bound, on texture units 0, 1, ... in order, held until the draw is done. A fixed
// array: a draw allocates nothing for them.
class BoundTextures
{
public:
    // GLES2 guarantees 8 units to fragment shaders and desktop drivers offer 16 or more; an effect's textures
    // beyond this many are not bound.
    static constexpr u32 kCapacity = 16;

    // The next unit for texture; false when all are taken.
    bool Add(const SmartPtr<Texture2D>& texture);
    u32 GetCount() const { return m_count; }
    // Binds no texture to each unit used, selects unit 0 again and lets the textures go.
    void UnbindAll();

private:
    std::array<SmartPtr<Texture2D>, kCapacity> m_textures;
    u32 m_count = 0;
};

// For each of the effect's definitions that properties serves by name and that program (the effect's bound
// program) has a location for: floats, two-, three- and four-float vectors and matrices go to their
// uniforms; each 2D texture is bound on the next texture unit from 0 (added to textures) and its sampler
// set to that unit. Bools and 3D and cube textures are not uploaded. Leaves unit 0 selected when a texture
// was bound. Returns how many textures found no unit left (they are not bound).
u32 UploadEffectUniforms(Effect& effect, const EffectPropertySet& properties, const GLES2Program& program,
                         BoundTextures& textures);
} // namespace Vellum
