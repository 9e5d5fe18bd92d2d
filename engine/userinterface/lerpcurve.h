// An easing curve as an object: maps a progress fraction t to an eased fraction.
#pragma once

namespace Vellum
{
class LerpCurve
{
public:
    virtual ~LerpCurve() = default;
    virtual float Evaluate(float t) const = 0;
};
} // namespace Vellum
