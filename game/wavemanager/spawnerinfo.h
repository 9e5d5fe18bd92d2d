// A spawn record: where and how the wave manager throws a fruit or a bomb. Waves read them from their files;
// code that throws fruit of its own passes built-in ones.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
struct SPAWNER_INFO
{
    Vector3 start{0.0f, 0.0f, 0.0f};    // start point; zero: the usual one below the screen
    Vector3 velocity{0.0f, 0.0f, 0.0f}; // launch velocity; x and y both 0: the usual launch speed
    Vector3 direction{0.0f, 0.0f, 0.0f}; // aim of the throw
    float rangeMin = 0.0f;              // horizontal range, in screen half-widths
    float rangeMax = 0.0f;
    int sideMode = 0;
    int launch = 0; // the launch value: below 0, a delay of -0.07 s per unit; otherwise the delay in seconds
};
} // namespace Pulpstrike
