// The repeating curve's timing.
#include "game/utils/periodictransition.h"

#include <cmath>

namespace Pulpstrike
{
// Maps a time to its phase within a repeating period and samples a curve there, falling back to a
// resting value outside the active window; evaluating changes no state.
PeriodicTransition::PeriodicTransition()
{
    Set(0.0f, 0.0f, 0.0f);
}

PeriodicTransition::PeriodicTransition(float startTime, float repeatPeriod, float endTime)
{
    Set(startTime, repeatPeriod, endTime);
}

PeriodicTransition::PeriodicTransition(EaseFunction fn, float param, float inMin, float inMax, float outMin,
                                       float outMax, float startTime, float repeatPeriod, float endTime)
{
    // Comes first because Set replaces the whole curve and would wipe the fields assigned below.
    Set(startTime, repeatPeriod, endTime);
    curve.fn = fn;
    curve.param = param;
    curve.inMin = inMin;
    curve.inMax = inMax;
    curve.outMin = outMin;
    curve.outMax = outMax;
}

void PeriodicTransition::Set(float startTime, float repeatPeriod, float endTime)
{
    start = startTime;
    period = repeatPeriod;
    end = endTime;
    restValue = 1.0f;
    curve = TransitionCurve(TransitionCurve::ConstantOne, 0.0f);
    curve.outMin = 1.0f;
    curve.outMax = 1.25f;
}

float PeriodicTransition::Evaluate(float time) const
{
    // Negated comparisons, so that a NaN time or period also gives the rest value.
    if (!(time > start) || !(period > 0.0f))
    {
        return restValue;
    }
    if (!(time > end) || !(end > start))
    {
        // With start 1 and period 2, time 4.5 gives fmod(3.5, 2) / 2 = 0.75; time 5 wraps to phase
        // 0, not 1.
        return curve.Evaluate(std::fmod(time - start, period) / period);
    }
    return restValue;
}
} // namespace Pulpstrike
