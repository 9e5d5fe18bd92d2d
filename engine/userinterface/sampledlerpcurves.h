// The five sampled easing curves (100 samples each). The first word of a name tells how the value leaves
// the earlier keyframe, the second how it arrives at the later one.
#pragma once

#include "engine/userinterface/sampledlerpcurve.h"

namespace Vellum
{
inline constexpr u16 kSampledLerpCurveCount = 100;

class EaseOutEaseInLerpCurve final : public SampledLerpCurve
{
public:
    EaseOutEaseInLerpCurve();
};

class EaseOutHardInLerpCurve final : public SampledLerpCurve
{
public:
    EaseOutHardInLerpCurve();
};

class EaseOutLinearInLerpCurve final : public SampledLerpCurve
{
public:
    EaseOutLinearInLerpCurve();
};

class HardOutEaseInLerpCurve final : public SampledLerpCurve
{
public:
    HardOutEaseInLerpCurve();
};

class LinearOutEaseInLerpCurve final : public SampledLerpCurve
{
public:
    LinearOutEaseInLerpCurve();
};
} // namespace Vellum
