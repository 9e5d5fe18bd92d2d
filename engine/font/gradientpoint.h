// A colour stop of a baked string: the first stop's colour is the string's base colour, two or more make a
// vertical gradient, and stops past the second add a line of their colour across the text.
#pragma once

#include "engine/containers/colour.h"

namespace Vellum
{
struct GradientPoint
{
    Colour colour;
    // 0 at the bottom of the string's bounds, 1 at the top; callers use values from 0 to 1.
    float position = 0.0f;
};
} // namespace Vellum
