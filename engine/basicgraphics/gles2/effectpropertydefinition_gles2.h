// One settable uniform of an OpenGL ES 2 effect: its name, property type and element count, and the uniform
// location in the effect's program once known.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/immutable.h"

#include <string>

namespace Vellum
{
struct EffectPropertyDefinition_GLES2
{
    Immutable<std::string> name;
    u32 type = 0;  // EffectPropertyType code
    u32 count = 0; // elements; an array property has more than 1
    s32 location = -1;
    s32 reserved = -1; // kept at -1
    // 1 when location holds what the program answered (-1 included: the program lacks the uniform).
    u8 locationValid = 0;
};
} // namespace Vellum
