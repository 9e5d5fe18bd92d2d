// A transition curve repeated with a period between a start and an end time: the game's pulsing and
// blinking HUD elements.
#pragma once

#include "game/core/transitioncurve.h"

namespace Pulpstrike
{
// Times are in the caller's clock (seconds in the game). Plain data: copy freely.
class PeriodicTransition
{
public:
    // Inactive: yields the rest value 1.
    PeriodicTransition();
    // Set (start, period, end).
    PeriodicTransition(float start, float period, float end);
    // Set (start, period, end), then the curve's function, param and ranges replaced by the given ones.
    PeriodicTransition(EaseFunction fn, float param, float inMin, float inMax, float outMin, float outMax,
                       float start, float period, float end);

    // Stores the timing, sets the rest value 1 and resets the curve to a constant 1.25 (ConstantOne mapped
    // onto [1, 1.25]). An end not after the start repeats for ever.
    void Set(float start, float period, float end);
    // The curve at the phase of time within its period (0 to 1) while active; the rest value before start,
    // after a real end, and always for a period of 0 or less.
    float Evaluate(float time) const;

    float start = 0.0f;
    float end = 0.0f;
    float period = 0.0f;
    float restValue = 1.0f;
    TransitionCurve curve;
};
} // namespace Pulpstrike
