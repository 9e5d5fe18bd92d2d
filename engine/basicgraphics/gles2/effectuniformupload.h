// The upload of an effect's uniforms from a property set: what a geometry's draw and an immediate draw with
// an effect do once the effect's program is bound.
#pragma once

#include "engine/texture/texture2d.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <vector>

namespace Vellum
{
class Effect;
class EffectPropertySet;
class GLES2Program;

// For each of the effect's definitions that properties serves by name and that program (the effect's bound
// program) has a location for: floats, two-, three- and four-float vectors and matrices go to their
// uniforms; each 2D texture is bound on the next texture unit from 0 (appended to textures) and its sampler
// set to that unit. Bools and 3D and cube textures are not uploaded. Leaves unit 0 selected when a texture
// was bound. Returns how many textures found no unit left (they are not bound).
u32 UploadEffectUniforms(Effect& effect, const EffectPropertySet& properties, const GLES2Program& program,
                         std::vector<SmartPtr<Texture2D>>& textures);
} // namespace Vellum
