// The process-wide table of easing-curve functions, indexed by UIAnimationLerp value.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Maps a progress fraction to an eased fraction, in single precision.
using LerpFunction = float (*)(float t);

class LerpFunctionTable
{
public:
    // The curve of a value 0 to 38; null for any other value. The table is constant; the sampled curves
    // build their samples on their first evaluation.
    static LerpFunction Get(s32 value);
};
} // namespace Vellum
